// The camera's look for inventory items and keepers within arm's reach.
#include "engine/core/SettingsStore.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/PlayerCameraLook.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace {

class CameraLook : public InteractionFixture {
 protected:
  void SetUp() override {
    BuildPlay();
    inventory = hero->Object().AddComponent<Inventory>();
    look = hero->Object().AddComponent<PlayerCameraLook>();
    look->_camera = camera->GetComponent<engine::Camera>();
    look->_inventory = inventory;
    Frames(1);
  }
  InventoryObject* Collectable(const char* name, float distance, int taskId = -1) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition({0, EYE, distance + 0.1f});
    object.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    object.AddComponent<engine::BoxCollider>();
    auto* item = object.AddComponent<InventoryObject>();
    item->_name = name;
    item->_objectiveTag = "BatteryObject";
    item->_taskId = taskId;
    return item;
  }
  Inventory* Keeper(float distance) {
    engine::SceneObject& object = world.CreateObject("Keeper");
    object.GetTransform().SetPosition({0, EYE, distance + 0.1f});
    object.AddComponent<engine::BoxCollider>()->size = {1, 1, 0.2f};
    auto* keeper = object.AddComponent<Inventory>();
    keeper->_id = 5;
    keeper->_neededObjectiveTags = {"BatteryObject"};
    keeper->_positions = {&object};
    return keeper;
  }
  void Release() {
    Hold(engine::Key::E, true);
    Hold(engine::Key::E, false);
    Frames(1);
  }
  Inventory* inventory = nullptr;
  PlayerCameraLook* look = nullptr;
};

}  // namespace

TEST_F(CameraLook, AnItemInReachIsCollectedOnTheInteractKeyAndOneBeyondIsNot) {
  Collectable("Near", 1.4f);
  Frames(2);
  Release();
  EXPECT_EQ(inventory->StoredValue(), "Near;");
  EXPECT_FALSE(world.Find("Near"));
  Collectable("Far", 1.6f);
  Frames(2);
  Release();
  EXPECT_EQ(inventory->StoredValue(), "Near;");
}

TEST_F(CameraLook, AnUnavailableItemIsNeverCollected) {
  Collectable("Later", 1.0f, 30);
  Frames(2);
  Release();
  EXPECT_EQ(inventory->StoredValue(), "");
  EXPECT_TRUE(world.Find("Later"));
}

TEST_F(CameraLook, AimedAtAnItemBeforeAKeeperOnlyTheItemIsCollected) {
  Inventory* keeper = Keeper(1.3f);
  Collectable("Battery", 1.0f);
  Frames(2);
  ASSERT_EQ(look->VisibleInventoryKeeper(), keeper);
  Release();
  EXPECT_EQ(inventory->StoredValue(), "Battery;");
  EXPECT_EQ(keeper->StoredValue(), "") << "the keeper takes nothing on the same release";
  Frames(2);
  Release();
  EXPECT_EQ(inventory->StoredValue(), "") << "the next release hands it over";
  EXPECT_EQ(keeper->StoredValue(), "Battery;");
}

// A phone's HUD offers its interact button for a keeper only while the look rests on one
// that would take something the player carries.
TEST_F(CameraLook, AKeeperIsOfferedWhileItWouldTakeWhatThePlayerCarries) {
  std::vector<bool> told;
  PlayerCameraLook::OnKeeperOffered.Subscribe(look, [&](bool offered) { told.push_back(offered); });
  Inventory* keeper = Keeper(1.3f);
  Frames(2);
  EXPECT_TRUE(told.empty()) << "empty pockets: nothing to hand over";
  inventory->CollectItem(Collectable("Battery", 3.0f), true, true);
  Frames(2);
  ASSERT_EQ(told, std::vector<bool>{true});
  Release();
  EXPECT_EQ(keeper->StoredValue(), "Battery;");
  Frames(2);
  EXPECT_EQ(told, (std::vector<bool>{true, false})) << "it holds the battery now";
  Frames(2);
  EXPECT_EQ(told.size(), 2u) << "told once each way";
}
