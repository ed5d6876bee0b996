// The tool panel: it switches the hands, opens the inventory window to build from,
// closes with Escape, and lists the stored food and drink to eat and drink.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "tests/game/equipment/ShopFixture.h"

namespace {

class ToolPanelTest : public ShopFixture {
 protected:
  std::vector<FoodDrinkConsume*> Listed() {
    std::vector<FoodDrinkConsume*> entries;
    for (engine::Transform* child : canvas->foodDrinkList->Container_FoodDrink->GetTransform().Children())
      if (auto* entry = child->Object().GetComponent<FoodDrinkConsume>(); entry && !child->Object().IsDestroying())
        entries.push_back(entry);
    return entries;
  }
};

}  // namespace

TEST_F(ToolPanelTest, TabOpensThePanelAndEachChoicePutsItsToolInHand) {
  BuildShop();
  struct Case {
    int choice;
    Hand_Type hand;
  };
  // Choice 2, the hammer, is left out because it opens the inventory instead of going back to
  // play. Free hands come last, so that they replace a tool.
  for (const Case& c : {Case{3, Hand_Type::Repair}, Case{4, Hand_Type::Clean}, Case{1, Hand_Type::Free}}) {
    Tap(engine::Key::Tab);
    EXPECT_TRUE(tools->IsOpen()) << c.choice;
    EXPECT_EQ(manager->CurrentMode, Mode::InMechanicSelecting);
    tools->Click_Select_Mechanic(c.choice);
    EXPECT_EQ(hands->Current_HandType, c.hand) << c.choice;
    EXPECT_FALSE(tools->IsOpen()) << c.choice;
    EXPECT_EQ(manager->CurrentMode, Mode::Free);
  }
}

TEST_F(ToolPanelTest, TheTouchHudsToolButtonOpensAndClosesThePanel) {
  BuildShop();
  canvas->Click_Tab();
  EXPECT_TRUE(tools->IsOpen());
  EXPECT_EQ(manager->CurrentMode, Mode::InMechanicSelecting);
  Seconds(0.3);
  canvas->Click_Tab();
  EXPECT_FALSE(tools->IsOpen());
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
}

TEST_F(ToolPanelTest, TheHammerOpensTheInventoryAndEscapeClosesBoth) {
  BuildShop();
  Own(POSTER, 1);
  Tap(engine::Key::Tab);
  tools->Click_Select_Mechanic(2);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Build);
  EXPECT_EQ(manager->CurrentMode, Mode::InMechanicSelecting);
  EXPECT_TRUE(canvas->shopWindow->Panel_Inventory->ActiveSelf());
  EXPECT_EQ(shop->inventoryMode, InventoryMode::PlayerInventoryIsOpen);
  EXPECT_EQ(Entry(POSTER)->Text_Money->GetText(), "You have 1");
  Tap(engine::Key::Escape);
  EXPECT_FALSE(canvas->shopWindow->Panel_Inventory->ActiveSelf());
  EXPECT_FALSE(tools->IsOpen());
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
}

TEST_F(ToolPanelTest, OpeningThePanelDropsAHologram) {
  BuildShop();
  BuildRoom();
  Own(POSTER, 1);
  TakeOut(POSTER);
  ASSERT_TRUE(shop->CreatedObject);
  Tap(engine::Key::Tab);
  // The panel and a hologram can't be up together: Tab drops the piece and the panel's mode
  // replaces the locating one.
  EXPECT_FALSE(shop->CreatedObject);
  EXPECT_EQ(manager->CurrentMode, Mode::InMechanicSelecting);
}

TEST_F(ToolPanelTest, EatingFromTheListTakesAPortionAndFillsUpToFull) {
  BuildShop(true);
  Store().SetInt("Storage_Apple", 3);
  tools->Update_FoodDrinkList();
  Frames(1);
  // The shop knows an apple and water, but only what is in store gets an entry.
  ASSERT_EQ(Listed().size(), 1u) << "no water stored";
  EXPECT_EQ(Listed()[0]->text_amount ? Listed()[0]->text_amount->GetText() : "", "3");
  EXPECT_EQ(Listed()[0]->Name, "Apple");
  hero->Fullness = 90;  // an apple gives 30
  Listed()[0]->Consume();
  Frames(1);
  EXPECT_EQ(Store().GetInt("Storage_Apple"), 2);
  // 90 and 30 would be 120, so the value stops at 100 and the rest of the portion is lost.
  EXPECT_EQ(hero->Fullness, 100);
  ASSERT_EQ(Listed().size(), 1u) << "the list is rebuilt";
  EXPECT_EQ(Listed()[0]->text_amount->GetText(), "2");
}

TEST_F(ToolPanelTest, TheLastPortionLeavesTheListAndNothingIsLeftToEat) {
  BuildShop(true);
  Store().SetInt("Storage_Water", 1);
  tools->Update_FoodDrinkList();
  Frames(1);
  ASSERT_EQ(Listed().size(), 1u);
  FoodDrinkConsume* water = Listed()[0];
  hero->Hydration = 50;
  water->Consume();
  // 50 and the 30 of a portion, well below full, so the whole gain shows.
  EXPECT_EQ(hero->Hydration, 80);
  Frames(1);
  EXPECT_TRUE(Listed().empty());

  // An entry left over after its last portion went elsewhere: nothing is left to drink.
  Store().SetInt("Storage_Water", 1);
  tools->Update_FoodDrinkList();
  Frames(1);
  ASSERT_EQ(Listed().size(), 1u);
  // The store is emptied behind the entry's back. Consume has to ask the store rather than trust
  // that the entry exists, or the amount would fall to -1 and the player would drink for nothing.
  Store().SetInt("Storage_Water", 0);
  Listed()[0]->Consume();
  EXPECT_EQ(Store().GetInt("Storage_Water"), 0);
  EXPECT_EQ(hero->Hydration, 80);
}

TEST_F(ToolPanelTest, WithoutHungerAndThirstTheListIsNeverBuilt) {
  BuildShop(false);
  Store().SetInt("Storage_Apple", 2);
  // Opens and closes the panel, the moment at which a list could be filled; the stored apples must
  // still not appear.
  Tap(engine::Key::Tab);
  Tap(engine::Key::Tab);
  EXPECT_TRUE(Listed().empty());
}
