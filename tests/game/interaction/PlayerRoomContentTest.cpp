// The player's room as content builds it: one of every kind of thing to use,
// the keeper and its batteries, and the templates and icons they need.
#include <filesystem>
#include <set>

#include "engine/anim/Animation.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSystem.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/InventoryTemplates.h"
#include "tests/game/GameFixture.h"

namespace {

// Loads the room scene anew for each test and lets one frame pass so that its objects have
// started. The tests then only look, by component or by object path, and compare what separate
// pieces of content say about each other: key with door, keeper with batteries, item name with
// template and icon.
class PlayerRoomContent : public GameFixture {
 protected:
  void SetUp() override {
    // A failed load is fatal here, so GoogleTest does not go on to run the test body on an empty
    // world.
    ASSERT_TRUE(world.Scenes().LoadNow(2));
    Frames(1);
  }
};

}  // namespace

TEST_F(PlayerRoomContent, HoldsOneOfEveryKindOfThingToUse) {
  std::set<ItemType> kinds;
  for (ItemScript* item : world.FindAll<ItemScript>()) kinds.insert(item->itemType);
  for (ItemType kind : {ItemType::Door, ItemType::Key, ItemType::Note, ItemType::Cabinet, ItemType::Drawer,
                        ItemType::Box, ItemType::Bed, ItemType::ItemToMaintain, ItemType::MoneyBag, ItemType::Bin,
                        ItemType::OldPaper, ItemType::Food, ItemType::Drink})
    EXPECT_TRUE(kinds.count(kind)) << EnumNames(kind)[static_cast<int>(kind)];
  // Boxes are counted apart because the set above holds each kind once and cannot tell one box
  // from two.
  int boxes = 0;
  for (ItemScript* item : world.FindAll<ItemScript>()) boxes += item->itemType == ItemType::Box;
  EXPECT_EQ(boxes, 2);
}

TEST_F(PlayerRoomContent, TheLockedDoorIsADoubleDoorWithClipsAndItsKeyIsInTheCabinet) {
  std::vector<DoorScript*> locked;
  for (DoorScript* door : world.FindAll<DoorScript>())
    if (door->isLocked) locked.push_back(door);
  // Must stop the test when it fails, since both elements are indexed below. The two leaves share
  // one key ID, so a single key fits both.
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_EQ(locked[0]->KeyID_ToOpen, locked[1]->KeyID_ToOpen);
  for (DoorScript* door : locked) EXPECT_TRUE(door->GetComponent<engine::Animation>()->HasClip("DoorOpen"));
  engine::SceneObject* key = world.Find("Room/Cabinet/KeySpot/DoorKey");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetComponent<KeyScript>()->KeyID, locked[0]->KeyID_ToOpen);
  EXPECT_TRUE(world.Find("Room/Cabinet")->GetComponent<engine::Animation>()->HasClip("Open"));
  // Clips are found by name, so renaming one in the content without changing its users shows up
  // here.
  auto* drawer = world.Find("Room/Desk/Drawer")->GetComponent<engine::Animation>();
  EXPECT_TRUE(drawer->HasClip("DrawerOpen") && drawer->HasClip("DrawerClose"));
  auto* blink = world.Find("HUD/Blink")->GetComponent<engine::Animation>();
  EXPECT_TRUE(blink->HasClip("GotoSleep") && blink->HasClip("Blink"));
}

TEST_F(PlayerRoomContent, TheKeeperWantsTwoBatteriesThatLieInTheRoomEachWithATemplateAndAnIcon) {
  Inventory* keeper = world.Find("Room/Charger")->GetComponent<Inventory>();
  EXPECT_EQ(keeper->_capacity, 2);
  EXPECT_EQ(keeper->_positions.size(), 2u);
  // A set of names: two batteries with the same name would count as one and fail the check at the
  // end.
  std::set<std::string> batteries;
  for (InventoryObject* item : world.FindAll<InventoryObject>()) {
    if (item->ObjectiveTag() == "BatteryObject") batteries.insert(item->Name());
    // A stored name without a template is skipped when an inventory loads, so such an item could
    // be collected but would not come back.
    ASSERT_TRUE(InventoryTemplates::Find(item->Name())) << item->Name();
    // The sprite name becomes a file name, so icon_battery_blue has to exist as
    // sprites/icon_battery_blue.png under the content root.
    EXPECT_TRUE(std::filesystem::exists(content.Root() / "sprites" / (item->UISprite() + ".png"))) << item->Name();
  }
  EXPECT_EQ(batteries.size(), 2u) << "two names, so that the keeper takes both";
}

// The room has a walkable mesh (it had none: a walk on it went straight through the furniture),
// one whole from where the player starts to the hallway's far end, through the doorway whose
// wings are left out of it; the furniture is not walked on.
TEST_F(PlayerRoomContent, ItsFloorsAreOneWalkableMeshThroughTheDoorwayAndTheFurnitureIsNot) {
  const engine::NavMeshData* mesh = nav.Mesh();
  ASSERT_TRUE(mesh);
  auto polygonAt = [&](engine::Vector3 point, float within) {
    engine::Vector3 onMesh;
    engine::NavMeshData::PolyRef poly = 0;
    const bool found = mesh->Nearest(point, {within, 1, within}, onMesh, &poly);
    return found && std::hypot(onMesh.x - point.x, onMesh.z - point.z) < within ? poly : 0;
  };
  const engine::NavMeshData::PolyRef start = polygonAt(world.Find("Player")->GetTransform().Position(), 0.3f);
  const engine::NavMeshData::PolyRef hallway = polygonAt({0, 0, -4.0f}, 0.3f);
  ASSERT_NE(start, 0u);
  ASSERT_NE(hallway, 0u) << "no ground in the hallway";
  EXPECT_TRUE(mesh->Connected(start, hallway));
  EXPECT_EQ(polygonAt({2.9f, 0.6f, 1.9f}, 0.3f), 0u) << "the bed's middle is walked on";
}
