// Doors: the one-second debounce, locks and keys, double doors, and openers
// that hold a door open while they stay near.
#include "engine/core/Time.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/PlayerDoorOpener.h"
#include "tests/game/interaction/InteractionFixture.h"

namespace {

// Each test places its own doors in the play scene that SetUp builds. Doors get their settings
// after the component is added, so a test runs at least one frame before it tries them.
class Doors : public InteractionFixture {
 protected:
  // Doors are put on this layer, and the opener test turns the same number into its search mask.
  // If the two differ, the opener finds no door.
  static constexpr int DOOR_LAYER = 12;

  void SetUp() override { BuildPlay(); }

  DoorScript* Door(const char* name, float x, bool locked = false, int key = 1) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetTag("Item");
    object.SetLayer(DOOR_LAYER);
    object.GetTransform().SetPosition({x, 1, 5});
    object.AddComponent<engine::BoxCollider>()->size = {0.5f, 2, 0.05f};
    auto* animation = object.AddComponent<engine::Animation>();
    engine::AnimationClip clip;
    // The tests look up the playback speed under this name: 1 for opening, -1 for closing.
    clip.name = "DoorOpen";
    clip.length = 1;
    animation->AddClip(clip);
    auto* door = object.AddComponent<DoorScript>();
    door->isLocked = locked;
    door->giveLockMessage = true;
    door->KeyID_ToOpen = key;
    return door;
  }
};

}  // namespace

TEST_F(Doors, TwoTriesWithinASecondOpenOnce) {
  DoorScript* door = Door("Door", 0);
  Frames(1);
  door->TryToOpen(nullptr);
  // Half a second is inside the debounce. If the second try counted, it would close the door again
  // and turn the speed to -1.
  Seconds(0.5);
  door->TryToOpen(nullptr);
  EXPECT_TRUE(door->isOpened);
  EXPECT_FLOAT_EQ(door->animation->Speed("DoorOpen"), 1.0f);
}

TEST_F(Doors, ADoorOpenedWithoutAnOpenerClosesAfterTheDebounceAlongItsClipBackwards) {
  DoorScript* door = Door("Door", 0);
  Frames(1);
  door->TryToOpen(nullptr);
  // The two samples, at 0.9 s and 1.1 s, lie on either side of the one-second debounce.
  Seconds(0.9);
  EXPECT_TRUE(door->isOpened);
  Seconds(0.2);
  EXPECT_FALSE(door->isOpened);
  EXPECT_FLOAT_EQ(door->animation->Speed("DoorOpen"), -1.0f);
}

TEST_F(Doors, ALockedDoorRattlesWithoutTheKeyAndBothWingsOpenWithIt) {
  DoorScript* left = Door("Left", -0.25f, true, 1);
  // The wings stand 0.5 m apart, and the test calls only the left one. The right wing is unlocked
  // and opened through it, although key 99 is never picked up.
  DoorScript* right = Door("Right", 0.25f, true, 99);  // its own key does not matter
  Frames(1);
  left->TryToOpen(nullptr);
  EXPECT_TRUE(left->isLocked);
  EXPECT_EQ(Warning(), DoorScript::LOCKED_MESSAGE);
  // The refused try starts the debounce too, so the test waits it out before trying with the key.
  Seconds(1.1);
  hero->Grab_Key(1);
  left->TryToOpen(nullptr);
  EXPECT_FALSE(left->isLocked);
  EXPECT_FALSE(right->isLocked);
  // The samples at 0.4 s and 0.6 s enclose the half-second delay between unlocking and opening.
  Seconds(0.4);
  EXPECT_FALSE(left->isOpened || right->isOpened) << "half a second later, not at once";
  Seconds(0.2);
  EXPECT_TRUE(left->isOpened);
  EXPECT_TRUE(right->isOpened);
}

TEST_F(Doors, AnOpenerKeepsTheDoorOpenWithinThreeMetresAndItClosesWhenItWalksAway) {
  DoorScript* door = Door("Door", 0);
  engine::SceneObject& companion = world.CreateObject("Companion");
  // This is 2 m short of the door along z. The later move to z = -1 makes it 6 m, well outside the
  // holding range.
  companion.GetTransform().SetPosition({0, 0, 3});
  auto* opener = companion.AddComponent<PlayerDoorOpener>();
  opener->DoorLayer = engine::LayerBit(DOOR_LAYER);
  Seconds(0.5);
  ASSERT_TRUE(door->isOpened) << "opened by the opener within 2 m";
  Seconds(3);
  EXPECT_TRUE(door->isOpened) << "held while within 3 m";
  companion.GetTransform().SetPosition({0, 0, -1});
  Seconds(1.2);
  EXPECT_FALSE(door->isOpened);
}

// Opened by E, by a key's delayed open or by the companion, a door used to shut a
// second later on a player standing right beside it: the opener passed over open doors.
TEST_F(Doors, AnOpenerBesideADoorOpenedWithoutItHoldsItOpenUntilItWalksAway) {
  DoorScript* door = Door("Door", 0);
  engine::SceneObject& player = world.CreateObject("Player");
  player.GetTransform().SetPosition({1.5f, 0, 5});  // beside the wing, not in front of it
  player.AddComponent<PlayerDoorOpener>()->DoorLayer = engine::LayerBit(DOOR_LAYER);
  Frames(1);
  door->TryToOpen(nullptr);  // E, before the opener's first look
  for (int tenth = 0; tenth < 30; ++tenth) {
    Seconds(0.1);
    ASSERT_TRUE(door->isOpened) << "shut on the player beside it after " << (tenth + 1) / 10.0 << " s";
  }
  player.GetTransform().SetPosition({0, 0, 9});
  Seconds(1.5);
  EXPECT_FALSE(door->isOpened);
}

