// The root of a user-interface tree. Layout happens in reference pixels of a
// fixed resolution; drawing later scales that to the screen.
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

  static void Describe(ClassBuilder<Canvas>& c);
  void Awake() override;

  // The whole canvas: origin at its lower-left corner, one unit per reference pixel.
  Rect CanvasRect() const { return {0, 0, referenceResolution.x, referenceResolution.y}; }
};

}  // namespace engine
