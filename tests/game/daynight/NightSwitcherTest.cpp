/*
 * Checks the switcher that counts the day down on the monitor and then brings the night. Stored
 * progress decides the start: an assigned day task starts the shared timer, an assigned night task
 * goes straight to night with new batteries, and no progress starts nothing. At zero the day task
 * is completed, the light begins to change, batteries are placed and objects are hidden, while the
 * battery task follows later. Other tests cover the waiting time taken from the remote
 * configuration, which falls back to 180 seconds.
 */
#include <algorithm>

#include "game/daynight/NightSwitcher.h"
#include "game/services/RemoteSettings.h"
#include "tests/game/daynight/NightFixture.h"

using namespace engine;

namespace {

class NightSwitcherTest : public NightFixture {
 protected:
  // Looks through the events sent so far, so it tells that an event was sent but not when or how
  // often.
  bool Sent(const std::string& event) const {
    const auto& sent = analytics->SentEvents();
    return std::find(sent.begin(), sent.end(), event) != sent.end();
  }
};

}  // namespace

TEST(NightCountdownText, MinutesAndSecondsInTwoDigits) {
  struct Case {
    float remaining;
    const char* text;
  };
  // Fractions are cut off, not rounded: 179.6 becomes 179, which is 2 * 60 + 59. Two digits are
  // the least width, so 6000.5 s gives 100 minutes in three digits.
  for (const Case& c : {Case{179.6f, "02:59"}, Case{180, "03:00"}, Case{30, "00:30"}, Case{59.99f, "00:59"},
                        Case{0.4f, "00:00"}, Case{600, "10:00"}, Case{6000.5f, "100:00"}})
    EXPECT_EQ(NightSwitcher::CountdownText(c.remaining), c.text) << c.remaining;
}

TEST_F(NightSwitcherTest, ADayTaskStartsTheCountdownOnTheMonitor) {
  Build(true, false);
  EXPECT_TRUE(switcher->countdownActive);
  EXPECT_TRUE(monitor->monitorCanvas->ActiveSelf());
  EXPECT_EQ(monitor->bottomText->GetText(), "");
  EXPECT_FALSE(monitor->topText->GetText().empty());
  EXPECT_TRUE(Sent("start_night_switch_timer"));
  EXPECT_TRUE(TaskTimer::Instance().isRunning);
  // Build has already run one frame, which the timer has counted.
  EXPECT_NEAR(Remaining(), 180 - FRAME, 1e-3);
  Seconds(0.4);
  EXPECT_EQ(Countdown(), "02:59");
  EXPECT_EQ(Batteries(), 0);
}

