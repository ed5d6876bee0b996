// Registers the navigation components with the class registry, so content files
// can name them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterNavClasses();

}  // namespace engine
