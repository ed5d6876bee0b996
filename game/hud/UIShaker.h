// UIShaker: makes a HUD element shake briefly at a fixed interval, over and
// over, to draw the eye. The wait runs in real time, the shake in game time.
#pragma once

#include "engine/anim/TweenHandle.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UiRect;
}

class UIShaker : public engine::Component {
 public:
  float shakeDuration = 0.2f;                 // seconds [Limit: > 0]
  float shakeStrength = 10;                   // pixels
  int vibrato = 10;                           // oscillations per shake [Limit: >= 1]
  float intervalBetweenShakes = 1;            // seconds of real time before each shake [Limit: >= 0]
  bool isActivatedOnStart = false;            // shown and shaking from creation
  engine::Ref<engine::UiRect> rectTransform;  // the element's own, taken at creation
  engine::TweenHandle shakeLoop;              // the pending wait before the next shake

  static void Describe(engine::ClassBuilder<UIShaker>& c);

  void Awake() override;

  void StartShaking();
  void ShowAndShake();
  void StopShaking();
  void StopShakingAndHide();

  bool IsWaiting() const;  // a wait before the next shake is pending

 private:
  void Shake();

  engine::TweenHandle _shake;     // the shake running now
  engine::Vector2 _restPosition;  // where the running shake started
};
