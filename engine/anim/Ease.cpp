/*
 * Maps progress through time to eased progress with one closed formula per curve, after handling
 * both ends separately.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// The usual overshoot of the Back curves (about 10 %).
constexpr float BACK = 1.70158f;
// A larger overshoot, about 2.59, used only by InOutBack, whose two halves are each squeezed into
// half the time and half the range.
constexpr float BACK_IN_OUT = BACK * 1.525f;

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  // Returning the ends directly keeps them exact, free of rounding in the sine, cosine and power
  // formulas.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
      return std::sin(t * PI / 2);
    case Ease::InOutSine:
      return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The halves meet at t = 0.5, where both formulas give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
      // Negative early on: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
      return t * t * ((BACK + 1) * t - BACK);
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + u * u * ((BACK + 1) * u + BACK);
    }
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((BACK_IN_OUT + 1) * 2 * t - BACK_IN_OUT)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((BACK_IN_OUT + 1) * (t * 2 - 2) + BACK_IN_OUT) + 2) / 2;
  }
  return t;
}

}  // namespace engine
