// The companion's house reduced to its night machinery, built in code: a task
// manager with the day task 27 and the night task 30, the lighting, the scanner
// monitor, the battery spawner with six spots, and a few objects hidden at night.
#pragma once

#include <functional>

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "game/daynight/DayNight.h"
#include "game/daynight/NightSwitcher.h"
#include "game/hud/ScannerMonitor.h"
#include "game/interaction/ItemScript.h"
#include "game/services/AnalyticManager.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTimer.h"
#include "tests/game/GameFixture.h"

// A template built by a function: the tasks' data files and the batteries.
class BuiltTemplate final : public engine::ObjectTemplate {
 public:
  using Build = std::function<void(engine::SceneObject&)>;
  // An empty build function is allowed; Instantiate then returns the bare object.
  BuiltTemplate(std::string path, Build build) : _path(std::move(path)), _build(std::move(build)) {}
  const std::string& Path() const override { return _path; }
  engine::SceneObject* Instantiate(engine::World& world, engine::SceneObject* parent) const override {
    engine::SceneObject& object = world.CreateObject(_path, parent);
    if (_build) _build(object);
    return &object;
  }

 private:
  std::string _path;
  Build _build;
};

// Builds the night scene for its tests. A test calls Build once with the story progress it wants;
// that fills the store, creates and wires the objects in a batch and runs one frame, so the
// components have started when it returns. The tests then advance time and read the result through
// the pointers below, which stay null until Build has run.
class NightFixture : public GameFixture {
 protected:
  static constexpr int DAY_TASK = Constants::TASK_EXPLORE_RILO_HOUSE;
  static constexpr int NIGHT_TASK = Constants::TASK_NEXT_NIGHT_BATTAERY_FIND;

  NightFixture() {
    world.Templates().SetSource([](const std::string& path, std::string&) {
      // The path is captured by value because the template keeps the function after this source
      // call has returned.
      return std::make_shared<const BuiltTemplate>(path, [path](engine::SceneObject& object) {
        // A path that matches neither task, such as "BatteryA", gives an object with no
        // components. Its name is enough for Batteries() to count it.
        if (path == "Tasks/Night/Day") AddTask(object, DAY_TASK, true);
        if (path == "Tasks/Night/Night") AddTask(object, NIGHT_TASK, false);
      });
    });
  }

  static void AddTask(engine::SceneObject& object, int id, bool isDay) {
    TaskItem* task = object.AddComponent<TaskItem>();
    task->ID = id;
    task->Description = "task " + std::to_string(id);
    task->isDay = isDay;
  }

  // Stored progress as a restart finds it, then the scene.
  void Build(bool dayTaskAssigned, bool nightTaskAssigned) {
    // The store is filled before the objects are created, since the components read the progress
    // when they start.
    if (dayTaskAssigned) Store().SetInt("TaskAssigned" + std::to_string(DAY_TASK), 1);
    if (nightTaskAssigned) {
      // Progress at night means that the day task is done ("Task" plus its number) and the night
      // task assigned ("TaskAssigned" plus its number). With both arguments false the store gets
      // no progress at all.
      Store().SetInt("Task" + std::to_string(DAY_TASK), 1);
      Store().SetInt("TaskAssigned" + std::to_string(NIGHT_TASK), 1);
    }
    world.BeginCreationBatch();
    world.CreateObject("GameData").AddComponent<GameData>();
    analytics = world.CreateObject("Analytics").AddComponent<AnalyticManager>();

    sun = world.CreateObject("Sun").AddComponent<engine::Light>();
    dayNight = world.CreateObject("DayNight").AddComponent<DayNight>();
    dayNight->_directionalLight = sun;

    tasks = world.CreateObject("TaskManager").AddComponent<TaskManager>();
    tasks->Tasks = {{"Tasks/Night/Day"}, {"Tasks/Night/Night"}};
    // With both switches off, the progress in the scene is just what was stored above, neither
    // wiped nor started by the manager.
    tasks->ResetOnStart = false;
    tasks->AssignTheTaskOnStart = false;
    tasks->_dayNight = dayNight;

    engine::SceneObject& monitorObject = world.CreateObject("ScannerMonitor");
    monitor = monitorObject.AddComponent<ScannerMonitor>();
    engine::SceneObject& canvas = world.CreateObject("MonitorCanvas", &monitorObject);
    // The canvas starts hidden, so a test that finds it active knows that the countdown has shown
    // it.
    canvas.SetActive(false);
    monitor->monitorCanvas = &canvas;
    monitor->topText = world.CreateObject("Top", &canvas).AddComponent<engine::Text>();
    monitor->middleText = world.CreateObject("Middle", &canvas).AddComponent<engine::Text>();
    monitor->bottomText = world.CreateObject("Bottom", &canvas).AddComponent<engine::Text>();
    // Leftover text, so that a test can tell whether the start of the countdown clears the bottom
    // line.
    monitor->bottomText->SetText("old");

    spawner = world.CreateObject("Spawner").AddComponent<BatteryRandomSpawner>();
    spawner->batteryTemplates = {{"BatteryA"}, {"BatteryB"}, {"BatteryC"}, {"BatteryD"}};
    // Six spots for four batteries, so the spawner has to choose and two spots stay empty.
    for (int i = 0; i < 6; ++i) spawner->spawnPoints.push_back(&world.CreateObject("Spot" + std::to_string(i)));

    zone = &world.CreateObject("LoopBatteryScannerZone");
    zone->SetActive(false);
    plant = &world.CreateObject("Plant");
    engine::SceneObject& note = world.CreateObject("Note");
    // The two objects to hide differ on purpose. The plant has no ItemScript and is deactivated as
    // a whole at night; the note has one, so its object stays active while the script is disabled
    // and the billboard child is hidden.
    noteItem = note.AddComponent<ItemScript>();
    billboard = &world.CreateObject("CanvasBillboard", &note);

    switcher = world.CreateObject("NightSwitcher").AddComponent<NightSwitcher>();
    switcher->_dayNight = dayNight;
    switcher->loopBatteryScannerZone = zone;
    switcher->batteryRandomSpawner = spawner;
    switcher->scannerMonitor = monitor;
    switcher->_objectToHide = {plant, &note};
    world.EndCreationBatch();
    // This frame already counts towards the timer: a countdown of 180 s stands at 180 - 1/60 when
    // Build returns.
    Frames(1);
  }

  // Counts by the start of the name, which leaves out "LoopBatteryScannerZone". A new scene object
  // whose name begins with "Battery" would be counted too.
  int Batteries() const {
    int count = 0;
    for (engine::SceneObject* object : world.AllObjects())
      if (object->Name().starts_with("Battery")) ++count;
    return count;
  }
  std::string Countdown() const { return monitor->middleText->GetText(); }
  // The timer is reached through its own instance and not through the switcher, so this still
  // works after a test has destroyed the switcher.
  float Remaining() const { return TaskTimer::Instance().remainingTime; }

  TaskManager* tasks = nullptr;
  DayNight* dayNight = nullptr;
  engine::Light* sun = nullptr;
  ScannerMonitor* monitor = nullptr;
  BatteryRandomSpawner* spawner = nullptr;
  // The world owns the objects behind these pointers. Once a test destroys one, its pointer must
  // not be used again.
  NightSwitcher* switcher = nullptr;
  AnalyticManager* analytics = nullptr;
  engine::SceneObject* zone = nullptr;
  engine::SceneObject* plant = nullptr;
  engine::SceneObject* billboard = nullptr;
  ItemScript* noteItem = nullptr;
};
