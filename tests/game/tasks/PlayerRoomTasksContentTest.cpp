// The player's room's chain of tasks as content builds it: each step reported by
// the room's own things, what the hallway's step changes, and a restart in the
// middle that brings back the panel and the room without a sound or a line.
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/hud/TargetPointer.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/speech/SpeechManager.h"
#include "game/tasks/InterestPoint.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTriggerArea.h"
#include "tests/game/GameFixture.h"

namespace {

// The ids in the order of the chain. They are also part of the stored keys, such as Task41 and
// TaskAssigned41, so they must match the ids in the task files.
constexpr int NOTE = 41, KEY = 42, HALLWAY = 43, BATTERIES = 44, MONEY = 45, PHONE = 46;
// From a report that completes a task to the next task's entry: tick, reward, request, assignment.
constexpr double NEXT_ENTRY = 4.05;

class PlayerRoomTasksContent : public GameFixture {
 protected:
  // The room's sounds are heard, so that a restart can be checked for silence.
  PlayerRoomTasksContent() { engine::AudioClipLibrary::Main().SetFolder(content.Root() / "audio"); }
  // The clip library outlives the fixture, so its folder is cleared for tests that expect no
  // sound.
  ~PlayerRoomTasksContent() override { engine::AudioClipLibrary::Main().SetFolder({}); }

  // Loads the room's scene and runs a frame before it takes the manager, which the scene itself
  // creates. Stored progress has to be written before this call, because the tasks are restored
  // from it during the load. The helpers that use tasks work only after it.
  void LoadRoom() {
    ASSERT_TRUE(world.Scenes().LoadNow(2));
    Frames(1);
    tasks = TaskManager::Instance.Get();
    ASSERT_NE(tasks, nullptr);
  }
  // A restart with these tasks done and `assigned` still open on the panel.
  void StoreProgress(std::initializer_list<int> done, int assigned) {
    // A finished task has both keys, done and assigned, while the open one gets the second key
    // alone. Passing the same id as done and as assigned leaves no task open, as after a completed
    // note whose successor has not been given yet.
    for (int id : done) {
      Store().SetInt("Task" + std::to_string(id), 1);
      Store().SetInt("TaskAssigned" + std::to_string(id), 1);
    }
    Store().SetInt("TaskAssigned" + std::to_string(assigned), 1);
  }

  std::string Shown() const {
    return tasks->TaskUIs.empty() || !tasks->TaskUIs.back() ? "" : tasks->TaskUIs.back()->Description->text;
  }
  // Gives null both for a path that is not found and for an object without an item. The search
  // skips inactive objects, so a hidden item counts as not found.
  ItemScript* Item(const char* path) const {
    engine::SceneObject* object = world.Find(path);
    return object ? object->GetComponent<ItemScript>() : nullptr;
  }
  // Fires the item's own event directly, with no player in reach and no look at whether the item
  // is enabled. Tests that care about that check Enabled themselves.
  void Use(const char* path) {
    ItemScript* item = Item(path);
    ASSERT_NE(item, nullptr) << path;
    item->eventToInvokeWhenInteract.Invoke();
  }
  // Active or not (the world's own search sees active objects only); the room is the root.
  bool Active(const std::string& path) const {
    // Strips the root's name and searches from its transform, which also finds inactive children:
    // "Room/Cabinet/KeySpot" becomes "Cabinet/KeySpot".
    engine::Transform* found = world.Find("Room")->GetTransform().Find(path.substr(path.find('/') + 1));
    // An EXPECT rather than an ASSERT, since ASSERT cannot be used in a function that returns a
    // value. The null check in the return covers a missing object.
    EXPECT_NE(found, nullptr) << path;
    return found && found->Object().ActiveInHierarchy();
  }
  // True as soon as one door is locked, so a false result proves that both are open, while a true
  // one does not tell which is locked.
  bool DoorsLocked() const {
    return world.Find("Room/DoorLeft")->GetComponent<DoorScript>()->isLocked ||
           world.Find("Room/DoorRight")->GetComponent<DoorScript>()->isLocked;
  }
  // Calls the area's trigger handler with the player's body and does not move the player, who
  // stays where the scene has put him.
  void EnterHallway() {
    auto* body = world.Find("Player")->GetComponent<engine::CharacterController>();
    world.Find("Room/HallwayArea")->GetComponent<TaskTriggerArea>()->OnTriggerEnter(*body);
  }
  // Both batteries go into the player's inventory first, and the charger then takes what it needs
  // from there. The frame in between lets the collection take effect before the hand-over.
  void ChargeBothBatteries() {
    Inventory* pocket = world.Find("Player")->GetComponent<Inventory>();
    for (const char* battery : {"Room/Battery", "Room/BatteryBlue"})
      pocket->CollectItem(world.Find(battery)->GetComponent<InventoryObject>(), true, true);
    Frames(1);
    world.Find("Room/Charger")->GetComponent<Inventory>()->TakeNeededItems(pocket);
  }
  // Adds the voices of the sound effects' source and of the speech source, so zero means that
  // neither a task sound nor a spoken line is playing.
  int SoundsPlaying() const {
    return AudioManager::Instance->audioSource->VoicesPlaying() +
           world.Find("SpeechManager")->GetComponent<engine::AudioSource>()->VoicesPlaying();
  }

