// The root of a user-interface tree. Layout happens in reference pixels; the
// canvas scales by one factor so that its reference resolution fits the screen,
// and widens (or heightens) with the screen's aspect so that anchors follow it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas : public Component {
 public:
  static constexpr Vector2 REFERENCE_RESOLUTION{1920, 1080};

  Vector2 referenceResolution = REFERENCE_RESOLUTION;  // reference pixels; both above 0
  int sortingOrder = 0;                                // higher canvases draw over lower ones
  // Under another canvas: draw and take pointers in its own sortingOrder's place, as a
  // root canvas does, rather than in its parent's tree (a HUD's layer over other screens).
  bool overrideSorting = false;

  // A root canvas, or one that sorts on its own.
  bool SortsOnItsOwn() const;

  static void Describe(ClassBuilder<Canvas>& c);
  void Awake() override;

  // Screen pixels per canvas unit: the smaller of the screen's two ratios to the reference.
  float ScaleFactor() const { return ScaleFactorFor(referenceResolution); }
  // The whole screen in canvas units: origin at its lower-left corner, at least the
  // reference resolution each way.
  Rect CanvasRect() const { return CanvasRectFor(referenceResolution); }
  Rect ToScreen(const Rect& canvasRect) const;
  Vector2 ToCanvas(Vector2 screenPoint) const;

  // The same for a canvas of that reference resolution; a resolution that is not
  // positive counts as REFERENCE_RESOLUTION.
  static float ScaleFactorFor(Vector2 reference);
  static Rect CanvasRectFor(Vector2 reference);
};

}  // namespace engine
