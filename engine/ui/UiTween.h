// Tweens of the user interface: a rectangle's anchored position, an image's
// colour, alpha and fill, stepped by the world's AnimSystem like every tween:
//
//   UiTween::AnchoredMove(panel, visiblePos, 0.5f).SetEase(Ease::OutCubic);
#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class UiRect;

class UiTween {
 public:
  static TweenHandle AnchoredMove(UiRect& rect, Vector2 anchoredPosition, float seconds);
  // Strength in reference pixels.
  static TweenHandle ShakeAnchored(UiRect& rect, float seconds, float strength, int vibrato = 10, float randomness = 90,
                                   bool fadeOut = true);
  static TweenHandle Color(Image& image, engine::Color color, float seconds);
  static TweenHandle Fade(Image& image, float alpha, float seconds);
  static TweenHandle FillAmount(Image& image, float amount, float seconds);
};

}  // namespace engine