  TaskManager* tasks = nullptr;
};

}  // namespace

TEST_F(PlayerRoomTasksContent, TheRoomsOwnThingsLeadFromTheNoteThroughTheHallwayToThePhone) {
  LoadRoom();
  // The first task is given after a second's wait, as there is no stored progress.
  Seconds(1.05);
  EXPECT_EQ(tasks->AssignedTaskId, NOTE);
  EXPECT_EQ(Shown(), "Read the note on the table");
  EXPECT_GT(SoundsPlaying(), 0) << "a new task is heard, and its line spoken";
  EXPECT_TRUE(SpeechManager::Instance->speechPanel->ActiveSelf());
  EXPECT_FALSE(Item("Room/Desk/Smartphone")->Enabled()) << "the phone waits for the end of the chain";

  Use("Room/Note");
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(tasks->AssignedTaskId, KEY);
  EXPECT_EQ(Shown(), "Take the hallway key from the cabinet");
  EXPECT_EQ(TargetPointer::Instance->PointedTarget.Get(), world.Find("Room/Cabinet"));

  // The key is the current task here, so this entry into the hallway must not count. The same call
  // is made again below, when the hallway has become the task.
  EnterHallway();
  EXPECT_FALSE(tasks->IsTaskDone(HALLWAY)) << "the hallway counts only once it is the task";
  Use("Room/Cabinet/KeySpot/DoorKey");
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(tasks->AssignedTaskId, HALLWAY);
  // The hallway's points stay hidden even while the hallway is the task; reaching it is what shows
  // them.
  EXPECT_FALSE(Active("Room/HallwayPoints"));

  EnterHallway();
  EXPECT_TRUE(tasks->IsTaskDone(HALLWAY));
  // These changes are checked before any time passes, so they must come with the completion itself
  // and not with the next task's entry.
  EXPECT_TRUE(Active("Room/HallwayPoints/CoatHooks") && Active("Room/HallwayPoints/ShoeRack"));
  EXPECT_FALSE(Active("Room/Cabinet/KeySpot"));
  EXPECT_FALSE(DoorsLocked());
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(Shown(), "Put both batteries on the charger");

  ChargeBothBatteries();
  EXPECT_TRUE(tasks->IsTaskDone(BATTERIES));
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(Shown(), "Find your pocket money in the desk drawer");
  // Charging the batteries does not release the phone yet. It becomes usable once the money is
  // found and the phone's own task is given.
  EXPECT_FALSE(Item("Room/Desk/Smartphone")->Enabled()) << "still charging";

  Use("Room/Desk/Drawer/BagSpot/MoneyBag");
  EXPECT_TRUE(tasks->IsTaskDone(MONEY));
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(Shown(), "Play a game on your phone");
  EXPECT_TRUE(Item("Room/Desk/Smartphone")->Enabled());

  Use("Room/Desk/Smartphone");
  EXPECT_TRUE(tasks->IsTaskDone(PHONE));
  // The phone's use leads on to the next scene, which gets two frames to become the active one.
  Frames(2);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 3);
  EXPECT_EQ(Store().GetInt("player_passed_player_room"), 1);
}

