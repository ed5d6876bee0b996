// The hint offer over a task chain built in code: its button follows the assigned
// task, the paid hint points at the item the current task needs, and picking up
// an item of that name takes the arrow and the marker away.
#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardHintManager.h"
#include "game/core/Constants.h"
#include "game/core/GameActions.h"
#include "game/core/GameData.h"
#include "game/hud/MarkerUIFollow.h"
#include "game/hud/OffScreenIndicator.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// Tasks 1, 2 and 3 of the intro; the hint is offered during task 2 (find the key).
// Items, in the hint's list: a key already gone, the battery (task 3), the key (task 2).
class RewardHintTest : public GameFixture {
 protected:
  RewardHintTest() {
    Input::Reset();
    world.AddSystem(&input);
    world.AddSystem(&keys);
    world.BeginCreationBatch();
    world.CreateObject("GameData").AddComponent<GameData>();
    inventory = world.CreateObject("Player").AddComponent<Inventory>();
    tasks = world.CreateObject("TaskManager").AddComponent<TaskManager>();
    tasks->Tasks = {{"Tasks/Intro/intro_go_home"},
                    {"Tasks/Intro/intro_find_key"},
                    {"Tasks/Intro/intro_go_home_with_key"},
                    {"Tasks/RiloRoom/night_batteries"}};
    tasks->AssignTheTaskOnStart = false;
    SceneObject* markers = world.Instantiate(TemplateRef{"Markers/HintMarkers"});
    button = &world.CreateObject("HintButton");
    button->SetActive(false);
    caption = world.CreateObject("Label", button).AddComponent<Text>();
    hint = world.CreateObject("Offers").AddComponent<RewardHintManager>();
    hint->_rewardButtonUI = button;
    hint->_tasksWithRewards = {Constants::TASK_INTRO_FIND_KEY};
    hint->playerInventory = inventory;
    hint->arrowIndicator = markers->GetComponent<OffScreenIndicator>();
    hint->markerUIFollow = markers->GetComponent<MarkerUIFollow>();
    hint->_taskManager = tasks;
    gone = Item("LostKey", "Key", Constants::TASK_INTRO_FIND_KEY);
    battery = Item("Battery", "Battery", Constants::TASK_INTRO_GO_TO_HOME_WITH_KEY);
    key = Item("Key", "Key", Constants::TASK_INTRO_FIND_KEY);
    hint->_inventoryObjects = {gone, battery, key};
    world.EndCreationBatch();
    world.Destroy(&gone->Object());
    Frames(1);
  }

  ~RewardHintTest() override { Input::Reset(); }

  InventoryObject* Item(const char* objectName, const char* itemName, int taskId) {
    SceneObject& object = world.CreateObject(objectName);
    InventoryObject* item = object.AddComponent<InventoryObject>();
    item->_name = itemName;
    item->_taskId = taskId;
    item->_positionForRewardHint = &world.CreateObject("HintPoint", &object);
    return item;
  }
  void Assign(int taskId) {
    tasks->AssignTask(taskId);
    Seconds(TaskManager::ASSIGN_DELAY + 0.1);
    ASSERT_EQ(tasks->AssignedTaskId, taskId);
  }
  // Where the arrow and the marker point, if both are up together; "hidden" if both are down.
  std::string Pointing() const {
    const OffScreenIndicator* arrow = hint->arrowIndicator.Get();
    const MarkerUIFollow* marker = hint->markerUIFollow.Get();
    const bool up = arrow->Object().ActiveSelf();
    if (up != marker->Object().ActiveSelf() || arrow->target.Get() != marker->target.Get()) return "apart";
    if (!up) return arrow->target ? "hidden, with a target" : "hidden";
    return arrow->target ? arrow->target->GetTransform().Parent()->Object().Name() : "up, without a target";
  }

  // Presses fed inside the frame, after the input stage has started it.
  struct Keys : EngineSystem {
    std::vector<std::pair<Key, bool>> pending;
    void BeginFrame() override {
      for (auto [key, down] : pending) Input::FeedKey(key, down);
      pending.clear();
    }
  };
  InputSystem input;
  Keys keys;
  Inventory* inventory = nullptr;
  Text* caption = nullptr;
  TaskManager* tasks = nullptr;
  RewardHintManager* hint = nullptr;
  SceneObject* button = nullptr;
  InventoryObject* gone = nullptr;
  InventoryObject* battery = nullptr;
  InventoryObject* key = nullptr;
};

}  // namespace

