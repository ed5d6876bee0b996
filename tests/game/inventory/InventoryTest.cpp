// The inventory store on the game's own item templates (InventoryItems/Battery
// and BatteryBlue): stored strings, loading, capacity, anchors and keepers.
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiRect.h"
#include "game/core/AdvancedGameManager.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/InventoryPanel.h"
#include "game/inventory/InventoryPanelItem.h"
#include "tests/game/GameFixture.h"

namespace {

// One name does three jobs in these tests: the template under InventoryItems/, the object's name
// in the world and the entry in the stored string.
constexpr const char* BATTERY = "Battery";
constexpr const char* BLUE = "BatteryBlue";

// Gives each test a game manager and helpers to make inventories, place items and read the stored
// string. An inventory reads that string during its set-up on the first frame, so a test writes
// the store before that frame and collects after it.
class InventoryStore : public GameFixture {
 protected:
  InventoryStore() { manager = world.CreateObject("GameManager").AddComponent<AdvancedGameManager>(); }

  // An inventory whose set-up runs on the next frame, as at a scene's start.
  Inventory* Make(int id, int capacity, const char* name = "Player") {
    Inventory* inventory = world.CreateObject(name).AddComponent<Inventory>();
    // The id chooses the stored string: 3 reads and writes "inventory3". Both fields have to be
    // set before the first frame, because loading uses them.
    inventory->_id = id;
    inventory->_capacity = capacity;
    return inventory;
  }
  InventoryObject* Place(const char* name, engine::Vector3 position = {}) {
    // A name without a template yields null, which is passed on to the caller.
    engine::SceneObject* object = world.Instantiate(std::string("InventoryItems/") + name, position, {});
    return object ? object->GetComponent<InventoryObject>() : nullptr;
  }
  std::string Stored(int id) { return Store().GetString("inventory" + std::to_string(id)); }

  AdvancedGameManager* manager = nullptr;
};

}  // namespace

TEST_F(InventoryStore, CollectingStoresNamesInOrderAndPoppingRemovesThem) {
  Inventory* player = Make(0, 10);
  Frames(1);
  player->CollectItem(Place(BATTERY), true, true);
  player->CollectItem(Place(BLUE), true, true);
  EXPECT_EQ(Stored(0), "Battery;BatteryBlue;");
  Frames(1);
  EXPECT_FALSE(world.Find(BATTERY)) << "collected items leave the world at the end of the frame";
  player->PopItem(BATTERY, {}, true);
  EXPECT_EQ(Stored(0), "BatteryBlue;");
  player->PopItem(BLUE, {}, true);
  EXPECT_EQ(Stored(0), "");
  EXPECT_TRUE(player->_storage.empty()) << "what was popped is no longer held";
}

TEST_F(InventoryStore, LoadingKeepsDuplicatesAndRemovingANameRemovesEveryEntryWithAnEventEach) {
  Store().SetString("inventory0", "Battery;Battery;BatteryBlue;");
  Inventory* player = Make(0, 10);
  int removed = 0;
  player->OnItemRemoved.Subscribe([&](InventoryObject*) { ++removed; });
  Frames(1);
  EXPECT_EQ(player->_storage, (std::vector<std::string>{BATTERY, BATTERY, BLUE}));
  player->RemoveItem(BATTERY);
  EXPECT_EQ(Stored(0), "BatteryBlue;");
  EXPECT_EQ(removed, 2);
  EXPECT_EQ(player->_storage, (std::vector<std::string>{BLUE})) << "the list in memory as a reload gives it";
}

TEST_F(InventoryStore, LoadingStopsAtCapacityAndLeavesTheRestStored) {
  Store().SetString("inventory3", "Battery;BatteryBlue;Battery;");
  // Room for 2 of the 3 stored names. The third is not loaded, yet the string is not written back
  // shortened, so the name is still there for a larger capacity.
  Inventory* small = Make(3, 2);
  Frames(1);
  EXPECT_EQ(small->_storage, (std::vector<std::string>{BATTERY, BLUE}));
  EXPECT_EQ(Stored(3), "Battery;BatteryBlue;Battery;");
  small->CollectItem(Place(BATTERY), true, true);
  EXPECT_EQ(Stored(3), "Battery;BatteryBlue;Battery;") << "a full inventory collects nothing";
  EXPECT_TRUE(world.Find(BATTERY)) << "and the item stays";
}

