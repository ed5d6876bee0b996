/*
 * Runs a loop of two alternating tweens: StartShaking sets up the wait, the wait calls Shake, and
 * the end of the shake calls StartShaking again. shakeLoop and _shake hold the two halves, and
 * StopShaking deals with both, since either one left running would carry the loop on. The wait has
 * this component as its target and the shake has the element.
 */
#include "game/hud/UIShaker.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"

namespace {
constexpr float SHAKE_RANDOMNESS = 90;  // degrees
}

void UIShaker::Describe(engine::ClassBuilder<UIShaker>& c) {
  c.Field("shakeDuration", &UIShaker::shakeDuration)
      .Field("shakeStrength", &UIShaker::shakeStrength)
      .Field("vibrato", &UIShaker::vibrato)
      .Field("intervalBetweenShakes", &UIShaker::intervalBetweenShakes)
      .Field("isActivatedOnStart", &UIShaker::isActivatedOnStart)
      .State("rectTransform", &UIShaker::rectTransform)
      .State("IsWaiting", &UIShaker::IsWaiting)
      .Method("StartShaking", &UIShaker::StartShaking)
      .Method("ShowAndShake", &UIShaker::ShowAndShake)
      .Method("StopShaking", &UIShaker::StopShaking)
      .Method("StopShakingAndHide", &UIShaker::StopShakingAndHide);
}

void UIShaker::Awake() {
  rectTransform = GetComponent<engine::UiRect>();
  Object().SetActive(isActivatedOnStart);
  engine::Log::Info("UIShaker on '", Name(), "': ", isActivatedOnStart ? "shaking from the start" : "idle");
  if (isActivatedOnStart) StartShaking();
}

void UIShaker::StartShaking() {
  // Real time: the wait goes on while the game is paused.
  shakeLoop = engine::Tween::DelayedCall(
                  intervalBetweenShakes, [this] { Shake(); }, engine::TimeMode::Real)
                  .SetTarget(*this);
}

void UIShaker::Shake() {
  if (!rectTransform) {
    engine::Log::Error("UIShaker on '", Name(), "': no UiRect on its object; the shake loop stops");
    // Leaving before a new tween is made ends the loop, as only a completed shake starts the next
    // wait.
    return;
  }
  // Taken afresh for each shake, so an element moved during a wait keeps its new place.
  _restPosition = rectTransform->anchoredPosition;
  _shake = engine::UiTween::ShakeAnchored(*rectTransform, shakeDuration, shakeStrength, vibrato, SHAKE_RANDOMNESS, true)
               .SetTarget(*rectTransform)
               .OnComplete([this] { StartShaking(); });
}

void UIShaker::ShowAndShake() {
  Object().SetActive(true);
  StartShaking();
}

void UIShaker::StopShaking() {
  if (shakeLoop.IsActive()) shakeLoop.Kill();
  if (!rectTransform) return;
  // A shake cut short would leave the element off its place, and the next one would shake about that.
  const bool wasShaking = _shake.IsActive();
  // Ends the tweens that target the element, not just the shake. The handle has to be read before
  // this, while it can still tell whether a shake was running.
  engine::Tween::Kill(*rectTransform);
  // Between shakes _restPosition is left over from an earlier one, and writing it back would undo
  // any move made since.
  if (wasShaking) rectTransform->anchoredPosition = _restPosition;
}

void UIShaker::StopShakingAndHide() {
  StopShaking();
  Object().SetActive(false);
}

// False during the shake itself, although the loop is still going.
bool UIShaker::IsWaiting() const { return shakeLoop.IsActive(); }
