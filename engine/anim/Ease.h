// Easing curves: how a tween's progress (0..1 of its time) maps to progress of
// its value. Pure functions with no state; every curve starts at 0 and ends at 1.
#pragma once

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,   // pulls back below 0 first, then accelerates to the end
  OutBack,  // overshoots past 1, then settles
  InOutBack,
};

// `t` is clamped to [0, 1]; the Back curves may leave [0, 1] in between.
float ApplyEase(Ease ease, float t);

}  // namespace engine
