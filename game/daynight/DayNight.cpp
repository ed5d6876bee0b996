#include "game/daynight/DayNight.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/tasks/TaskManager.h"

void DayNight::Describe(engine::ClassBuilder<DayNight>& c) {
  c.Field("_directionalLight", &DayNight::_directionalLight)
      .Field("_fadeImage", &DayNight::_fadeImage)
      .Field("_transitionDuration", &DayNight::_transitionDuration)
      .Field("_dayLightColor", &DayNight::_dayLightColor)
      .Field("_nightLightColor", &DayNight::_nightLightColor)
      .Field("_dayIntensity", &DayNight::_dayIntensity)
      .Field("_nightIntensity", &DayNight::_nightIntensity)
      .Field("_nightLights", &DayNight::_nightLights)
      .Field("_dayLights", &DayNight::_dayLights)
      .State("IsTransitionEnded", &DayNight::IsTransitionEnded)
      .Method("SetDay", &DayNight::SetDay)
      .Method("SetNight", &DayNight::SetNight)
      .Method("InitLights", &DayNight::InitLights);
}

// Subscribed at creation, not at start: the task manager raises the event from its
// own start, which may come before this one's.
void DayNight::Awake() {
  TaskManager* manager = GetWorld().FindFirst<TaskManager>();
  if (!manager) {
    engine::Log::Warning("DayNight on ", Name(), ": no TaskManager in the scene, the lighting follows no task");
    return;
  }
  manager->onAssignedTaskFounded.Subscribe(this, [this] { InitLights(); });
  // A night task restored at start turns the scene to night, without a fade.
  if (manager->_dayNight && &manager->_dayNight->Object() != &Object()) return;
  manager->onTaskAssigned.Subscribe(this, [this](TaskItem& task, bool restored) {
    if (restored && !task.isDay) SetNight(false);
  });
}

void DayNight::InitLights() {
  TaskManager* manager = TaskManager::Instance.Get();
  const TaskItem* task = manager ? manager->GetTaskById(manager->AssignedTaskId) : nullptr;
  // With no manager or no assigned task, only the object sets go to day; the main light keeps its
  // colour and intensity.
  if (!task) {
    SetActiveAll(_dayLights, true);
    SetActiveAll(_nightLights, false);
    return;
  }
  if (task->isDay)
    SetDay(false);
  else
    SetNight(false);
}

void DayNight::SetDay(bool withFade) {
  BeginTransition(_dayLightColor, _dayIntensity, withFade);
  SetActiveAll(_dayLights, true);
  SetActiveAll(_nightLights, false);
}

void DayNight::SetNight(bool withFade) {
  BeginTransition(_nightLightColor, _nightIntensity, withFade);
  SetActiveAll(_dayLights, false);
  SetActiveAll(_nightLights, true);
}

void DayNight::BeginTransition(engine::Color targetColor, float targetIntensity, bool withFade) {
  // Two transitions would both write the light each frame, so the old one is dropped. The new one
  // starts from whatever colour and intensity the light had reached.
  StopAllRoutines();
  StartRoutine(Transition(targetColor, targetIntensity, withFade));
}

// The colour is taken by value because the routine goes on after its caller has returned. With a
// fade and a duration of 2, the whole takes about 6 seconds: 2 to black, 2 blending, 2 back.
engine::Routine DayNight::Transition(engine::Color targetColor, float targetIntensity, bool withFade) {
  IsTransitionEnded = false;
  const engine::Light* light = _directionalLight.Get();
  if (!light) engine::Log::Error("DayNight on ", Name(), ": no _directionalLight, the light is not blended");
  // Read once, before any waiting, so each blend step measures from the same start.
  const engine::Color startColor = light ? light->GetColor() : targetColor;
  const float startIntensity = light ? light->GetIntensity() : targetIntensity;
  const bool fade = withFade && _fadeImage;

  if (fade) co_await FadeIn();
  auto blend = [&](float t) {
    // Looked up again at each step, since the light may be gone after a wait.
    if (engine::Light* current = _directionalLight.Get()) {
      current->SetColor(engine::Color::Lerp(startColor, targetColor, t));
      current->SetIntensity(engine::math::Lerp(startIntensity, targetIntensity, t));
    }
  };
  // A designer's zero duration means a change at once, not a light left where it was.
  if (_transitionDuration <= 0) blend(1);
  for (float elapsed = 0; elapsed < _transitionDuration;) {
    elapsed += engine::Time::DeltaTime();
    // The last frame usually overshoots: 2.1 of 2 seconds gives 1.05, clamped to 1 so the light
    // ends exactly on its target.
    blend(engine::math::Clamp01(elapsed / _transitionDuration));
    co_await engine::NextFrame{};
  }
  if (fade) co_await FadeOut();

  // Done without a fade too, because a transition stopped halfway may have left the image showing.
  if (_fadeImage) _fadeImage->Object().SetActive(false);
  IsTransitionEnded = true;
}

// Needs _fadeImage to be set; Transition checks that before it waits on this.
engine::Routine DayNight::FadeIn() {
  _fadeImage->Object().SetActive(true);
  for (float elapsed = 0; elapsed < _transitionDuration;) {
    elapsed += engine::Time::DeltaTime();
    SetFadeAlpha(elapsed / _transitionDuration);
    co_await engine::NextFrame{};
  }
}

// Counts down, so alpha falls from near 1 to 0. The image stays active here; Transition hides it
// afterwards.
engine::Routine DayNight::FadeOut() {
  for (float remaining = _transitionDuration; remaining > 0;) {
    remaining -= engine::Time::DeltaTime();
    SetFadeAlpha(remaining / _transitionDuration);
    co_await engine::NextFrame{};
  }
}

void DayNight::SetFadeAlpha(float alpha) {
  if (_fadeImage) _fadeImage->color = engine::Color{0, 0, 0, alpha};
}

void DayNight::SetActiveAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const engine::Ref<engine::SceneObject>& object : objects)
    if (object) object->SetActive(active);
}