TEST_F(NightSwitcherTest, NightFallsAtZero) {
  Build(true, false);
  // Just under half a second remains, so the monitor reads 00:00 while it is still day. Night
  // hangs on the timer running out and not on the text, which is why the zone must still be
  // inactive.
  Seconds(179.5);
  EXPECT_EQ(Countdown(), "00:00");
  EXPECT_FALSE(zone->ActiveSelf());
  // The capture has to begin before the step that crosses zero, since the message about the absent
  // Rilo is logged during nightfall.
  LogCapture log;
  Seconds(0.5);
  // The day task done, the light going blue, batteries placed, the night's objects hidden.
  EXPECT_FALSE(switcher->countdownActive);
  EXPECT_FALSE(TaskTimer::Instance().isRunning);
  EXPECT_TRUE(tasks->IsTaskDone(DAY_TASK));
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  EXPECT_TRUE(zone->ActiveSelf());
  EXPECT_EQ(Batteries(), 4);
  EXPECT_FALSE(monitor->monitorCanvas->ActiveSelf());
  EXPECT_FALSE(plant->ActiveSelf());
  EXPECT_TRUE(noteItem->Object().ActiveSelf());
  EXPECT_FALSE(noteItem->Enabled());
  EXPECT_FALSE(billboard->ActiveSelf());
  EXPECT_EQ(Store().GetInt("is_night_started", 0), 1);
  EXPECT_EQ(Store().GetInt("player_night_enter_count", 0), 1);
  EXPECT_TRUE(Sent("night_switch_enter"));
  EXPECT_TRUE(log.Contains("no Rilo to call ShowCrazyRilo"));
  EXPECT_EQ(Countdown(), "00:00");
  // The battery task shows a second later; the light is night blue after two.
  EXPECT_FALSE(switcher->IsNightQuestActive());
  Seconds(2.1);
  EXPECT_TRUE(switcher->IsNightQuestActive());
  EXPECT_EQ(Store().GetInt("TaskAssigned" + std::to_string(NIGHT_TASK), 0), 1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_EQ(sun->color, (Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(sun->intensity, 0.3f);
  // Still four: assigning the battery task after nightfall must not place a second set.
  EXPECT_EQ(Batteries(), 4);
}

TEST_F(NightSwitcherTest, TheRemoteWaitSetsTheTime) {
  // The value has to be registered before Build, because the switcher reads it when it starts.
  RemoteConfig::Instance().SetDefaults({{NightSwitcher::REMOTE_KEY_NIGHT_WAIT, std::int64_t{60}}}, [] {});
  LogCapture log;
  Build(true, false);
  EXPECT_TRUE(log.Contains("nightTimeToStartSec From RC - 60"));
  EXPECT_FLOAT_EQ(switcher->nightTimeToStartSec, 60);
  Seconds(30);
  EXPECT_EQ(Countdown(), "00:30");
  // With Build's frame this comes to just under 60 s, and the 0.2 s below cross it, so the two
  // checks pin the moment to the remote value.
  Seconds(29.9);
  EXPECT_FALSE(tasks->IsTaskDone(DAY_TASK));
  Seconds(0.2);
  EXPECT_TRUE(tasks->IsTaskDone(DAY_TASK));
}

TEST_F(NightSwitcherTest, AMissingOrWrongRemoteValueKeepsTheDefault) {
  // Marks the configuration as ready. From then on an absent value counts as an error, where
  // before it is passed over quietly.
  RemoteSettings::Instance().isServiceInitialized = true;
  for (const bool negative : {false, true}) {
    // The first pass has no value registered, the second has -5. Both must end in the same errors
    // and the same default.
    if (negative)
      RemoteConfig::Instance().SetDefaults({{NightSwitcher::REMOTE_KEY_NIGHT_WAIT, std::int64_t{-5}}}, [] {});
    // A new probe for each pass, so the 180 cannot be left over from the pass before. The method
    // is called directly, with no frame run.
    NightSwitcher& probe = *world.CreateObject("Probe").AddComponent<NightSwitcher>();
    LogCapture log;
    probe.InitRemoteConfigValues();
    EXPECT_TRUE(log.Contains("Error while get nightTimeToStartSec from RC")) << negative;
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << negative;
    EXPECT_FLOAT_EQ(probe.nightTimeToStartSec, 180) << negative;
  }
}

// Launched straight into the scene, the switcher starts before the remote defaults are
// registered: that is no failure, and the default stands.
TEST_F(NightSwitcherTest, BeforeTheRemoteConfigurationIsReadyTheDefaultStandsQuietly) {
  NightSwitcher& probe = *world.CreateObject("Probe").AddComponent<NightSwitcher>();
  LogCapture log;
  probe.InitRemoteConfigValues();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_FLOAT_EQ(probe.nightTimeToStartSec, 180);
  // The same probe is asked again with just the ready flag changed. No error had been logged up to
  // here, so the message must come from this second call.
  RemoteSettings::Instance().isServiceInitialized = true;
  probe.InitRemoteConfigValues();
  EXPECT_TRUE(log.Contains("Error while get nightTimeToStartSec from RC")) << "ready, and still no value";
}

TEST_F(NightSwitcherTest, ARestartAtNightPlacesNewBatteriesWithoutACountdown) {
  Build(false, true);
  EXPECT_EQ(Batteries(), 4);
  EXPECT_FALSE(switcher->countdownActive);
  EXPECT_FALSE(TaskTimer::Instance().isRunning);
  EXPECT_TRUE(switcher->IsNightQuestActive());
  EXPECT_FALSE(monitor->monitorCanvas->ActiveSelf());
  // The night task belongs to the night: the scene starts at night without a fade.
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  Seconds(2.1);
  EXPECT_EQ(sun->color, (Color{0, 0, 1, 1}));
}

TEST_F(NightSwitcherTest, WithoutStoryProgressNothingStarts) {
  Build(false, false);
  Seconds(1);
  EXPECT_FALSE(switcher->countdownActive);
  EXPECT_FALSE(TaskTimer::Instance().isRunning);
  EXPECT_EQ(Batteries(), 0);
  EXPECT_FALSE(switcher->IsNightQuestActive());
}

TEST_F(NightSwitcherTest, AGoneSwitcherNoLongerHearsTheTimer) {
  Build(true, false);
  // The timer does not belong to the switcher's object and may run on to zero without it. The day
  // task staying open and no batteries appearing show that nothing of the switcher reacts any
  // more.
  world.Destroy(&switcher->Object());
  Frames(1);
  Seconds(180);
  EXPECT_FALSE(tasks->IsTaskDone(DAY_TASK));
  EXPECT_EQ(Batteries(), 0);
}
