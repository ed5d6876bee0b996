// A scene with a task manager over task files written for the test, the real
// panel entry template, the services it calls and an empty store.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SettingsStore.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameData.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/GameFixture.h"

// Builds a temporary content directory and a scene whose tasks are read from it. A test first
// writes its task files with Task(), seeds the store if it needs earlier progress, and then calls
// StartScene(), which lists the tasks written so far in the manager and runs one frame. Subclasses
// add objects through two hooks called just before and just after the manager is made. The helpers
// then look at the panel and the sent events through pointers that are null until StartScene() has
// filled them.
class TaskFixture : public GameFixture {
 protected:
  TaskFixture() {
    static std::atomic<int> next{0};
    // The process id and the counter together give each fixture its own directory, so tests in one
    // process or in several running at once do not share files.
    root = std::filesystem::temp_directory_path() /
           ("rilo-tasks-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::create_directories(root / "templates" / "Tasks" / "Test");
    std::filesystem::copy_file(content.Root() / "templates" / "TaskEntry.json", root / "templates" / "TaskEntry.json");
  }
  ~TaskFixture() override {
    // With an error code argument a failed removal is stored there instead of being thrown out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Writes the file of task `id`: "ID" and the given TaskItem fields (JSON members).
  void Task(int id, const std::string& fields = "") {
    std::ofstream file(root / "templates" / "Tasks" / "Test" / (std::to_string(id) + ".json"));
    // Task(7, R"("TotalAmount": 2)") gives the fields {"ID": 7, "TotalAmount": 2}; without extra
    // fields the comma is left out, as JSON allows none before the closing brace.
    file << R"({"objects": [{"name": "Task)" << id << R"(", "components": [{"class": "TaskItem", "fields": {"ID": )"
         << id << (fields.empty() ? "" : ", ") << fields << "}}]}]}";
    taskIds.push_back(id);
  }

  // Creates the scene's objects and runs their creation and start steps.
  void StartScene(bool resetOnStart = false, bool assignOnStart = false) {
    taskContent = std::make_unique<engine::ContentLibrary>(root);
    taskContent->Install(world);
    // Fields are set while the batch is open, so the manager has its task list, panel and flags
    // before the first frame runs.
    world.BeginCreationBatch();
    engine::SceneObject& services = world.CreateObject("Services");
    analytics = services.AddComponent<AnalyticManager>();
    achievements = services.AddComponent<AchievementsController>();
    services.AddComponent<GameData>();
    economy = services.AddComponent<AdvancedGameManager>();
    engine::SceneObject& sounds = world.CreateObject("Audio");
    sound = sounds.AddComponent<engine::AudioSource>();
    audioManager = sounds.AddComponent<AudioManager>();
    audioManager->audioSource = sound;
    const engine::AudioClipRef clip(std::shared_ptr<const engine::AudioClip>(
        std::make_shared<engine::AudioClip>("objective", 48000, 1, std::vector<float>(48000 * 3, 0.5f))));
    audioManager->audioClip_ObjectiveAssigned = clip;
    audioManager->audioClip_ObjectiveCompleted = clip;
    panel = &world.CreateObject("Panel_Task");
    BeforeManager();
    manager = world.CreateObject("TaskManager").AddComponent<TaskManager>();
    for (int id : taskIds) manager->Tasks.push_back({"Tasks/Test/" + std::to_string(id)});
    manager->TaskTemplate = {"TaskEntry"};
    manager->Panel_Task = panel;
    manager->Sprite_Tick = "tick";
    manager->ResetOnStart = resetOnStart;
    manager->AssignTheTaskOnStart = assignOnStart;
    AfterManager();
    world.EndCreationBatch();
    Frames(1);
  }
  virtual void BeforeManager() {}
  virtual void AfterManager() {}

  TaskItemUI* Entry(int id) const {
    for (const auto& entry : manager->TaskUIs)
      if (entry && entry->ID == id) return entry.Get();
    return nullptr;
  }
  std::string Counter(int id) const {
    TaskItemUI* entry = Entry(id);
    // A missing entry gives a text that equals no number, so the expectation fails instead of
    // reading through null.
    return entry && entry->Counter_Text ? entry->Counter_Text->text : "(no entry)";
  }
  bool CounterShown(int id) const {
    TaskItemUI* entry = Entry(id);
    return entry && entry->Counter_Image && entry->Counter_Image->Object().ActiveSelf();
  }
  int Sent(const std::string& event) const {
    int count = 0;
    for (const std::string& sent : analytics->SentEvents()) count += sent == event;
    return count;
  }
  // Assigns the task and lets the assignment's second pass.
  void Assign(int id) {
    // The extra 0.05 s carries the clock past the delay, so the new entry can be checked right
    // after this call.
    manager->AssignTask(id);
    Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  }

  std::filesystem::path root;
  std::vector<int> taskIds;
  std::unique_ptr<engine::ContentLibrary> taskContent;
  AnalyticManager* analytics = nullptr;
  AchievementsController* achievements = nullptr;
  AdvancedGameManager* economy = nullptr;
  engine::AudioSource* sound = nullptr;
  AudioManager* audioManager = nullptr;
  engine::SceneObject* panel = nullptr;
  TaskManager* manager = nullptr;
};
