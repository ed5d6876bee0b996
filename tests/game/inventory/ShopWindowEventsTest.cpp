// The shop window follows the trade through its events: the seller opens it, and
// taking a bought piece out to place it closes it so the hologram can be aimed.
#include <gtest/gtest.h>

#include "game/inventory/SellerScript.h"
#include "tests/game/equipment/ShopFixture.h"

namespace {

class ShopWindowEventsTest : public ShopFixture {
 protected:
  void SetUp() override { BuildShop(); }
};

}  // namespace

TEST_F(ShopWindowEventsTest, TakingAPieceOutOfTheOpenShopClosesItForPlacing) {
  Store().SetInt(SellerScript::MET_KEY, 1);
  SellerScript* seller = world.CreateObject("Seller").AddComponent<SellerScript>();
  Own(POSTER, 1);
  Frames(1);
  seller->Talk();
  ASSERT_TRUE(canvas->shopWindow->Panel_Inventory->ActiveSelf());
  ASSERT_EQ(manager->CurrentMode, Mode::InSellerList);
  shop->Use(Entry(POSTER));
  EXPECT_FALSE(canvas->shopWindow->Panel_Inventory->ActiveSelf()) << "the window makes way for the hologram";
  EXPECT_FALSE(canvas->IsPaused());
  EXPECT_EQ(manager->CurrentMode, Mode::InInventoryLocating);
  EXPECT_TRUE(shop->CreatedObject);
}
