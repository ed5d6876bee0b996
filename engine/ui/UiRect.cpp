/*
 * Works out a rectangle by climbing the tree and placing each level inside the one above it.
 * CanvasRect recurses through the nearest ancestor that has a canvas or a rectangle, RectIn does
 * the arithmetic for one level, and ScreenRect converts the outcome to pixels. These methods store
 * nothing, so a changed field shows at the next call.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::Describe(ClassBuilder<UiRect>& c) {
  c.Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("sizeDelta", &UiRect::sizeDelta);
}

Rect UiRect::RectIn(const Rect& parent) const {
  const Vector2 lowAnchor{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  const Vector2 highAnchor{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  const Vector2 span = highAnchor - lowAnchor;
  const Vector2 size = span + sizeDelta;
  const Vector2 pivotPoint{lowAnchor.x + span.x * pivot.x + anchoredPosition.x,
                           lowAnchor.y + span.y * pivot.y + anchoredPosition.y};
  // Steps back from the pivot to the lower left corner. In an 800 by 600 parent at the origin,
  // with centred anchors, pivot (0, 0.5), offset (10, 0) and size 100 by 50, the pivot is at (410,
  // 300) and the corner at (410, 275).
  return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect UiRect::CanvasRect() const {
  if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->CanvasRect();
  // Ancestors with neither component are passed over and do not affect the layout.
  for (const Transform* node = GetTransform().Parent(); node; node = node->Parent()) {
    const SceneObject& ancestor = node->Object();
    if (const Canvas* canvas = ancestor.GetComponent<Canvas>()) return RectIn(canvas->CanvasRect());
    if (const UiRect* rect = ancestor.GetComponent<UiRect>()) return RectIn(rect->CanvasRect());
  }
  return RectIn(Canvas::CanvasRectFor(Canvas::REFERENCE_RESOLUTION));
}

Rect UiRect::ScreenRect() const {
  const Rect rect = CanvasRect();
  if (const Canvas* canvas = Object().GetComponentInParent<Canvas>()) return canvas->ToScreen(rect);
  const float scale = Canvas::ScaleFactorFor(Canvas::REFERENCE_RESOLUTION);
  return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

}  // namespace engine
