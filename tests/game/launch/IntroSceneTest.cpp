// The prologue's street as content builds it, and IntroGameManager starting its
// chain of tasks from whatever the store holds.
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/hud/TargetPointer.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/speech/SpeechManager.h"
#include "game/tasks/InterestPoint.h"
#include "game/tasks/TaskHomeAreaFoundedScript.h"
#include "game/tasks/TaskKeyFoundedScript.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTriggerArea.h"
#include "game/tasks/TaskTriggerManager.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr int INTRO_SCENE = 1;

// Tests load the street themselves instead of in SetUp, because the intro reads the store when the
// scene starts and most of what is tested depends on what was stored before. After a load, time
// has to pass for the chain to move: the first task comes about a second in, later ones a few
// seconds after the one before. Results are read from the task manager, its HUD entries and the
// store.
class IntroScene : public GameFixture {
 protected:
  void Load() {
    ASSERT_TRUE(world.Scenes().LoadNow(INTRO_SCENE));
    Frames(1);
    // Taken again on each load, since a test may load the scene several times and the manager of
    // an earlier load is gone with its scene.
    tasks = TaskManager::Instance.Get();
    ASSERT_NE(tasks, nullptr);
  }

  std::string Shown() const {
    // The newest entry is the last one. An empty list or an entry already destroyed reads as "",
    // which the tests use for no task shown.
    return tasks->TaskUIs.empty() || !tasks->TaskUIs.back() ? "" : tasks->TaskUIs.back()->Description->text;
  }

  TaskManager* tasks = nullptr;
};

}  // namespace

TEST_F(IntroScene, LoadsWithoutAComplaintAndSendsThePlayerHomeWithTheMarkerOnTheDoor) {
  {
    // The inner block ends the capture with the load, so that messages from the second that
    // follows are not judged.
    engine::LogCapture log;
    Load();
    // Sounds and voices are build output the fixture does not have: only the load counts.
    for (const engine::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
  }
  TargetPointer* pointer = world.Find("Player/Camera")->GetComponent<TargetPointer>();
  ASSERT_NE(pointer, nullptr);
  EXPECT_FALSE(pointer->Enabled()) << "no target yet";
  ASSERT_NE(SpeechManager::Instance.Get(), nullptr);
  // The first task is given about one second after the start; until then there is no target and
  // the pointer stays off.
  Seconds(1.05);
  EXPECT_EQ(tasks->AssignedTaskId, 1);
  EXPECT_EQ(Shown(), "Go home");
  EXPECT_TRUE(pointer->Enabled());
  EXPECT_EQ(pointer->PointedTarget.Get(), world.Find("HomeDoor"));
  EXPECT_TRUE(world.Find("HUD/SpeechPanel")->ActiveSelf()) << "the start line is spoken";
  EXPECT_EQ(world.Find("HUD/ChapterTitle")->GetComponent<engine::Text>()->GetText(), "Prologue");
}

TEST_F(IntroScene, WithoutATaskManagerTheStreetStartsAndSaysWhyNoTaskIsGiven) {
  engine::LogCapture log;
  ASSERT_TRUE(content.LoadSceneText(world, R"({"objects": [
    {"name": "Title", "components": [{"class": "Text"}]},
    {"name": "Intro", "components": [{"class": "IntroGameManager", "fields": {"chapterName": "Title"}}]}]})",
                                    "intro.json"));
  Frames(2);
  EXPECT_TRUE(log.Contains("IntroGameManager on 'Intro': no TaskManager in the scene")) << log.Entries().size();
  EXPECT_EQ(world.Find("Title")->GetComponent<engine::Text>()->GetText(), "Prologue") << "the title still shows";
}

