/*
 * Builds tweens by handing the tween library a getter, a setter, an end value and a duration; the
 * shake takes its own settings instead of an end value. The lambdas hold a plain pointer to the
 * component, which does not keep it alive, and the component is also passed as the tween's first
 * argument. Current values are read through the getter, so callers give no start value.
 */
#include "engine/ui/UiTween.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

TweenHandle UiTween::AnchoredMove(UiRect& rect, Vector2 anchoredPosition, float seconds) {
  UiRect* target = &rect;
  return Tween::Of(
      rect, [target] { return target->anchoredPosition; }, [target](Vector2 v) { target->anchoredPosition = v; },
      anchoredPosition, seconds);
}

TweenHandle UiTween::ShakeAnchored(UiRect& rect, float seconds, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
  UiRect* target = &rect;
  return Tween::ShakeOf(
      rect, [target] { return target->anchoredPosition; }, [target](Vector2 v) { target->anchoredPosition = v; },
      seconds, strength, vibrato, randomness, fadeOut);
}

TweenHandle UiTween::Color(Image& image, engine::Color color, float seconds) {
  Image* target = &image;
  return Tween::Of(
      image, [target] { return target->color; }, [target](engine::Color c) { target->color = c; }, color, seconds);
}

// Writes alpha alone, leaving red, green and blue to other code. Color writes alpha as well, so
// running both on one image makes them overwrite each other.
TweenHandle UiTween::Fade(Image& image, float alpha, float seconds) {
  Image* target = &image;
  return Tween::Of(
      image, [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, alpha, seconds);
}

TweenHandle UiTween::FillAmount(Image& image, float amount, float seconds) {
  Image* target = &image;
  return Tween::Of(
      image, [target] { return target->FillAmount(); }, [target](float f) { target->SetFillAmount(f); }, amount,
      seconds);
}

}  // namespace engine
