// DayNight: the story scenes' day and night lighting. Not a clock: the story
// asks for a change, the main light blends to the target colour and intensity,
// the day and night object sets switch, and a black image may hide the change.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"

class DayNight : public engine::Component {
 public:
  engine::Ref<engine::Light> _directionalLight;
  engine::Ref<engine::Image> _fadeImage;  // may be absent: the light alone blends
  float _transitionDuration = 2;          // seconds of each phase: fade in, blend, fade out [Limit: > 0]
  engine::Color _dayLightColor{1, 1, 1, 1};
  engine::Color _nightLightColor{0, 0, 1, 1};
  float _dayIntensity = 1;
  float _nightIntensity = 0.3f;
  std::vector<engine::Ref<engine::SceneObject>> _nightLights;  // active only at night
  std::vector<engine::Ref<engine::SceneObject>> _dayLights;    // active only by day
  bool IsTransitionEnded = true;

  static void Describe(engine::ClassBuilder<DayNight>& c);

  void Awake() override;

  void SetDay(bool withFade);
  void SetNight(bool withFade);
  // The lighting of the task the scene's task manager has assigned.
  void InitLights();

 private:
  void BeginTransition(engine::Color targetColor, float targetIntensity, bool withFade);
  engine::Routine Transition(engine::Color targetColor, float targetIntensity, bool withFade);
  engine::Routine FadeIn();
  engine::Routine FadeOut();
  void SetFadeAlpha(float alpha);
  static void SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);
};
