// Registers every user-interface class with the class registry, in one place,
// so content files can name them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterUiClasses();

}  // namespace engine
