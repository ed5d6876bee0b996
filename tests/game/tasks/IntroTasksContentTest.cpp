/*
 * Loads the prologue's task files into a task manager and plays them through by reporting each
 * task's name, as the game's objects would. Completing one task leads to the next after a fixed
 * wait, so the tests step time between a report and the check of the panel. Another test looks up
 * the tasks' phrases and voices in both languages. The last one names the task files in scene text
 * and checks that a wrong path makes the load fail.
 */
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/GameFixture.h"

namespace {

const std::vector<engine::TemplateRef> INTRO_TASKS{
    {"Tasks/Intro/intro_go_home"}, {"Tasks/Intro/intro_find_key"}, {"Tasks/Intro/intro_go_home_with_key"}};

// The prologue's three task files, as its scene will hold them.
class IntroTasksContentTest : public GameFixture {
 protected:
  IntroTasksContentTest() {
    world.BeginCreationBatch();
    engine::SceneObject& panel = world.CreateObject("Panel_Task");
    manager = world.CreateObject("TaskManager").AddComponent<TaskManager>();
    // The manager's fields are filled in while the batch is open, so its creation steps find the
    // tasks, the entry template and the panel in place.
    manager->Tasks = INTRO_TASKS;
    manager->TaskTemplate = {"TaskEntry"};
    manager->Panel_Task = &panel;
    manager->Sprite_Tick = "checkmark";
    world.EndCreationBatch();
    Frames(1);
  }

  // The text of the newest entry, or an empty string when the list is empty or its last entry is
  // null. A comparison with a task's text therefore fails cleanly instead of crashing.
  std::string Shown() const {
    return manager->TaskUIs.empty() || !manager->TaskUIs.back() ? "" : manager->TaskUIs.back()->Description->text;
  }

  TaskManager* manager = nullptr;
};

}  // namespace

TEST_F(IntroTasksContentTest, TheChainLeadsFromGoingHomeToTheKeyAndBackHome) {
  ASSERT_EQ(manager->LoadedTasks().size(), 3u);
  // The first task appears after a second's wait; the extra 0.05 s puts the check just past it.
  Seconds(1.05);
  EXPECT_EQ(Shown(), "Go home");
  EXPECT_EQ(manager->TaskUIs.back()->Image->sprite, "task_home");
  EXPECT_TRUE(manager->CheckTaskByName("intro_home_reached"));
  // The time from a report to the next task's entry, again with 0.05 s to spare. A report made
  // earlier would meet a task that is not yet assigned.
  Seconds(4.05);
  EXPECT_EQ(manager->AssignedTaskId, 2);
  EXPECT_EQ(Shown(), "Find your keys");
  EXPECT_TRUE(manager->CheckTaskByName("IntroKey"));
  Seconds(4.05);
  EXPECT_EQ(manager->AssignedTaskId, 3);
  EXPECT_TRUE(manager->CheckTaskByName("intro_home_with_key"));
  Seconds(4.05);
  EXPECT_TRUE(manager->TaskUIs.empty()) << "the last task leads nowhere within the prologue";
}

TEST_F(IntroTasksContentTest, EveryPhraseOfTheTasksHasItsTextInBothLanguagesAndEachLineAVoice) {
  engine::Localization& localization = engine::Localization::Instance();
  for (const char* language : {"en", "ru"}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const auto& task : manager->LoadedTasks()) {
      SCOPED_TRACE(std::string(language) + " task " + std::to_string(task->ID));
      EXPECT_TRUE(localization.HasText(task->Description));
      EXPECT_TRUE(localization.HasText(task->StartSpeech.SpeechText));
      EXPECT_LT(localization.Text(task->StartSpeech.SpeechText).size(), 140u);  // UTF-8: 70 letters in Russian
      // The clip is named after the voice phrase plus the language, so a voice phrase "x" must
      // give "x_en" and "x_ru".
      EXPECT_EQ(localization.VoiceClip(task->StartSpeech.voiceName), task->StartSpeech.voiceName + "_" + language);
    }
  }
  // The localization is a single shared object, so English is restored for the tests that follow.
  localization.SetCurrentLanguage("en");
}

// Uses the plain fixture because the scene text brings its own task manager and panel.
class TaskSceneTextTest : public GameFixture {};

TEST_F(TaskSceneTextTest, ASceneNamesItsTaskFilesAndARefusedPathNamesTheField) {
  const std::string scene = R"({"objects": [
    {"name": "Panel_Task"},
    {"name": "Tasks", "components": [{"class": "TaskManager", "fields": {
      "Tasks": ["Tasks/Intro/intro_go_home", "Tasks/Intro/intro_find_key"],
      "TaskTemplate": "TaskEntry", "Panel_Task": "Panel_Task", "Sprite_Tick": "checkmark"}}]}]})";
  ASSERT_TRUE(content.LoadSceneText(world, scene, "tasks.json"));
  Frames(1);
  ASSERT_NE(TaskManager::Instance.Get(), nullptr);
  EXPECT_EQ(TaskManager::Instance->LoadedTasks().size(), 2u);

  engine::LogCapture log;
  std::string broken = scene;
  // The 14 is the length of "intro_find_key", so exactly that name is replaced and the rest of the
  // path and the JSON stay valid.
  broken.replace(broken.find("intro_find_key"), 14, "no_such_task");
  EXPECT_FALSE(content.LoadSceneText(world, broken, "broken.json"));
  EXPECT_TRUE(log.Contains("broken.json"));
  EXPECT_TRUE(log.Contains("Tasks"));
}
