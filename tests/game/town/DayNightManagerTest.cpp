#include <unistd.h>

#include <filesystem>
#include <set>

#include "engine/core/ClassRegistry.h"
#include "tests/game/town/ClockFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Clock : public ClockFixture {};

// The store bound to a file of its own, so a test can tell a forced save from a pending write.
class SavedClock : public ClockFixture {
 protected:
  SavedClock() {
    static int counter = 0;
    _dir = fs::temp_directory_path() / ("rilo-clock-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(_dir);
    Store().Open(_dir / "prefs.db");
  }
  ~SavedClock() override {
    Store().Close();
    fs::remove_all(_dir);
  }
  int DayOnDisk() {
    SettingsStore reopened;
    reopened.Open(_dir / "prefs.db");
    return reopened.GetInt("Day", -1);
  }

 private:
  fs::path _dir;
};

}  // namespace

TEST_F(Clock, AFreshInstallStartsAtSunriseOnDayZero) {
  Build();
  EXPECT_EQ(DayNightManager::Instance.Get(), clock);
  EXPECT_FLOAT_EQ(clock->time, 28800);
  EXPECT_EQ(clock->day, 0);
  EXPECT_EQ(clock->daytext->GetText(), "DAY 0");
  EXPECT_EQ(clock->timetext->GetText(), "08:00");
  EXPECT_EQ(clock->hour, 8);
  EXPECT_EQ(clock->minutes, 0);
  EXPECT_FLOAT_EQ(sky->skyExposure, 1);
  EXPECT_FLOAT_EQ(sky->ambientIntensity, 1);
}

TEST_F(Clock, AScenesStartHourSetsTheClockAndAnHourOffTheDialFallsBackToSunrise) {
  Build(6, 20, 19.5f);
  EXPECT_EQ(clock->timetext->GetText(), "19:30");
  world.Destroy(&clock->Object());
  Frames(1);
  Build(6, 20, 24);
  EXPECT_EQ(clock->timetext->GetText(), "06:00");
}

TEST_F(Clock, TheStoredDayIsShownAndABadOneCountsFromZeroWithoutBeingOverwritten) {
  Store().SetInt("Day", 7);
  Build(6.5f);
  EXPECT_EQ(clock->daytext->GetText(), "DAY 7");
  EXPECT_FLOAT_EQ(clock->time, 6.5f * 3600);
  EXPECT_EQ(clock->timetext->GetText(), "06:30");

  Store().SetInt("Day", -3);
  LogCapture log;
  Build();
  EXPECT_EQ(clock->day, 0);
  EXPECT_EQ(clock->daytext->GetText(), "DAY 0");
  EXPECT_TRUE(log.Contains("stored \"Day\" is -3"));
  EXPECT_EQ(Store().GetInt("Day"), -3);

  Store().SetInt("Day", 2147483647);
  Build();
  clock->Sleep();
  EXPECT_EQ(clock->day, 2147483647);  // the counter stops at its top, never wraps
}

TEST_F(Clock, TheClockStandsStillUnlessChangeTimeIsDriven) {
  Build();
  Seconds(5);
  EXPECT_FLOAT_EQ(clock->time, 28800);
  clock->driveClock = true;
  Frames(60);
  EXPECT_NEAR(clock->time, 28800 + 128, 0.1);  // 128 clock seconds per second
  EXPECT_EQ(clock->timetext->GetText(), "08:02");
}

// Going to bed is refused only strictly between sunrise and sunset.
TEST_F(Clock, DaylightLiesStrictlyBetweenSunriseAndSunset) {
  Build(6, 20);
  const struct {
    float hour;
    bool daylight;
  } cases[] = {{22, false}, {5, false}, {14, true}, {6, false}, {20, false}, {6.01f, true}, {0, false}};
  for (const auto& c : cases) {
    clock->time = c.hour * 3600;
    EXPECT_EQ(clock->IsDaylight(), c.daylight) << "at " << c.hour << " h";
  }
}

