#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"

namespace engine {

void Canvas::Describe(ClassBuilder<Canvas>& c) {
  c.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Awake() {
  if (referenceResolution.x > 0 && referenceResolution.y > 0) return;
  Log::Error("Canvas on '", Name(), "': referenceResolution [", referenceResolution.x, ", ", referenceResolution.y,
             "] must be above 0 both ways; using 1920 x 1080");
  referenceResolution = REFERENCE_RESOLUTION;
}

}  // namespace engine
