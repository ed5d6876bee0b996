/*
 * Counts remainingTime down by frame time while running and not paused, and raises onTimerEnd once
 * per StartTimer.
 */
#include "game/tasks/TaskTimer.h"

#include "engine/core/Time.h"

void TaskTimer::Describe(engine::ClassBuilder<TaskTimer>& c) {
  c.Field("remainingTime", &TaskTimer::remainingTime)
      .Field("isRunning", &TaskTimer::isRunning)
      .Field("isPaused", &TaskTimer::isPaused)
      .Field("onTimerEnd", &TaskTimer::onTimerEnd)
      .Method("StartTimer", &TaskTimer::StartTimer)
      .Method("PauseTimer", &TaskTimer::PauseTimer)
      .Method("ResumeTimer", &TaskTimer::ResumeTimer)
      .Method("GetRemainingTime", &TaskTimer::GetRemainingTime);
}

void TaskTimer::Update() {
  if (!isRunning || isPaused) return;
  remainingTime -= engine::Time::DeltaTime();
  if (remainingTime > 0) return;
  // Cleared before the event so that a listener may call StartTimer again without its new run
  // being switched off.
  isRunning = false;
  onTimerEnd.Invoke();
}

void TaskTimer::StartTimer(float duration) {
  remainingTime = duration;
  isRunning = true;
  // A new countdown never inherits an earlier pause.
  isPaused = false;
}

void TaskTimer::PauseTimer() { isPaused = true; }

void TaskTimer::ResumeTimer() { isPaused = false; }
