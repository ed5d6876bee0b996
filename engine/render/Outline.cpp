/*
 * Finds the meshes an outline surrounds and turns its configured width into pixels for the current
 * screen, limiting and reporting bad values on the way.
 */
#include "engine/render/Outline.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Walks depth first, parents before children. An inactive object ends the walk there, so its whole
// subtree is left out.
void CollectMeshes(const SceneObject& object, std::vector<MeshRenderer*>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (MeshRenderer* renderer : object.GetComponents<MeshRenderer>())
    if (renderer->IsActiveAndEnabled()) out.push_back(renderer);
  for (const Transform* child : object.GetTransform().Children()) CollectMeshes(child->Object(), out);
}

}  // namespace

void Outline::Describe(ClassBuilder<Outline>& c) {
  c.Field("color", &Outline::color)
      .Field("width", &Outline::width)
      .Method("SetColor", &Outline::SetColor)
      .Method("SetWidth", &Outline::SetWidth);
}

std::vector<MeshRenderer*> Outline::Meshes() const {
  std::vector<MeshRenderer*> meshes;
  CollectMeshes(Object(), meshes);
  return meshes;
}

float Outline::PixelWidth(int screenHeight) const {
  const bool valid = std::isfinite(width) && width >= 0 && width <= MAX_WIDTH;
  // NaN never equals itself: keep it apart from the values that can be compared.
  const float told = std::isnan(width) ? -1.0f : width;
  if (!valid && told != _reportedWidth) {
    // Remembered because this runs on each draw and would otherwise log the same bad width again
    // and again.
    _reportedWidth = told;
    Log::Error("Outline on '", Name(), "': field 'width' must be from 0 to ", MAX_WIDTH, ", not ", width,
               "; drawn at the nearest limit");
  }
  const float clamped = std::isfinite(width) ? math::Clamp(width, 0.0f, MAX_WIDTH) : 0.0f;
  // A width of 4 on a screen 1080 pixels tall gives 4 * 1080 / 720 = 6 pixels.
  return clamped * static_cast<float>(screenHeight) / REFERENCE_HEIGHT;
}

}  // namespace engine