TEST_F(PlayerRoomTasksContent, ARestartAfterTheHallwayBringsBackThePanelAndTheRoomQuietly) {
  // The battery task is open and the three before it are done, so the load has to rebuild both the
  // panel entry and what the hallway's step changed.
  StoreProgress({NOTE, KEY, HALLWAY}, BATTERIES);
  LoadRoom();
  ASSERT_EQ(tasks->TaskUIs.size(), 1u) << "shown at once, without the second's wait";
  EXPECT_EQ(tasks->TaskUIs[0]->ID, BATTERIES);
  EXPECT_EQ(Shown(), "Put both batteries on the charger");
  EXPECT_EQ(TargetPointer::Instance->PointedTarget.Get(), world.Find("Room/Charger"));
  // The constructor has given the library the real clips, so a zero here means that nothing was
  // started, not that there was nothing to play.
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_FALSE(SpeechManager::Instance->speechPanel->ActiveSelf()) << "no line is spoken again";

  // The hallway's step is applied again: its points are there, the key is used up and
  // the doors open without it.
  EXPECT_TRUE(Active("Room/HallwayPoints/CoatHooks") && Active("Room/HallwayPoints/ShoeRack"));
  EXPECT_FALSE(Active("Room/Cabinet/KeySpot"));
  EXPECT_FALSE(DoorsLocked());
  EXPECT_FALSE(Item("Room/Desk/Smartphone")->Enabled());
  EXPECT_TRUE(Active("Room/Desk/Drawer/BagSpot/MoneyBag")) << "the pocket money still waits";
  // Two seconds exceed the one-second wait of a fresh start, so a first task given by mistake
  // would show up as a second entry.
  Seconds(2);
  EXPECT_EQ(tasks->TaskUIs.size(), 1u) << "nothing else is assigned on top";
}

TEST_F(PlayerRoomTasksContent, AKeyTakenBeforeItsTaskIsGivenStillCounts) {
  LoadRoom();
  Seconds(1.05);
  world.Destroy(world.Find("Room/Cabinet/KeySpot/DoorKey"));  // as taking it does, while the note is the task
  Use("Room/Note");
  // After this wait the key's task is given and found to be complete already, since the key is
  // gone. Nothing reports it, and a second wait of the same length leads on to the hallway.
  Seconds(NEXT_ENTRY);
  EXPECT_TRUE(tasks->IsTaskDone(KEY));
  Seconds(NEXT_ENTRY);
  EXPECT_EQ(tasks->AssignedTaskId, HALLWAY);
}

TEST_F(PlayerRoomTasksContent, APlayerAlreadyInTheHallwayWhenItsTaskIsGivenHasReachedIt) {
  StoreProgress({NOTE}, KEY);
  LoadRoom();
  // The player is only placed there and the test does not call EnterHallway, so the task must be
  // completed by where the player stands when it is given.
  world.Find("Player")->GetTransform().SetPosition({0, 0.08f, -3.75f});  // ran in with the key just taken
  Use("Room/Cabinet/KeySpot/DoorKey");
  Seconds(NEXT_ENTRY);
  EXPECT_TRUE(tasks->IsTaskDone(HALLWAY));
  EXPECT_TRUE(Active("Room/HallwayPoints/CoatHooks"));
}

TEST_F(PlayerRoomTasksContent, ALoadBetweenOneTaskAndTheNextGivesTheNext) {
  // The note is both done and assigned and no later task has been given, so the panel starts empty
  // and the key's task follows after the usual second.
  StoreProgress({NOTE}, NOTE);
  LoadRoom();
  EXPECT_TRUE(tasks->TaskUIs.empty());
  Seconds(1.05);
  EXPECT_EQ(Shown(), "Take the hallway key from the cabinet");
}

