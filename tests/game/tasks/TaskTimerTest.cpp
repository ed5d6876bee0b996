/*
 * Checks the countdown timer that the whole program shares as one instance. The fixture counts its
 * end events in `ends`, and each test starts the timer and steps the game clock to either side of
 * the expected end.
 */
#include "game/tasks/TaskTimer.h"
#include "tests/game/GameFixture.h"

namespace {

class TaskTimerTest : public GameFixture {
 protected:
  TaskTimerTest() : timer(TaskTimer::Instance()) {
    timer.onTimerEnd.Subscribe([this] { ++ends; });
    Frames(1);
  }

  TaskTimer& timer;
  int ends = 0;
};

}  // namespace

TEST_F(TaskTimerTest, StartsStoppedAndIsOneInstance) {
  EXPECT_EQ(&TaskTimer::Instance(), &timer);
  EXPECT_FALSE(timer.isRunning);
  Seconds(1);
  EXPECT_EQ(timer.GetRemainingTime(), 0);
  EXPECT_EQ(ends, 0);
}

TEST_F(TaskTimerTest, CountsDownAndEndsOnce) {
  timer.StartTimer(3);
  Seconds(2);
  EXPECT_NEAR(timer.remainingTime, 1, 1e-3);
  EXPECT_EQ(ends, 0);
  // 3.02 s in all, a little past the end, so the event has fired but the time left is barely below
  // zero.
  Seconds(1.02);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(timer.isRunning);
  EXPECT_LE(timer.remainingTime, 0);
  EXPECT_GT(timer.remainingTime, -FRAME);  // not clamped, but only a frame's share below
  const float ended = timer.remainingTime;
  Seconds(2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(timer.remainingTime, ended);
}

TEST_F(TaskTimerTest, PausedAtTenSecondsAndResumedThirtyLaterLeavesTen) {
  timer.StartTimer(20);
  Seconds(10);
  timer.PauseTimer();
  const float paused = timer.remainingTime;
  EXPECT_NEAR(paused, 10, 1e-3);
  Seconds(30);
  EXPECT_EQ(timer.remainingTime, paused);
  // Pausing is a separate flag: a paused timer still counts as running.
  EXPECT_TRUE(timer.isRunning);
  timer.ResumeTimer();
  Seconds(9.9);
  EXPECT_EQ(ends, 0);
  Seconds(0.2);
  EXPECT_EQ(ends, 1);
}

TEST_F(TaskTimerTest, ARestartClearsThePauseAndEndsAgain) {
  timer.StartTimer(1);
  timer.PauseTimer();
  // The new start replaces both the 1 s and the pause, so 0.6 s is enough to reach the end.
  timer.StartTimer(0.5f);
  EXPECT_FALSE(timer.isPaused);
  Seconds(0.6);
  EXPECT_EQ(ends, 1);
  timer.StartTimer(0.5f);
  Seconds(0.6);
  EXPECT_EQ(ends, 2);
}

TEST_F(TaskTimerTest, StandsStillWhileGameTimeDoes) {
  timer.StartTimer(5);
  engine::Time::SetScale(0);
  Seconds(10);
  // The scale is shared by the whole process, so it is put back to normal.
  engine::Time::SetScale(1);
  EXPECT_NEAR(timer.remainingTime, 5, 1e-4);
  EXPECT_EQ(ends, 0);
}
