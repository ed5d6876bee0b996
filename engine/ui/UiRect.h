// The rectangle of a user-interface object, laid out against its parent's
// rectangle by anchors, a pivot, an offset and a size change. Transform scale
// and rotation play no part in the layout.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class UiRect : public Component {
 public:
  // Anchors are fractions of the parent rectangle (0..1 each way, (0,0) the lower left);
  // equal anchors pin a point, different ones stretch with the parent.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};    // fraction of this rectangle that sits on the anchored position
  Vector2 anchoredPosition{};   // reference pixels from the anchors' pivot point to the pivot
  Vector2 sizeDelta{100, 100};  // reference pixels added to the span between the anchors

  static void Describe(ClassBuilder<UiRect>& c);

  // This rectangle inside `parent`, both in the same space.
  Rect RectIn(const Rect& parent) const;
  // In canvas space, through the nearest ancestor with a UiRect or a Canvas. An object
  // on a Canvas is the whole canvas; one with no ancestor to lay out against lays out
  // against a reference canvas on the screen.
  Rect CanvasRect() const;
  // CanvasRect() in screen pixels, scaled by the nearest canvas up the tree.
  Rect ScreenRect() const;
};

}  // namespace engine