TEST_F(InventoryStore, AStoredNameWithoutATemplateIsSkippedWithAnErrorAndTheRestLoads) {
  Store().SetString("inventory0", "Battery;Ghost;BatteryBlue;");
  engine::LogCapture log;
  Inventory* player = Make(0, 10);
  Frames(1);
  // The bad name in the middle does not end the loading: the entry after it still arrives.
  EXPECT_EQ(player->_storage, (std::vector<std::string>{BATTERY, BLUE}));
  EXPECT_TRUE(log.Contains("Ghost"));
  EXPECT_EQ(Stored(0), "Battery;Ghost;BatteryBlue;") << "nothing saved is lost";
}

TEST_F(InventoryStore, TheSceneLosesTheItemsAlreadyCollectedUnlessResetOnStart) {
  Store().SetString("inventory0", "Battery;Battery;");
  // Placed before the inventory is made, so that its set-up on the next frame finds the objects
  // already in the scene.
  Place(BATTERY, {1, 0, 0});
  Place(BATTERY, {2, 0, 0});
  Place(BLUE);
  Inventory* player = Make(0, 10);
  player->_resetOnStart = true;
  Frames(2);
  EXPECT_EQ(Stored(0), "") << "reset on start";
  // Two entries of one name remove one object of that name.
  EXPECT_EQ(world.FindAll<InventoryObject>().size(), 2u);
  EXPECT_TRUE(world.Find(BLUE));
}

TEST_F(InventoryStore, APoppedItemLandsWithItsAnchorOnThePosition) {
  Inventory* player = Make(0, 10);
  Frames(1);
  // Collects by name alone, with no object in the world; the object returned by PopItem below is
  // made from the template.
  player->CollectItem(BATTERY, true);
  InventoryObject* copy = player->PopItem(BATTERY, {1, 2, 3}, false);
  ASSERT_TRUE(copy);
  // The template's "Anchor3D" sits 8 cm below its root.
  EXPECT_NEAR(copy->GetTransform().Position().y, 2.08f, 1e-4f);
  EXPECT_NEAR(copy->GetTransform().Position().x, 1.0f, 1e-4f);
  // For a name that is neither held nor has a template the result is null, which callers have to
  // expect.
  EXPECT_EQ(player->PopItem("Ghost", {}, false), nullptr);
}

TEST_F(InventoryStore, AKeeperTakesTheBatteriesItNeedsPlacesThemInTurnAndPaysEnergyForEach) {
  Inventory* player = Make(0, 10);
  Inventory* keeper = Make(1, 2, "Charger");
  // Both batteries carry this tag, so one entry covers the two names.
  keeper->_neededObjectiveTags = {"BatteryObject"};
  keeper->_objectiveName = "Charged";
  engine::SceneObject& padA = world.CreateObject("PadA", &keeper->Object());
  engine::SceneObject& padB = world.CreateObject("PadB", &keeper->Object());
  padA.GetTransform().SetPosition({5, 1, 0});
  padB.GetTransform().SetPosition({6, 1, 0});
  keeper->_positions = {&padA, &padB};
  Frames(1);
  player->CollectItem(Place(BATTERY), true, true);
  player->CollectItem(Place(BLUE), true, true);
  Frames(1);
  // Falls back on the starting amount while nothing is stored, so that both readings count from
  // the same base.
  auto energy = [&] { return Store().GetInt("Energy", manager->StartingEnergyAmount); };
  // Read after the player has collected, so that the difference holds what the keeper's taking
  // adds: 2 batteries at 2 each make 4.
  const int before = energy();
  keeper->TakeNeededItems(player);
  EXPECT_EQ(Stored(0), "");
  EXPECT_EQ(Stored(1), "Battery;BatteryBlue;");
  EXPECT_EQ(energy(), before + 4) << "a battery gives energy in every inventory";
  std::vector<float> placedX;
  // The player's originals left the world in the frame above, so the objects found here are the
  // copies on the pads: the first at x = 5, the second at x = 6.
  for (InventoryObject* item : world.FindAll<InventoryObject>()) {
    placedX.push_back(item->GetTransform().Position().x);
    EXPECT_FALSE(item->GetComponent<engine::Collider>()->Enabled()) << "shown, not to be picked up again";
  }
  EXPECT_EQ(placedX, (std::vector<float>{5, 6}));
  // Capturing starts after the first delivery, so the report has to come from the second call,
  // which moves nothing.
  engine::LogCapture log;
  keeper->TakeNeededItems(player);
  EXPECT_EQ(Stored(1), "Battery;BatteryBlue;") << "full: nothing more";
  EXPECT_TRUE(log.Contains("CheckTaskByName(\"Charged\")")) << "the full keeper reports again";
}

