// Registers the physics components with the class registry, so content files can
// name them. Safe to call more than once.
#pragma once

namespace engine {

void RegisterPhysicsClasses();

}  // namespace engine
