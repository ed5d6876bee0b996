/*
 * Converts between screen pixels and canvas units by one scale, worked out from the current screen
 * size on each call, so a resize needs no update here. Points and lengths need no offset, as the
 * two spaces share their lower-left origin.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting);
}

// Any canvas above counts, even a disabled one, because only its presence is tested.
bool Canvas::SortsOnItsOwn() const {
  if (overrideSorting) return true;
  for (const Transform* node = GetTransform().Parent(); node; node = node->Parent())
    if (node->Object().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (referenceResolution.x > 0 && referenceResolution.y > 0) return;
  Log::Error("Canvas on '", Name(), "': referenceResolution [", referenceResolution.x, ", ", referenceResolution.y,
             "] must be above 0 both ways; using 1920 x 1080");
  referenceResolution = REFERENCE_RESOLUTION;
}

float Canvas::ScaleFactorFor(Vector2 reference) {
  // Before Awake has checked the field, a bad resolution must not divide by zero.
  if (!(reference.x > 0 && reference.y > 0)) reference = REFERENCE_RESOLUTION;
  // A 2560 x 1080 screen with a 1920 x 1080 reference gives min(1.33, 1) = 1, and so a canvas of
  // 2560 x 1080 units.
  return std::min(static_cast<float>(Screen::Width()) / reference.x,
                  static_cast<float>(Screen::Height()) / reference.y);
}

Rect Canvas::CanvasRectFor(Vector2 reference) {
  const float scale = ScaleFactorFor(reference);
  return {0, 0, static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

Rect Canvas::ToScreen(const Rect& canvasRect) const {
  const float scale = ScaleFactor();
  return {canvasRect.x * scale, canvasRect.y * scale, canvasRect.width * scale, canvasRect.height * scale};
}

Vector2 Canvas::ToCanvas(Vector2 screenPoint) const { return screenPoint / ScaleFactor(); }

}  // namespace engine