TEST_F(Doors, ALockedDrawerOpensForAPickedUpKey) {
  engine::SceneObject& object = world.CreateObject("Drawer");
  object.AddComponent<engine::Animation>();
  engine::SceneObject& inside = world.CreateObject("Inside");
  auto* insideCollider = inside.AddComponent<engine::BoxCollider>();
  auto* drawer = object.AddComponent<DrawerScript>();
  drawer->isLocked = true;
  drawer->KeyID_ToOpen = 4;
  drawer->itemInDrawer = &inside;
  Frames(1);
  EXPECT_FALSE(insideCollider->Enabled());
  drawer->Interact();
  EXPECT_FALSE(drawer->isOpened);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), DrawerScript::LOCKED_MESSAGE);
  Seconds(1.1);
  hero->Grab_Key(4);
  drawer->Interact();
  EXPECT_TRUE(drawer->isOpened);
  EXPECT_FALSE(drawer->isLocked);
  Seconds(1.1);
  EXPECT_TRUE(insideCollider->Enabled()) << "the item is in reach a second later";
  drawer->Interact();
  EXPECT_FALSE(drawer->isOpened) << "closing has no debounce";
}

TEST_F(Doors, ALockedDrawerTriedThroughItsItemSaysSoOnTheInfoLine) {
  ItemScript* item = Item("Drawer", 1.0f, ItemType::Drawer, InteractionType::Open);
  item->Object().AddComponent<engine::Animation>();
  auto* drawer = item->Object().AddComponent<DrawerScript>();
  drawer->isLocked = true;
  drawer->KeyID_ToOpen = 4;
  Frames(1);
  item->Interact();
  EXPECT_FALSE(drawer->isOpened);
  Seconds(1);
  EXPECT_EQ(canvas->hintLines->Text_Info->GetText(), DrawerScript::LOCKED_MESSAGE)
      << "still there after the interaction";
}

// The bot keeps out of a leaf's sweep while it swings, and goes round it once at rest.
TEST_F(Doors, ALeafSwingsWhileItsClipRunsEitherWayAndRestsOpenOrShut) {
  DoorScript* door = Door("Door", 0);
  engine::SceneObject& player = world.CreateObject("Player");
  player.GetTransform().SetPosition({1.5f, 0, 5});
  player.AddComponent<PlayerDoorOpener>()->DoorLayer = engine::LayerBit(DOOR_LAYER);
  Frames(1);
  EXPECT_FALSE(door->Swinging()) << "shut";
  Seconds(0.5);
  ASSERT_TRUE(door->isOpened);
  EXPECT_TRUE(door->Swinging()) << "opening";
  Seconds(1.2);
  EXPECT_FALSE(door->Swinging()) << "open, held by the player beside it";
  player.GetTransform().SetPosition({0, 0, 9});
  Seconds(0.5);
  ASSERT_FALSE(door->isOpened);
  EXPECT_TRUE(door->Swinging()) << "shutting";
  Seconds(1.2);
  EXPECT_FALSE(door->Swinging()) << "shut again";
}

// Whoever stands ahead of the leaf's moving face, within its reach, is in the way of its swing:
// the side it swings into while it opens, the side it comes back to while it shuts.
TEST_F(Doors, ASwingingLeafSweepsTowardsWhatLiesAheadOfItsMovingFaceOnly) {
  engine::SceneObject& object = world.CreateObject("Door");
  object.SetLayer(DOOR_LAYER);
  object.GetTransform().SetPosition({0, 1, 5});
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->center = {0.5f, 0, 0};
  box->size = {1, 2, 0.05f};
  engine::AnimationClip clip;
  clip.name = "DoorOpen";
  clip.length = 1;
  engine::AnimationChannel turn;
  turn.property = engine::ChannelProperty::Rotation;
  turn.width = 3;
  turn.times = {0, 1};
  turn.values = {0, 0, 0, 0, -90, 0};  // the leaf turns from +x round to +z
  clip.channels.push_back(turn);
  object.AddComponent<engine::Animation>()->AddClip(clip);
  auto* door = object.AddComponent<DoorScript>();
  const engine::Vector3 nearShut{0.8f, 1, 5.15f}, nearOpen{0.15f, 1, 5.8f}, otherSide{0.5f, 1, 4.5f},
      farOff{0.5f, 1, 8};
  Frames(1);
  EXPECT_FALSE(door->SweepsTowards(nearShut, 0.3f)) << "at rest, shut";
  door->TryToOpen(nullptr);
  Seconds(0.3);
  ASSERT_TRUE(door->Swinging());
  EXPECT_TRUE(door->SweepsTowards(nearOpen, 0.3f)) << "opening, towards where it comes to rest";
  EXPECT_FALSE(door->SweepsTowards(nearShut, 0.3f)) << "opening, already swept";
  EXPECT_FALSE(door->SweepsTowards(otherSide, 0.3f)) << "behind the leaf";
  EXPECT_FALSE(door->SweepsTowards(farOff, 0.3f)) << "beyond its reach";
  Seconds(1.2);  // shut by itself a second after it opened, now halfway back
  ASSERT_FALSE(door->isOpened);
  ASSERT_TRUE(door->Swinging());
  EXPECT_TRUE(door->SweepsTowards(nearShut, 0.3f)) << "shutting, towards where it comes to rest";
  EXPECT_FALSE(door->SweepsTowards(nearOpen, 0.3f)) << "shutting, already swept";
  Seconds(1.5);
  EXPECT_FALSE(door->SweepsTowards(nearShut, 0.3f)) << "at rest, shut again";
}
