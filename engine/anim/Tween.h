// Tweens: move a value to a target over a time with an easing curve, in the
// world of their target (or the current world). Stepped by the world's
// AnimSystem once a frame, in game time unless set to real time:
//
//   Tween::Move(arrow, top, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//   Tween::DelayedCall(1, [this] { Shake(); }, TimeMode::Real).SetTarget(*this);
//
// A tween takes its start value when it starts (after its delay). Value tweens
// ease out (OutQuad) unless told otherwise; shakes and delayed calls are linear.
// A tween whose target is destroyed ends quietly, without its callbacks.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Sequence.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class SceneObject;
class Tracked;

class Tween {
 public:
  // --- transforms (the target is the object) ---
  static TweenHandle Move(SceneObject& object, Vector3 position, float seconds);  // world position
  static TweenHandle MoveLocal(SceneObject& object, Vector3 localPosition, float seconds);
  static TweenHandle Scale(SceneObject& object, Vector3 localScale, float seconds);
  static TweenHandle Rotate(SceneObject& object, Vector3 localEulerDegrees, float seconds);
  // Shakes the local position about where it was and comes back to it. `strength` in
  // units; `vibrato` direction changes per second [Limit: >= 1]; `randomness` in degrees
  // [0, 180] is how far each new direction may stray from straight back.
  static TweenHandle Shake(SceneObject& object, float seconds, float strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true);

  // --- a value inside one component, in its world; the target is the component. Other
  // folders build their tweens on these (the user interface's are in ui/UiTween) ---
  static TweenHandle Of(Component& owner, std::function<float()> get, std::function<void(float)> set, float end,
                        float seconds);
  static TweenHandle Of(Component& owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                        float seconds);
  static TweenHandle Of(Component& owner, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                        engine::Color end, float seconds);
  // Shakes a flat value about where it was, as Shake does a position.
  static TweenHandle ShakeOf(Component& owner, std::function<Vector2()> get, std::function<void(Vector2)> set,
                             float seconds, float strength, int vibrato = 10, float randomness = 90,
                             bool fadeOut = true);

  // --- a registered field of any component (material colours...), written through
  // the class registry; the field cannot be read back, so the start is given ---
  static TweenHandle Field(Component& component, const std::string& field, float from, float to, float seconds);
  static TweenHandle Field(Component& component, const std::string& field, engine::Color from, engine::Color to,
                           float seconds);

  // --- any value; give the tween a target (SetTarget) when the setter reaches into one ---
  static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
  static TweenHandle To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float seconds);
  static TweenHandle To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float seconds);
  static TweenHandle To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                        float seconds);

  // Calls `callback` once `seconds` have passed on the clock.
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback, TimeMode clock = TimeMode::Game);
  static Sequence NewSequence();

  // Kills every tween of `target` (and every sequence holding one) without completing
  // it, unless `complete`; returns how many.
  static int Kill(const Tracked& target, bool complete = false);
  static bool IsTweening(const Tracked& target);
};

}  // namespace engine
