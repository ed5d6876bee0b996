// Registers the 2-D physics components with the class registry, so content files
// can name them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterPhysics2DClasses();

}  // namespace engine
