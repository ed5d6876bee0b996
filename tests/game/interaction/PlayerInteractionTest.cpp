// The player's aim and interaction: reach, highlight, tools, work spots, the
// cooldown between interactions, and the items' effects.
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "game/inventory/InventoryObject.h"
#include "tests/game/interaction/InteractionFixture.h"

using engine::Key;

namespace {

// Uses the default scene: desktop controls, with hunger and thirst off.
class PlayerInteraction : public InteractionFixture {
 protected:
  void SetUp() override { BuildPlay(); }
};

}  // namespace

TEST_F(PlayerInteraction, AnItemIsHighlightedWithinReachOnly) {
  struct Case {
    float distance;
    bool highlighted;
  };
  // The distances lie on either side of a reach of about 1.5 m, measured to the item's near face.
  for (Case c : {Case{1.4f, true}, Case{1.6f, false}}) {
    ItemScript* item = Item("Thing", c.distance, ItemType::None);
    Frames(2);
    EXPECT_EQ(Outlined(item), c.highlighted) << c.distance << " m";
    EXPECT_EQ(CrosshairFilled(), c.highlighted) << c.distance << " m";
    EXPECT_EQ(hero->InteractableObject.Get() == item, c.highlighted) << c.distance << " m";
    world.Destroy(&item->Object());
    // Gives the player frames to drop the destroyed item before the next case places its own.
    Frames(2);
  }
}

TEST_F(PlayerInteraction, TurningFromAnItemToAWallOrToAnotherItemDropsTheFirstHighlightAtOnce) {
  ItemScript* first = Item("First", 1.0f, ItemType::None);
  Frames(2);
  ASSERT_TRUE(Outlined(first));
  // Another item steps in front of it: the aim moves straight from one to the other.
  ItemScript* second = Item("Second", 0.6f, ItemType::None);
  Frames(1);
  EXPECT_FALSE(Outlined(first));
  EXPECT_TRUE(Outlined(second));
  // A wall in front of both.
  engine::SceneObject& wall = world.CreateObject("Wall");
  wall.GetTransform().SetPosition({0, EYE, 0.3f});
  wall.AddComponent<engine::BoxCollider>()->size = {2, 2, 0.1f};
  // A single frame has to be enough. The wall can't be interacted with, so the target is cleared
  // and not just replaced.
  Frames(1);
  EXPECT_FALSE(Outlined(second));
  EXPECT_FALSE(CrosshairFilled());
  EXPECT_FALSE(hero->InteractableObject);
}

TEST_F(PlayerInteraction, AnUnavailableInventoryItemIsAimedAtButNotHighlighted) {
  ItemScript* item = Item("LaterItem", 1.0f, ItemType::None);
  item->Object().AddComponent<InventoryObject>()->_taskId = 12;  // no task manager: never the assigned one
  Frames(2);
  EXPECT_EQ(hero->InteractableObject.Get(), item);
  EXPECT_FALSE(Outlined(item));
}

TEST_F(PlayerInteraction, AKeyIsTakenOnceWhenInteractedTwiceWithinTheCooldown) {
  ItemScript* key = Item("Key", 1.0f, ItemType::Key);
  key->Object().AddComponent<KeyScript>()->KeyID = 7;
  Frames(2);
  hero->Interact();
  // Calls the item directly, past the player's aim, so the cooldown alone has to stop the second
  // pickup. The pointer is still used here, so the key has to outlive the first interaction until
  // the frame moves on.
  key->Interact();  // the same frame: within 0.5 s
  EXPECT_EQ(hero->Keys_Grabbed, std::vector<int>{7});
  Frames(1);
  EXPECT_FALSE(world.Find("Key")) << "the key is destroyed after the first";
}

TEST_F(PlayerInteraction, TheDesktopKeyReleasedOnAnItemInteractsWithIt) {
  ItemScript* bag = Item("Bag", 1.0f, ItemType::MoneyBag);
  // Whatever the bag says it holds, it pays money.
  bag->Object().AddComponent<GainScript>()->type = CollactableType::Energy;
  bag->Object().GetComponent<GainScript>()->amount = 40;
  const int energy = manager->playerValues.Energy;
  Frames(2);
  Hold(Key::E, true);
  EXPECT_TRUE(world.Find("Bag")) << "pressing alone does nothing";
  // The release triggers the interaction. The press had a frame of its own, so the check above can
  // tell the two apart.
  Hold(Key::E, false);
  Frames(1);
  EXPECT_EQ(manager->playerValues.Money, 40);
  EXPECT_EQ(manager->playerValues.Energy, energy);
  EXPECT_FALSE(world.Find("Bag"));
}

