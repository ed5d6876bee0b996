// The night machinery template in a scene with the night's task chain: the
// countdown on the monitor, night at zero, the batteries, the pulsing lamps,
// and the teleport bringing the morning back behind the fade.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AppSettings.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/NightSwitcher.h"
#include "game/roomflow/LoopTeleportGoToDayTaskScript.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTimer.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The task manager refers to "NightMachinery/DayNight", which comes from a template further down
// the list, so references have to be resolved after the objects are created. ResetOnStart is false
// to keep the progress a test has stored.
constexpr const char* SCENE = R"({ "objects": [
  { "template": "Services" },
  { "name": "HUD", "layer": 5, "components": [ { "class": "Canvas" } ],
    "children": [ { "name": "Tasks" } ] },
  { "name": "TaskManager", "components": [ { "class": "TaskManager", "fields": {
      "Tasks": [ "Night/Tasks/ExploreRiloHouse", "Night/Tasks/FindBatteries", "Night/Tasks/PlaceBatteries",
                 "Night/Tasks/GoTeleport" ],
      "TaskTemplate": "TaskEntry", "Panel_Task": "HUD/Tasks", "ResetOnStart": false,
      "_dayNight": "NightMachinery/DayNight" } } ] },
  { "template": "Night/NightMachinery" } ] })";

class NightMachineryContent : public GameFixture {
 protected:
  void Load() {
    Random::Seed(5);
    // An interstitial due in these three minutes would stand the clock still until it is closed.
    world.CreateObject("AppSettings").AddComponent<AppSettings>()->isAdsEnabled = false;
    ASSERT_TRUE(content.LoadSceneText(world, SCENE, "night.json"));
    Frames(1);
    tasks = world.FindFirst<TaskManager>();
    dayNight = world.FindFirst<DayNight>();
    switcher = world.FindFirst<NightSwitcher>();
    sun = world.Find("NightMachinery/Sun")->GetComponent<Light>();
    ASSERT_TRUE(tasks && dayNight && switcher && sun);
  }

  std::string Line(const char* name) const {
    SceneObject* line = FindObjectAt(world, std::string("NightMachinery/ScannerMonitor/MonitorCanvas/Screen/") + name);
    // A missing line reads as "(none)", so a wrong path shows up as a failed comparison and not as
    // a null access.
    return line ? line->GetComponent<Text>()->GetText() : "(none)";
  }
  bool Active(const char* path) const {
    SceneObject* object = FindObjectAt(world, path);
    // Active here includes the parents: an object under a hidden canvas counts as inactive, and so
    // does a path that is not found.
    return object && object->ActiveInHierarchy();
  }
  int Batteries() const {
    int count = 0;
    // The scene's own "BatterySpawner" shares the prefix and has to be left out, or the count
    // would be one too high.
    for (SceneObject* object : world.AllObjects())
      if (object->Name().starts_with("Battery") && object->Name() != "BatterySpawner") ++count;
    return count;
  }
  Color Emission(const char* path) const {
    return FindObjectAt(world, path)->GetComponent<MeshRenderer>()->Material().emissionColor;
  }

  TaskManager* tasks = nullptr;
  DayNight* dayNight = nullptr;
  NightSwitcher* switcher = nullptr;
  Light* sun = nullptr;
};

}  // namespace

