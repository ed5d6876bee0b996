/*
 * Enters the module's component types in the global class registry, each under a text name, and
 * leaves the registry alone when an earlier call has done so.
 */
#include "engine/render/RenderClasses.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderClasses() {
  ClassRegistry& registry = ClassRegistry::Global();
  // Camera is the first type added, so finding it stands for the whole set.
  if (registry.Find<Camera>()) return;
  registry.Add<Camera>("Camera");
  registry.Add<Light>("Light");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<Outline>("Outline");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<RenderSettings>("RenderSettings");
}

}  // namespace engine
