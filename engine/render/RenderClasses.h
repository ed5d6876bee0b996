// The 3D drawing module: cameras, lights, meshes with materials, world
// sprites, particle effects and the scene's ambient, fog and sky settings.
// Relies on engine/core; the OpenGL back end (SceneRenderer) is optional.
#pragma once

namespace engine {

// Registers "Camera", "Light", "MeshRenderer", "SpriteRenderer", "ParticleSystem"
// and "RenderSettings" with the class registry. Safe to call more than once.
void RegisterRenderClasses();

}  // namespace engine
