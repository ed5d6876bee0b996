#include "engine/ui/UiMinimums.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {
namespace {

// `points` in the canvas units of a canvas drawn at `scale` screen pixels per unit.
float CanvasUnits(float points, float scale) { return scale > 0 ? points * Screen::Density() / scale : 0; }

}  // namespace

float UiMinimums::TextSize(int fontSize, float scale) {
  return std::max(static_cast<float>(std::max(1, fontSize)), CanvasUnits(TEXT_POINTS, scale));
}

Rect UiMinimums::TouchTarget(const Rect& rect, float scale) {
  if (!(rect.width > 0 && rect.height > 0)) return rect;
  const float least = CanvasUnits(TOUCH_POINTS, scale);
  const float width = std::max(rect.width, least), height = std::max(rect.height, least);
  const Vector2 centre = rect.Center();
  return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

}  // namespace engine