TEST_F(IntroScene, ThePorchShowsTheKeyThatOpensTheFrontDoorAndTheHallwayLeadsHome) {
  Load();
  auto* porch = world.Find("Street/HomePorchArea")->GetComponent<TaskTriggerArea>();
  auto* hallway = world.Find("Street/HallwayArea")->GetComponent<TaskTriggerArea>();
  ASSERT_TRUE(porch && hallway);
  EXPECT_EQ(porch->_taskId, 1);
  // The objective name is written both on the area and on the task. If the two differed, walking
  // in would complete nothing.
  EXPECT_EQ(porch->_objectiveName, tasks->GetTaskById(1)->ObjectiveName);
  EXPECT_EQ(hallway->_taskId, 3);
  EXPECT_EQ(hallway->_objectiveName, tasks->GetTaskById(3)->ObjectiveName);
  EXPECT_NE(dynamic_cast<TaskKeyFoundedScript*>(hallway->_taskScript.Get()), nullptr);
  auto* reveal = dynamic_cast<TaskHomeAreaFoundedScript*>(porch->_taskScript.Get());
  ASSERT_NE(reveal, nullptr);

  auto* order = world.FindFirst<TaskTriggerManager>();
  // Two areas for three tasks: 1 and 3 are finished by arriving somewhere, while 2 is finished by
  // picking up the key.
  ASSERT_EQ(order->taskTriggerOrderedList.size(), 2u);
  EXPECT_EQ(order->taskTriggerOrderedList[0].Get(), porch);
  EXPECT_EQ(order->taskTriggerOrderedList[1].Get(), hallway);

  engine::SceneObject* key = reveal->key.Get();
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->ActiveSelf()) << "hidden until the player gets home";
  // The item's name is what links the key to task 2, so it has to equal that task's objective.
  EXPECT_EQ(key->GetComponent<ItemScript>()->Name, tasks->GetTaskById(2)->ObjectiveName);
  auto* door = world.Find("HomeDoor")->GetComponent<DoorScript>();
  ASSERT_NE(door, nullptr);
  EXPECT_TRUE(door->isLocked);
  EXPECT_EQ(key->GetComponent<KeyScript>()->KeyID, door->KeyID_ToOpen);
}

// A look all round from anywhere in the street, at every height one can reach by
// jumping off something, always meets a wall: there is no gap to leave by.
TEST_F(IntroScene, TheStreetIsClosedAllRoundForSomeoneWalkingAndJumping) {
  Load();
  Frames(1);
  // Five places across, 15 along, 4 heights and 120 directions make 36,000 rays. Steps of 3
  // degrees lie about 1.6 m apart at 30 m, and the rays from neighbouring places cross the spaces
  // between.
  for (float x : {-6.5f, -1.0f, 0.0f, 1.0f, 6.5f})
    for (float z = -28; z <= 28; z += 4)
      for (float y : {0.3f, 1.0f, 2.0f, 3.0f})
        for (int degrees = 0; degrees < 360; degrees += 3) {
          const float radians = static_cast<float>(degrees) * 3.14159265f / 180;
          // 0 degrees looks along +z and 90 along +x, with y at 0 so that each ray stays level at
          // its height. Triggers are ignored below because a task area would otherwise pass for a
          // wall.
          const engine::Vector3 origin{x, y, z}, direction{std::sin(radians), 0, std::cos(radians)};
          ASSERT_TRUE(
              engine::Physics::Raycast(origin, direction, 60, engine::ALL_LAYERS, engine::QueryTriggers::Ignore))
              << "a way out from (" << x << ", " << y << ", " << z << ") at " << degrees << " degrees";
        }
}

TEST_F(IntroScene, EveryInterestPointHasLinesInBothLanguagesWithTheirVoices) {
  Load();
  const std::vector<InterestPoint*> points = world.FindAll<InterestPoint>();
  // Guards the loops below, which would pass without checking anything if no point were found.
  EXPECT_GE(points.size(), 3u);
  engine::Localization& localization = engine::Localization::Instance();
  for (const char* language : {"en", "ru"}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (InterestPoint* point : points) {
      SCOPED_TRACE(std::string(language) + " " + point->Object().Name());
      ASSERT_FALSE(point->_speechInfo.empty());
      EXPECT_NE(point->Object().GetComponent<ItemScript>(), nullptr) << "the aim finds it";
      for (const SpeechInfo& line : point->_speechInfo) {
        EXPECT_TRUE(localization.HasText(line.SpeechText));
        // The clip's name is the line's voice name with the language added, so one line needs an
        // _en and a _ru recording.
        EXPECT_EQ(localization.VoiceClip(line.voiceName), line.voiceName + "_" + language);
      }
    }
  }
  // The localization is a single shared instance that outlives this test, so English is put back
  // for the tests after it.
  localization.SetCurrentLanguage("en");
}

TEST_F(IntroScene, InspectingAPointSpeaksItsLineAndHidesItsMarkForGood) {
  Load();
  engine::SceneObject* poster = world.Find("Street/IntroLostCatPoster");
  ASSERT_NE(poster, nullptr);
  // Lets the first task and its spoken start line come first, so that the poster is inspected in
  // ordinary play.
  Seconds(1.05);
  poster->GetComponent<ItemScript>()->Interact();
  Frames(1);
  EXPECT_FALSE(world.Find("Street/IntroLostCatPoster/Mark") != nullptr) << "the mark hides";
  // The flag is stored under the object's name. Renaming the poster in the content would lose it
  // and bring the mark back for a player who has already looked.
  EXPECT_EQ(Store().GetInt("InterestPoint_IntroLostCatPoster"), 1);
  Seconds(3);
  EXPECT_NE(world.Find("HUD/SpeechPanel/Me")->GetComponent<engine::Text>()->GetText().find("Biscuit"),
            std::string::npos);
}