TEST_F(RewardHintTest, TheButtonIsOfferedOnlyDuringTheTasksThatHaveAHint) {
  EXPECT_EQ(Pointing(), "hidden") << "nothing is pointed at before a hint is bought";
  const std::pair<int, bool> steps[] = {{1, false}, {2, true}, {3, false}};
  for (const auto& [taskId, offered] : steps) {
    LogCapture log;
    Assign(taskId);
    EXPECT_EQ(button->ActiveSelf(), offered) << "task " << taskId;
    EXPECT_EQ(log.Count("RewardHintManager::ShowRewardButtonUI - " + std::to_string(taskId)), 1);
  }
  // A task found again after a restart reaches the button through the other event.
  tasks->AssignedTaskId = Constants::TASK_INTRO_FIND_KEY;
  tasks->onAssignedTaskFounded.Invoke();
  EXPECT_TRUE(button->ActiveSelf());
  // A scene's first task is announced a second before it is assigned: no button, and no error.
  LogCapture log;
  tasks->AssignedTaskId = -1;
  tasks->onAssignedTaskFounded.Invoke();
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(RewardHintTest, TheHintPointsAtTheCurrentTasksItemUntilOneOfItsNameIsPickedUp) {
  Assign(Constants::TASK_INTRO_FIND_KEY);
  hint->ShowMarker();
  EXPECT_EQ(Pointing(), "Key") << "the gone key is skipped, the battery is another task's";
  EXPECT_EQ(hint->nextQuestItem.Get(), key);

  inventory->CollectItem(battery, true, false);
  EXPECT_EQ(Pointing(), "Key") << "another item leaves the hint up";
  inventory->CollectItem(key, true, false);
  EXPECT_EQ(Pointing(), "hidden") << "arrow and marker go together";
  EXPECT_EQ(hint->nextQuestItem.Get(), key) << "the hinted item is kept";
  EXPECT_TRUE(button->ActiveSelf()) << "the hint can be bought again while its task lasts";

  Assign(Constants::TASK_INTRO_GO_TO_HOME);  // no item of the list belongs to it
  hint->ShowMarker();
  EXPECT_EQ(Pointing(), "Key") << "without a match the earlier item is pointed at again";
}

TEST_F(RewardHintTest, AHintVideoWatchedToItsEndShowsTheMarker) {
  SceneObject& adsObject = world.CreateObject("Ads");
  AdsManager* ads = adsObject.AddComponent<AdsManager>();  // no network: the reward is delivered by hand
  Frames(1);
  Assign(Constants::TASK_INTRO_GO_TO_HOME_WITH_KEY);
  ads->AdsGetReward(Constants::REWARD_BUTTON_ID_FIND_BATTERY);
  EXPECT_EQ(Pointing(), "hidden");
  ads->OnRewardedAdReceivedRewardEvent();
  EXPECT_EQ(Pointing(), "Battery");
  EXPECT_EQ(ads->RewardPurpose(), 0);

  hint->UpdateElements(&key->Object(), false);
  EXPECT_EQ(Pointing(), "hidden") << "hidden means no target either";
  hint->UpdateElements(nullptr, true);
  EXPECT_EQ(Pointing(), "hidden") << "nothing to point at is hidden";
}

TEST_F(RewardHintTest, WithNoMatchingItemEverNothingIsShown) {
  hint->_inventoryObjects = {battery};
  Assign(Constants::TASK_INTRO_FIND_KEY);
  hint->ShowMarker();
  EXPECT_EQ(Pointing(), "hidden");
  EXPECT_EQ(hint->nextQuestItem.Get(), nullptr);
}

// On the desktop the pointer is locked in play: the button names its key, and the
// key asks for the video only while the button is offered.
TEST_F(RewardHintTest, TheHintKeyPressesTheButtonOnlyWhileItIsOffered) {
  EXPECT_EQ(caption->GetText(), "Hint for a video (H)");
  AdsManager* ads = world.CreateObject("Ads").AddComponent<AdsManager>();
  Frames(1);
  for (const auto& [taskId, asked] : {std::pair{3, false}, std::pair{2, true}}) {
    Assign(taskId);
    keys.pending = {{RewardHintManager::HINT_KEY, true}};
    Frames(1);
    keys.pending = {{RewardHintManager::HINT_KEY, false}};
    Frames(1);
    EXPECT_EQ(ads->RewardPurpose(), asked ? Constants::REWARD_BUTTON_ID_FIND_BATTERY : 0) << "task " << taskId;
  }
}

// Rebound, the hint is asked for by the new key, which the caption names at once.
TEST_F(RewardHintTest, AReboundHintKeyAsksForTheVideoAndTheCaptionNamesIt) {
  AdsManager* ads = world.CreateObject("Ads").AddComponent<AdsManager>();
  Frames(1);
  Assign(2);
  InputActions::Rebind(GameActions::HINT, Key::J);
  EXPECT_EQ(caption->GetText(), "Hint for a video (J)");
  for (const auto& [key, asked] : {std::pair{Key::H, false}, std::pair{Key::J, true}}) {
    keys.pending = {{key, true}};
    Frames(1);
    keys.pending = {{key, false}};
    Frames(1);
    EXPECT_EQ(ads->RewardPurpose(), asked ? Constants::REWARD_BUTTON_ID_FIND_BATTERY : 0) << KeyName(key);
  }
}

// The night's batteries are spawned where the scene cannot list them: the hint finds
// the live item nearest the player that carries the task's objective tag.
TEST_F(RewardHintTest, ATasksItemMadeAfterLoadingIsFoundByTheTasksTagNearestFirst) {
  hint->_tasksWithRewards.push_back(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND);
  auto spawned = [&](const char* name, float x) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({x, 0, 0});
    object.AddComponent<engine::BoxCollider>();
    InventoryObject* item = object.AddComponent<InventoryObject>();
    item->_name = name;
    item->_objectiveTag = "BatteryObject";
    return item;
  };
  InventoryObject* far = spawned("FarBattery", 9);
  InventoryObject* near = spawned("NearBattery", -3);
  InventoryObject* placed = spawned("PlacedBattery", 1);  // on the charger: shown, not to be taken
  placed->Object().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Frames(1);
  Assign(Constants::TASK_NEXT_NIGHT_BATTAERY_FIND);
  hint->ShowMarker();
  EXPECT_EQ(hint->nextQuestItem.Get(), near);
  EXPECT_EQ(hint->arrowIndicator->target.Get(), &near->Object()) << "without a hint point, the item itself";

  inventory->CollectItem(near, true, false);
  EXPECT_EQ(Pointing(), "hidden");
  world.Destroy(&near->Object());
  Frames(1);
  hint->ShowMarker();
  EXPECT_EQ(hint->nextQuestItem.Get(), far);
}
