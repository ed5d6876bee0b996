/*
 * Converts the screen point to canvas units, works out where the pivot would sit with no offset,
 * and stores the difference as anchoredPosition. Both points must be in the same canvas space for
 * the subtraction to hold.
 */
#include "game/hud/ScreenPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace hud {

namespace {

// Tries the parent's canvas, then its rectangle; with neither, it uses the reference resolution,
// as the scale fallback below does.
engine::Rect ParentCanvasRect(const engine::UiRect& rect) {
  const engine::Transform* parent = rect.GetTransform().Parent();
  if (parent) {
    if (const auto* canvas = parent->Object().GetComponent<engine::Canvas>()) return canvas->CanvasRect();
    if (const auto* parentRect = parent->Object().GetComponent<engine::UiRect>()) return parentRect->CanvasRect();
  }
  return engine::Canvas::CanvasRectFor(engine::Canvas::REFERENCE_RESOLUTION);
}

}  // namespace

void PlaceAtScreenPoint(engine::UiRect& rect, engine::Vector2 screenPoint) {
  const engine::Canvas* canvas = rect.Object().GetComponentInParent<engine::Canvas>();
  const engine::Vector2 point =
      canvas ? canvas->ToCanvas(screenPoint)
             : screenPoint / engine::Canvas::ScaleFactorFor(engine::Canvas::REFERENCE_RESOLUTION);
  const engine::Rect parent = ParentCanvasRect(rect);
  // Where anchoredPosition (0, 0) would put the pivot, as UiRect::RectIn lays it out.
  const engine::Vector2 low{parent.x + parent.width * rect.anchorMin.x, parent.y + parent.height * rect.anchorMin.y};
  const engine::Vector2 high{parent.x + parent.width * rect.anchorMax.x, parent.y + parent.height * rect.anchorMax.y};
  const engine::Vector2 origin{low.x + (high.x - low.x) * rect.pivot.x, low.y + (high.y - low.y) * rect.pivot.y};
  // With both anchors at (0.5, 0.5) in a 1920 x 1080 parent at (0, 0), the origin is (960, 540),
  // so the point (1000, 600) gives (40, 60).
  rect.anchoredPosition = point - origin;
}

}  // namespace hud