// The chain picks up where the store left it: a restart in the seconds between one
// task's end and the next one's start still gives the next task.
TEST_F(IntroScene, StartsTheFirstTaskNotYetDoneWhateverTheStoreHolds) {
  struct Case {
    std::vector<const char*> stored;
    int assigned;       // -1: none
    const char* shown;  // "" for none
  };
  // TaskN means done and TaskAssignedN means given. The first task without TaskN is started,
  // whether or not it was given before: with Task1 and TaskAssigned1 stored, 2 is next, and adding
  // TaskAssigned2 still gives 2. With all three done there is none.
  const std::vector<Case> cases = {
      {{}, 1, "Go home"},
      {{"TaskAssigned1"}, 1, "Go home"},
      {{"Task1", "TaskAssigned1"}, 2, "Find your keys"},
      {{"Task1", "TaskAssigned1", "TaskAssigned2"}, 2, "Find your keys"},
      {{"Task1", "Task2", "TaskAssigned1", "TaskAssigned2"}, 3, "Go home with the key"},
      {{"Task1", "Task2", "Task3", "TaskAssigned1", "TaskAssigned2", "TaskAssigned3"}, -1, ""},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const char* key : c.stored) label += std::string(key) + " ";
    SCOPED_TRACE(label);
    // Cleared and filled before the load, because the scene reads the store as it starts; keys
    // from the previous row would otherwise skip tasks.
    Store().DeleteAll();
    for (const char* key : c.stored) Store().SetInt(key, 1);
    Load();
    Seconds(1.05);
    EXPECT_EQ(tasks->AssignedTaskId, c.assigned);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(tasks->TaskUIs.size(), c.assigned == -1 ? 0u : 1u) << "one entry, not a second copy";
    // The porch that reveals the key is not entered in this test, so a restart from task 2 on has
    // to bring it out by itself.
    if (c.assigned >= 2) {
      EXPECT_TRUE(world.Find("Street/IntroKey")) << "the key is back on the box";
    }
  }
}

TEST_F(IntroScene, AKeyTakenBeforeTheTaskToFindItCountsAsFoundOnceTheTaskIsGiven) {
  Load();
  Seconds(1.05);
  // Finishes task 1 by its objective and then runs the porch's script by hand, which reveals the
  // key without walking the player there.
  ASSERT_TRUE(tasks->CheckTaskByName("intro_home_reached"));
  world.Find("Street/HomePorchArea")->GetComponent<TaskTriggerArea>()->_taskScript->StartScript();
  engine::SceneObject* key = world.Find("Street/IntroKey");
  ASSERT_NE(key, nullptr);
  key->GetComponent<ItemScript>()->Interact();
  Frames(1);
  EXPECT_FALSE(world.Find("Street/IntroKey")) << "taken";
  EXPECT_FALSE(tasks->IsTaskDone(2)) << "not yet given";
  // Covers the pause before task 2 is given. The key is already taken, so no pick-up can follow:
  // the task has to notice that itself and finish at once. The next wait covers the same pause
  // before task 3.
  Seconds(4.1);
  EXPECT_TRUE(tasks->IsTaskDone(2));
  Seconds(4.1);
  EXPECT_EQ(tasks->AssignedTaskId, 3);
  EXPECT_EQ(Shown(), "Go home with the key");
}

TEST_F(IntroScene, APlayerAlreadyInTheHallwayWhenTheLastTaskIsGivenGoesHomeAtOnce) {
  struct Case {
    engine::Vector3 standing;
    bool home;
  };
  // The porch row is the control: the same store and the same wait, but standing outside the
  // hallway must not finish the task.
  for (const Case& c : {Case{{-10.6f, 0.2f, -4.0f}, true}, Case{{-5.5f, 0.2f, -2.0f}, false}}) {
    SCOPED_TRACE(c.home ? "in the hallway" : "on the porch");
    Store().DeleteAll();
    for (const char* key : {"Task1", "Task2", "TaskAssigned1", "TaskAssigned2"}) Store().SetInt(key, 1);
    Load();
    world.Find("Player")->GetTransform().SetPosition(c.standing);
    // Lets the area notice the player while task 3 is not yet given. Entering must count for
    // nothing at this point, and since there is no second entry, the task has to find the player
    // already inside when it starts.
    Frames(3);
    EXPECT_EQ(Store().GetInt("Task3"), 0) << "not yet given";
    Seconds(1.1);
    EXPECT_EQ(Store().GetInt("Task3"), c.home ? 1 : 0);
    // Finishing the last task also marks the whole intro as passed, so both values change
    // together.
    EXPECT_EQ(Store().GetInt("player_passed_intro"), c.home ? 1 : 0);
  }
}