TEST_F(PlayerInteraction, FoodAndDrinkGoToTheStoredCountsAndLeaveTheWorld) {
  // The count is stored under a prefix plus the item's name. Apple goes from 2 to 3, while Water
  // has no count set here and ends at 1.
  engine::SettingsStore::Main().SetInt("Storage_Apple", 2);
  Item("Apple", 1.0f, ItemType::Food)->Interact();
  // Longer than the 0.5 s cooldown, so the drink isn't ignored.
  Seconds(0.6);
  Item("Water", 1.0f, ItemType::Drink)->Interact();
  Frames(1);
  EXPECT_EQ(engine::SettingsStore::Main().GetInt("Storage_Apple"), 3);
  EXPECT_EQ(engine::SettingsStore::Main().GetInt("Storage_Water"), 1);
  EXPECT_FALSE(world.Find("Apple"));
  EXPECT_FALSE(world.Find("Water"));
}

TEST_F(PlayerInteraction, AWorkSpotOfFourStepsTakesASecondOfHoldingWithTheRightTool) {
  ItemScript* spot = WorkSpot("Dirt", 1.0f, InteractionType::Clean, Hand_Type::Clean, 4);
  hands->Switch_Hand(Hand_Type::Clean);
  Frames(2);
  // Read before the key goes down, because Hold itself runs a frame in which the first step can
  // happen.
  const double start = engine::Time::GameTime();
  Hold(Key::E, true);
  double doneAt = -1;
  // The limit of 120 frames ends the loop if the spot is never finished, and doneAt then stays at
  // -1. The spot is looked up by name because its pointer is no longer valid once it is destroyed.
  for (int frame = 0; frame < 120 && doneAt < 0; ++frame) {
    Frames(1);
    if (!world.Find("Dirt")) doneAt = engine::Time::GameTime();
  }
  Hold(Key::E, false);
  ASSERT_GT(doneAt, 0) << "the spot was never finished";
  // The first step needs no wait, so four steps have three gaps: 3 * 0.25 = 0.75 s.
  EXPECT_GE(doneAt - start, 0.75) << "four steps at least 0.25 s apart";
  EXPECT_LE(doneAt - start, 1.1);
  (void)spot;
}

TEST_F(PlayerInteraction, AFinishedBuildingSpotPutsTheHammerAway) {
  WorkSpot("Board", 1.0f, InteractionType::Build, Hand_Type::Build, 2);
  hands->Switch_Hand(Hand_Type::Build);
  Frames(2);
  for (int step = 0; step < 2; ++step) {
    hero->Interact();  // the touch button, once per step
    // Longer than the 0.25 s between steps, so both presses count.
    Seconds(0.3);
  }
  Frames(1);
  EXPECT_FALSE(world.Find("Board"));
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);
  EXPECT_FALSE(hands->Hammer->ActiveSelf());
}

TEST_F(PlayerInteraction, TheWrongToolNamesTheOneNeeded) {
  ItemScript* spot = WorkSpot("Dirt", 1.0f, InteractionType::Clean, Hand_Type::Clean, 4);
  hands->Switch_Hand(Hand_Type::Repair);
  Frames(2);
  hero->Interact();
  EXPECT_EQ(Warning(), "Clean Needed!");
  // The ring starts full and drains as work is done, so 1 means untouched.
  EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f) << "no work was done";
  (void)spot;
}

TEST_F(PlayerInteraction, TurningAwayFromAHalfCleanedSpotEmptiesItsRing) {
  WorkSpot("Dirt", 1.0f, InteractionType::Clean, Hand_Type::Clean, 4);
  hands->Switch_Hand(Hand_Type::Clean);
  Frames(2);
  hero->Interact();
  // One step of four is done: 1 - 1/4 = 0.75. The ring is visible while the work is under way.
  EXPECT_FLOAT_EQ(ring->fillAmount, 0.75f);
  EXPECT_TRUE(ring->Object().ActiveSelf());
  // A quarter turn points the camera along x, away from the spot on the z axis. Losing the aim
  // discards the progress: the ring goes back to its starting value and is hidden.
  camera->GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(ring->fillAmount, 1.0f);
  EXPECT_FALSE(ring->Object().ActiveSelf());
}

// On phones the interact button is what the filled crosshair is on desktops.
TEST_F(PlayerInteraction, OnPhonesTheInteractButtonComesWithAUsableThingInTheAim) {
  BuildPlay(ControllerType::Mobile);
  canvas->hintLines->Button_Interact = Panel("InteractButton", false);
  ItemScript* item = Item("Thing", 1.0f, ItemType::None);
  Frames(2);
  ASSERT_TRUE(CrosshairFilled());
  EXPECT_TRUE(canvas->hintLines->Button_Interact->ActiveInHierarchy()) << "aiming at a usable thing";
  world.Destroy(&item->Object());
  Frames(2);
  EXPECT_FALSE(canvas->hintLines->Button_Interact->ActiveInHierarchy()) << "the aim empty again";
}
