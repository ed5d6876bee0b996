// A clock in a scene built in code: a sun, two night lamps, the day and time
// labels and the scene's sky, so tests can read what the player would see.
#pragma once

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"
#include "game/town/DayNightManager.h"
#include "tests/game/GameFixture.h"

class ClockFixture : public GameFixture {
 protected:
  ClockFixture() {
    _aimListener = DayNightManager::OnClearPlayerAim.Subscribe([this] { ++aimClears; });
  }
  ~ClockFixture() override { DayNightManager::OnClearPlayerAim.Unsubscribe(_aimListener); }

  void Build(float sunRise = 8, float sunSet = 20, float startHour = -1) {
    world.BeginCreationBatch();
    sky = world.CreateObject("Sky").AddComponent<engine::RenderSettings>();
    sun = world.CreateObject("Sun").AddComponent<engine::Light>();
    engine::SceneObject& clockObject = world.CreateObject("Clock");
    clock = clockObject.AddComponent<DayNightManager>();
    clock->sunRiseHour = sunRise;
    clock->sunSetHour = sunSet;
    clock->startHour = startHour;
    clock->Sun = sun;
    clock->daytext = world.CreateObject("DayLabel").AddComponent<engine::Text>();
    clock->timetext = world.CreateObject("TimeLabel").AddComponent<engine::Text>();
    for (const char* name : {"Lamp1", "Lamp2"}) {
      engine::Light* lamp = world.CreateObject(name).AddComponent<engine::Light>();
      lamp->SetEnabled(false);
      clock->lights.push_back(lamp);
    }
    clock->EventToInvokeWhenSunRise.Subscribe([this] { ++sunRises; });
    clock->EventToInvokeWhenSunSet.Subscribe([this] { ++sunSets; });
    world.EndCreationBatch();
    Frames(1);
  }

  // Sets the clock to the given hour and lets it run one frame.
  void StepFrom(float hours) {
    clock->driveClock = true;
    clock->time = hours * DayNightManager::SECONDS_PER_HOUR;
    Frames(1);
    clock->driveClock = false;
  }

  bool LampsLit() const { return clock->lights[0]->Enabled() && clock->lights[1]->Enabled(); }
  bool LampsOut() const { return !clock->lights[0]->Enabled() && !clock->lights[1]->Enabled(); }

  static constexpr float STEP = static_cast<float>(FRAME) * 128;  // clock seconds of one frame

  DayNightManager* clock = nullptr;
  engine::Light* sun = nullptr;
  engine::RenderSettings* sky = nullptr;
  int sunRises = 0;
  int sunSets = 0;
  int aimClears = 0;

 private:
  engine::SubscriptionId _aimListener = 0;
};