// Each night the charger is emptied (Clear) and takes a fresh set, into a player's pockets that
// carried the last night's set; neither looks full nor still holding the batteries it gave up.
TEST_F(InventoryStore, AKeeperEmptiedTakesTheNextSetAndThePocketsHaveRoomForIt) {
  Inventory* player = Make(0, 2);
  Inventory* keeper = Make(1, 2, "Charger");
  keeper->_neededObjectiveTags = {"BatteryObject"};
  engine::SceneObject& padA = world.CreateObject("PadA", &keeper->Object());
  engine::SceneObject& padB = world.CreateObject("PadB", &keeper->Object());
  keeper->_positions = {&padA, &padB};
  Frames(1);
  for (int night = 1; night <= 3; ++night) {
    SCOPED_TRACE("night " + std::to_string(night));
    keeper->Clear();
    EXPECT_TRUE(keeper->_storage.empty());
    player->CollectItem(Place(BATTERY), true, true);
    player->CollectItem(Place(BLUE), true, true);
    EXPECT_EQ(Stored(0), "Battery;BatteryBlue;") << "room in the pockets";
    keeper->TakeNeededItems(player);
    EXPECT_EQ(Stored(1), "Battery;BatteryBlue;") << "the charger takes the night's set";
    EXPECT_EQ(Stored(0), "");
    EXPECT_TRUE(player->_storage.empty());
    Frames(1);
  }
}

TEST_F(InventoryStore, AnchorsAreUsedInTurn) {
  Inventory* keeper = Make(1, 10, "Shelf");
  for (const char* name : {"A", "B", "C"}) keeper->_positions.emplace_back(&world.CreateObject(name));
  std::vector<int> order;
  // Four requests on three anchors: the index wraps to 0 after 2. With more items than anchors,
  // places are shared rather than run out.
  for (int i = 0; i < 4; ++i) order.push_back(keeper->GetNextPositionIndex());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(InventoryStore, ThePanelShowsAnIconPerEntryInOrderAndLosesEveryEntryRemoved) {
  Store().SetString("inventory0", "Battery;BatteryBlue;Battery;");
  world.BeginCreationBatch();  // as a scene sets the fields before the creation steps
  Inventory* player = Make(0, 10);
  engine::SceneObject& bar = world.CreateObject("Bar");
  auto* panel = bar.AddComponent<InventoryPanel>();
  panel->_inventory = player;
  panel->_panelItemTemplate.path = "InventoryIcon";
  world.EndCreationBatch();
  Frames(1);
  auto icons = [&] {
    std::vector<std::string> names;
    for (engine::Transform* child : bar.GetTransform().Children())
      if (!child->Object().IsDestroying())
        names.push_back(child->Object().GetComponent<InventoryPanelItem>()->ItemName());
    return names;
  };
  EXPECT_EQ(icons(), (std::vector<std::string>{BATTERY, BLUE, BATTERY}));
  const auto* second = bar.GetTransform().Child(1)->Object().GetComponent<engine::UiRect>();
  EXPECT_GT(second->anchoredPosition.x, 0) << "laid out in a row";
  EXPECT_EQ(bar.GetTransform().Child(1)->Object().GetComponent<engine::Image>()->sprite, "icon_battery_blue");
  player->RemoveItem(BATTERY);
  EXPECT_EQ(icons(), (std::vector<std::string>{BLUE})) << "as the stored list: \"BatteryBlue;\"";
}