TEST_F(NightMachineryContent, TheCountdownNightAndTheMorningAfter) {
  Store().SetInt("TaskAssigned27", 1);
  Load();
  EXPECT_TRUE(Active("NightMachinery/ScannerMonitor/MonitorCanvas"));
  EXPECT_EQ(Line("Top"), "Night falls in");
  // About 179.6 s remain, and the monitor cuts the fraction off: 2 minutes and 59 seconds.
  Seconds(0.4);
  EXPECT_EQ(Line("Middle"), "02:59");
  EXPECT_TRUE(Active("NightMachinery/DayLamp"));
  EXPECT_FALSE(Active("NightMachinery/NightLamp"));

  // The scanner's lamp pulses at speed 2: a full pulse each second.
  const Color lampA = Emission("NightMachinery/ScannerBody/ScannerLamp");
  // Half a second is half a pulse, which turns a blend of about 0.83 into 0.17, so the colours
  // differ. Another half second completes the pulse and brings the first colour back.
  Seconds(0.5);
  const Color lampB = Emission("NightMachinery/ScannerBody/ScannerLamp");
  Seconds(0.5);
  EXPECT_NE(lampA, lampB);
  EXPECT_NEAR(Emission("NightMachinery/ScannerBody/ScannerLamp").g, lampA.g, 1e-3);

  // With the 1.4 s already passed this makes 180.4 s, just beyond the countdown's 180.
  Seconds(179);
  EXPECT_TRUE(tasks->IsTaskDone(27));
  EXPECT_EQ(Batteries(), 4);
  EXPECT_TRUE(Active("NightMachinery/LoopBatteryScannerZone"));
  EXPECT_FALSE(Active("NightMachinery/ScannerMonitor/MonitorCanvas"));
  EXPECT_FALSE(Active("NightMachinery/DayPoster"));
  EXPECT_TRUE(Active("NightMachinery/NightLamp"));
  // Long enough for the two seconds of the light's blend and for the battery task, which is
  // assigned after nightfall with a delay.
  Seconds(2.5);
  EXPECT_TRUE(switcher->IsNightQuestActive());
  EXPECT_EQ(sun->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(Store().GetInt("is_night_started", 0), 1);

  // The batteries found and placed, the player reaches the teleport.
  ASSERT_TRUE(tasks->DoneTask(30, true));
  // The next task of the chain is not assigned at once. Without these waits task 32 would not be
  // ready for the teleport check below.
  Seconds(4.5);
  ASSERT_TRUE(tasks->DoneTask(31, true));
  Seconds(4.5);
  ASSERT_TRUE(tasks->IsTaskAssign(32));
  ASSERT_TRUE(tasks->CheckTaskByName("teleport"));
  world.FindFirst<LoopTeleportGoToDayTaskScript>()->StartScript();
  Image* fade = FindObjectAt(world, "NightMachinery/FadeCanvas/Fade")->GetComponent<Image>();
  // The faded change darkens for two seconds, blends for two and clears for two. The checks fall
  // at 1.9 s (not yet black), 3.0 s (half-way through the blend) and 6.2 s (over).
  Seconds(1.9);
  EXPECT_TRUE(fade->Object().ActiveSelf());
  EXPECT_EQ(sun->color, (Color{0, 0, 1, 1}));  // still night under the darkening screen
  Seconds(1.1);
  EXPECT_GE(fade->color.a, 1);
  EXPECT_GT(sun->color.r, 0);  // the morning comes behind the black image
  Seconds(3.2);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_FALSE(fade->Object().ActiveSelf());
  EXPECT_EQ(sun->color, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(Active("NightMachinery/DayPoster"));
  // The fallback is 1, so a missing key would fail here: the 0 must really have been stored.
  EXPECT_EQ(Store().GetInt("is_night_started", 1), 0);
  // The countdown runs again and the day task comes back.
  EXPECT_TRUE(switcher->countdownActive);
  EXPECT_TRUE(TaskTimer::Instance().isRunning);
  // The reading of 02:58 fits a countdown restarted near the end of the transition. Had it
  // restarted with the teleport call, 7.7 s earlier, the monitor would show about 02:52.
  Seconds(1.5);
  EXPECT_EQ(Line("Middle"), "02:58");
  EXPECT_TRUE(tasks->IsTaskAssign(27));
  EXPECT_FALSE(tasks->IsTaskDone(27));
}

TEST_F(NightMachineryContent, ARestartAtNightStartsDarkWithNewBatteriesAndNoCountdown) {
  // The stored state of a player who left at night: the day task assigned and done, the battery
  // task assigned. The batteries themselves are not stored, so a new set is expected.
  Store().SetInt("Task27", 1);
  Store().SetInt("TaskAssigned27", 1);
  Store().SetInt("TaskAssigned30", 1);
  Load();
  EXPECT_EQ(Batteries(), 4);
  EXPECT_FALSE(switcher->countdownActive);
  EXPECT_FALSE(TaskTimer::Instance().isRunning);
  EXPECT_FALSE(Active("NightMachinery/ScannerMonitor/MonitorCanvas"));
  EXPECT_TRUE(Active("NightMachinery/NightLamp"));
  EXPECT_FALSE(Active("NightMachinery/FadeCanvas/Fade"));  // no fade at start
  // Just over the two seconds of a plain blend. A faded start would need six and would still be
  // running.
  Seconds(2.1);
  EXPECT_EQ(sun->color, (Color{0, 0, 1, 1}));
  EXPECT_TRUE(dayNight->IsTransitionEnded);
}