TEST_F(PlayerRoomTasksContent, ARestartBeforeTheHallwayLeavesTheKeyAndTheLockedDoor) {
  // The key's task is done but the hallway's is not. The effects of the hallway's step must
  // therefore be absent: the key is back, a door is locked and the points are hidden.
  StoreProgress({NOTE, KEY}, HALLWAY);
  LoadRoom();
  EXPECT_TRUE(Active("Room/Cabinet/KeySpot/DoorKey")) << "the key in the hand is not kept: it waits again";
  EXPECT_TRUE(DoorsLocked());
  EXPECT_FALSE(Active("Room/HallwayPoints"));
}

TEST_F(PlayerRoomTasksContent, ARestartAtThePhoneHandsThePhoneOverAtOnceAndTheMoneyIsNotTakenTwice) {
  // Each finished step has to be applied on load, here the money's, which removes the bag, and the
  // open phone task, which enables the phone without a wait.
  StoreProgress({NOTE, KEY, HALLWAY, BATTERIES, MONEY}, PHONE);
  LoadRoom();
  EXPECT_TRUE(Item("Room/Desk/Smartphone")->Enabled());
  EXPECT_EQ(Shown(), "Play a game on your phone");
  EXPECT_FALSE(Active("Room/Desk/Drawer/BagSpot")) << "the pocket money is not there to take twice";
}

TEST_F(PlayerRoomTasksContent, FiveOrMorePointsOfInterestCountForTheRoomAndEveryLineHasItsTextAndVoice) {
  StoreProgress({NOTE, KEY, HALLWAY}, BATTERIES);  // the hallway's points are shown too
  LoadRoom();
  std::vector<SpeechInfo> lines;
  int roomPoints = 0;
  for (InterestPoint* point : world.FindAll<InterestPoint>()) {
    // The comparison adds 1 for a point of the player's room and 0 for another. The achievement
    // for exploring home needs five inspections, so five points let a player reach it without
    // repeating one.
    roomPoints += point->locationName == "player_room";
    EXPECT_FALSE(point->_speechInfo.empty()) << point->Name();
    lines.insert(lines.end(), point->_speechInfo.begin(), point->_speechInfo.end());
  }
  EXPECT_GE(roomPoints, 5);
  // The tasks' opening lines join those of the points, so that one loop checks speaker, text and
  // voice for both kinds in each language.
  for (const auto& task : tasks->LoadedTasks()) lines.push_back(task->StartSpeech);
  engine::Localization& localization = engine::Localization::Instance();
  for (const char* language : {"en", "ru"}) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const auto& task : tasks->LoadedTasks()) EXPECT_TRUE(localization.HasText(task->Description)) << task->ID;
    for (const SpeechInfo& line : lines) {
      SCOPED_TRACE(std::string(language) + " " + line.SpeechText);
      EXPECT_EQ(line.SpeakerName, "Me");
      EXPECT_TRUE(localization.HasText(line.SpeechText));
      EXPECT_EQ(localization.VoiceClip(line.voiceName), line.voiceName + "_" + language);
    }
  }
  // Puts the shared localization back to English for later tests.
  localization.SetCurrentLanguage("en");
}

TEST_F(PlayerRoomTasksContent, PostersFindTheWallsAndPiecesFindFreeFloor) {
  LoadRoom();
  int walls = 0, shops = 0;
  // Both kinds are found by their collider's tag. Walls must be solid for a poster to rest on,
  // while floor spots must be triggers, so that they mark a place without blocking the way.
  for (engine::Collider* collider : world.FindAll<engine::Collider>()) {
    const engine::SceneObject& object = collider->Object();
    if (object.CompareTag("Wall")) {
      ++walls;
      EXPECT_FALSE(collider->isTrigger) << object.Name() << ": a poster rests on it";
    }
    if (object.CompareTag("Shop")) {
      ++shops;
      EXPECT_TRUE(collider->isTrigger) << object.Name() << ": one walks through it";
      EXPECT_LT(object.GetTransform().Position().y, 0.5f) << object.Name() << ": on the floor";
    }
  }
  EXPECT_EQ(walls, 5) << "the room's four sides, the door wall in two";
  // At least one floor spot is required, since the checks in the loop would also pass in a room
  // that has none.
  EXPECT_GE(shops, 1);
}
