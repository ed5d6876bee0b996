// TaskTimer: the scene's countdown until night. Started by the night switcher,
// paused by the companion's room during mini-games; raises onTimerEnd once.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "game/core/SceneSingleton.h"

class TaskTimer : public SceneSingleton<TaskTimer> {
 public:
  float remainingTime = 0;  // seconds; may end a frame's share below 0
  bool isRunning = false;
  bool isPaused = false;
  engine::BoundEvent<> onTimerEnd;

  static void Describe(engine::ClassBuilder<TaskTimer>& c);

  void Update() override;

  void StartTimer(float duration);
  void PauseTimer();
  void ResumeTimer();
  float GetRemainingTime() const { return remainingTime; }
};
