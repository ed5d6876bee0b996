/*
 * Registers the image's members by name and keeps the fill amount within 0 to 1, both when it is
 * set and when it is read.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

namespace {
// Not-a-number shows nothing rather than leaking into drawing.
float ClampFill(float amount) { return std::isnan(amount) ? 0.0f : math::Clamp01(amount); }
}  // namespace

void Image::Describe(ClassBuilder<Image>& c) {
  c.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("raycastTarget", &Image::raycastTarget)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

// A 1.5 written straight to the field stays there and reads as 1 here; SetFillAmount(1.5) stores
// 1.
float Image::FillAmount() const { return ClampFill(fillAmount); }

void Image::SetFillAmount(float amount) { fillAmount = ClampFill(amount); }

}  // namespace engine