TEST_F(SavedClock, SleepAfterMidnightKeepsTheDayOtherwiseTheNextDayIsStoredAndSaved) {
  const struct {
    float hour;
    int dayAfter;
  } cases[] = {
      {8, 4},      // at sunrise, the clock never driven: the night is over
      {22, 4},     // before midnight
      {1, 3},      // after midnight the day has already turned
      {0, 3},      // midnight itself: the turn of the day counted it
      {7.99f, 3},  // just before sunrise
  };
  for (const auto& c : cases) {
    Store().SetInt("Day", 3);
    Store().Save();
    Build();
    const int clearsBefore = aimClears;
    clock->time = c.hour * 3600;
    clock->Sleep();
    EXPECT_EQ(clock->day, c.dayAfter) << "at " << c.hour << " h";
    EXPECT_EQ(clock->daytext->GetText(), DayNightManager::DayLabel(c.dayAfter));
    EXPECT_FALSE(Store().HasUnsavedChanges());
    EXPECT_EQ(DayOnDisk(), c.dayAfter);
    EXPECT_FLOAT_EQ(clock->time, 28800);
    EXPECT_EQ(clock->timetext->GetText(), "08:00");
    EXPECT_EQ(aimClears, clearsBefore + 1);
  }
}

TEST_F(Clock, DarknessFollowsTheDistanceFromNoonAndTheSunNeverGoesBelowZero) {
  Build();
  clock->speed = 0;  // the step then reads the clock where it stands
  const struct {
    float time;
    float intensity;
    float sun;
  } cases[] = {{43200, 1, 0.8f}, {0, 2, 0}, {86400, 2, 0}, {21600, 1.5f, 0.3f}, {64800, 1.5f, 0.3f}};
  for (const auto& c : cases) {
    clock->time = c.time;
    clock->ChangeTime();
    EXPECT_FLOAT_EQ(clock->intensity, c.intensity) << "at " << c.time;
    EXPECT_NEAR(sun->GetIntensity(), c.sun, 1e-5) << "at " << c.time;
  }
}

TEST_F(Clock, SunsetLightsTheLampsOnceAndSunriseTurnsThemOff) {
  Build(6, 20);
  StepFrom(20 - 0.5f / 3600);  // half a clock second before sunset: one frame crosses it
  EXPECT_TRUE(clock->isDark);
  EXPECT_TRUE(LampsLit());
  EXPECT_EQ(sunSets, 1);
  EXPECT_EQ(aimClears, 0);
  // Two per cent of the way towards the night: the sun is out at 20:00, the ambience darkens.
  EXPECT_NEAR(sky->skyExposure, 1 + (sun->GetIntensity() - 1) * 0.02f, 1e-5);
  const Color before = RenderSettings{}.ambientColor;
  EXPECT_NEAR(sky->ambientColor.b, before.b + (clock->ambienceColorNight.b - before.b) * 0.02f, 1e-5);

  StepFrom(23);
  EXPECT_EQ(sunSets, 1);  // the switch is raised once a night

  StepFrom(6 - 0.5f / 3600);
  EXPECT_FALSE(clock->isDark);
  EXPECT_TRUE(LampsOut());
  EXPECT_EQ(sunRises, 1);
  EXPECT_EQ(aimClears, 1);
  StepFrom(12);
  EXPECT_EQ(sunRises, 1);
}

TEST_F(SavedClock, TheTurnOfTheDayCountsTheDayAndSavesIt) {
  Build();
  StepFrom(24 - 1.0f / 3600);  // a clock second before midnight
  EXPECT_EQ(clock->day, 1);
  EXPECT_EQ(clock->daytext->GetText(), "DAY 1");
  EXPECT_NEAR(clock->time, STEP - 1, 0.01);  // the rest of the frame belongs to the new day
  EXPECT_EQ(clock->timetext->GetText(), "00:00");
  EXPECT_EQ(DayOnDisk(), 1);
  clock->Sleep();  // after midnight: the day was already counted
  EXPECT_EQ(DayOnDisk(), 1);
}

