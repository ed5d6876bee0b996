// Registers the animation classes with the class registry, in one place, so
// content files can name them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterAnimClasses();

}  // namespace engine
