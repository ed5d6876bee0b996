// TeleportToDayScript: what the teleport's two morning scripts share (the first
// morning, TaskTeleportGoToDayScript, and every later one, LoopTeleportGoToDayTaskScript):
// their fields, the day brought back while the player stands still, and the companion
// woken at home, and the countdown to the next night.
#pragma once

#include "game/tasks/ATaskScript.h"

class NightSwitcher;

class TeleportToDayScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;
  engine::Ref<engine::SceneObject> _riloManager;  // carries the companion's "Rilo" component
  engine::Ref<NightSwitcher> _nightSwitcher;

  // Each script registers these under its own class, with the same names (its file includes
  // NightSwitcher.h).
  template <class T>
  static void DescribeMorning(engine::ClassBuilder<T>& c) {
    c.template Base<ATaskScript>()
        .Field("_portalEffect", &TeleportToDayScript::_portalEffect)
        .Field("_riloManager", &TeleportToDayScript::_riloManager)
        .Field("_nightSwitcher", &TeleportToDayScript::_nightSwitcher);
  }

  void AfterScriptEvent() override;

 protected:
  // The player holds still while the light turns to day.
  engine::Routine BringTheDay();
  // The portal's effect goes out, the companion wakes at home and shows.
  void WakeTheHouse();
  void StartCountdown();
};