TEST_F(Clock, AClockWithoutSunLabelsOrLampsRunsAndSaysWhatIsMissingOnce) {
  LogCapture log;
  world.BeginCreationBatch();
  clock = world.CreateObject("BareClock").AddComponent<DayNightManager>();
  clock->lights.push_back(Ref<Light>());
  world.EndCreationBatch();
  Frames(1);
  clock->driveClock = true;
  clock->time = 19.99f * 3600;
  Seconds(5);  // across sunset
  clock->Sleep();
  EXPECT_TRUE(clock->isDark);
  EXPECT_EQ(clock->day, 1);
  EXPECT_EQ(log.Count("'BareClock': daytext is not set"), 1);
  EXPECT_EQ(log.Count("'BareClock': Sun is not set"), 1);
  EXPECT_EQ(log.Count("'BareClock': lights[0] is not set"), 1);
}

TEST_F(Clock, TheBedAndScriptsReachTheClockByName) {
  Build(6, 20);
  std::string error;
  Value result;
  ASSERT_TRUE(InvokeMethod(*clock, "IsDaylight", {}, result, error)) << error;
  EXPECT_FALSE(result.AsBool());  // sunrise itself is not daylight
  ASSERT_TRUE(InvokeMethod(*clock, "Sleep", {}, error)) << error;
  EXPECT_EQ(clock->day, 1);
  const ClassInfo* info = ClassRegistry::Global().Find("DayNightManager");
  ASSERT_NE(info, nullptr);
  std::set<std::string> shown;
  for (const FieldInfo* field : info->AllFields()) shown.insert(field->name);
  for (const char* field : {"time", "day", "sunRiseHour", "sunSetHour", "isDark", "hour", "minutes", "lights"})
    EXPECT_TRUE(shown.count(field)) << field;
}

// Content may give any number: the clock keeps to a day, with an error naming the field.
TEST_F(Clock, HoursOutsideADayAreRefusedAndAFastClockStaysOnTheDial) {
  LogCapture log;
  Build(-3.5e7f, 1e30f);
  EXPECT_EQ(log.Count("field 'sunRiseHour'"), 1);
  EXPECT_EQ(log.Count("field 'sunSetHour'"), 1);
  EXPECT_FLOAT_EQ(clock->sunRiseHour, 8);
  EXPECT_FLOAT_EQ(clock->sunSetHour, 20);
  EXPECT_EQ(clock->timetext->GetText(), "08:00");

  clock->speed = std::numeric_limits<std::int32_t>::max();
  clock->driveClock = true;
  Frames(3);
  EXPECT_GE(clock->time, 0);
  EXPECT_LT(clock->time, DayNightManager::SECONDS_PER_DAY);
  EXPECT_GE(clock->hour, 0);
  EXPECT_LT(clock->hour, 24);
}

// The face once rewrote the clock when a frame landed on 86400 itself, and that midnight was lost.
TEST_F(SavedClock, AFrameThatLandsExactlyOnMidnightStillCountsTheDay) {
  Build();
  const int speed = clock->speed;
  for (int midnight = 1; midnight <= 2; ++midnight) {
    clock->speed = 0;  // the frame reads the clock where it stands: on midnight itself
    StepFrom(24);
    EXPECT_EQ(clock->day, midnight - 1) << "86400 is not yet past midnight";
    EXPECT_FLOAT_EQ(clock->time, DayNightManager::SECONDS_PER_DAY) << "the face leaves the clock alone";
    EXPECT_EQ(clock->timetext->GetText(), "00:00");
    clock->speed = speed;
    clock->driveClock = true;
    Frames(1);
    clock->driveClock = false;
    EXPECT_EQ(clock->day, midnight);
    EXPECT_NEAR(clock->time, STEP, 0.01);
  }
  EXPECT_EQ(DayOnDisk(), 2);
}
