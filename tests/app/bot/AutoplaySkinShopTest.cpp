// What the bot reads before and during its visit to the skin shop, on a companion and a
// shop built in code: whether the menu sells a skin at all, whether the money buys one
// now, which skin shown is one to buy, and whether Rilo in the house wears the bought one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/bot/AutoplaySkinShop.h"
#include "game/companion/Rilo.h"
#include "game/companion/SkinShopUI.h"
#include "game/core/GameData.h"
#include "tests/game/GameFixture.h"

namespace {

class AutoplaySkinShopTest : public GameFixture {
 protected:
  // Rilo of the house with her default look and two skins, all hidden as the template has them.
  // A look reads the store once: each case has a fresh house.
  void BuildHouseRilo() {
    if (rilo) {
      world.Destroy(&rilo->Object());
      Frames(1);
    }
    if (!GameData::Instance()) world.CreateObject("Data").AddComponent<GameData>();
    engine::SceneObject& body = world.CreateObject("Rilo");
    rilo = body.AddComponent<Rilo>();
    rilo->_defaultRilo = Look(body, "Default", 1, 0);
    rilo->_riloSkins = {Look(body, "SkinMint", 2, 150), Look(body, "SkinLavender", 3, 300)};
  }
  RiloSkin* Look(engine::SceneObject& body, const char* name, int id, int price) {
    engine::SceneObject& look = world.CreateObject(name, &body);
    look.SetActive(false);
    RiloSkin* skin = look.AddComponent<RiloSkin>();
    skin->ID = id;
    skin->_price = price;
    return skin;
  }
  void Bought(int id, bool worn) {
    Store().SetInt("is_rilo_skin_activated_" + std::to_string(id), 1);
    Store().SetInt("is_rilo_skin_selected_" + std::to_string(id), worn ? 1 : 0);
  }
  void SkinButton(bool shown) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rilo-skin-shop-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "remote_config_active.json")
        << "{\"config_is_show_skin_button\": " << (shown ? "true" : "false") << "}";
    RemoteConfig::Instance().Reset(folder);
    std::filesystem::remove_all(folder);
  }

  Rilo* rilo = nullptr;
};

}  // namespace

TEST_F(AutoplaySkinShopTest, TheMenuSellsASkinOnlyWithItsButtonShownAndOneLeftToBuy) {
  BuildHouseRilo();
  SkinButton(false);
  EXPECT_NE(NoSkinShop(world).find("skin button is hidden"), std::string::npos);
  SkinButton(true);
  EXPECT_EQ(NoSkinShop(world), "");
  Bought(2, false);
  BuildHouseRilo();
  EXPECT_EQ(NoSkinShop(world), "");
  Bought(3, true);
  BuildHouseRilo();
  EXPECT_EQ(NoSkinShop(world), "every skin is bought already");
}

TEST_F(AutoplaySkinShopTest, TheMoneyBuysASkinOnlyWhenItIsMoreThanTheCheapestPriceLeft) {
  struct Case {
    int money;
    bool mintBought;
    bool buys;
  };
  for (const Case& c : {Case{150, false, false}, Case{151, false, true}, Case{299, true, false}, Case{300, true, false},
                        Case{301, true, true}}) {
    SCOPED_TRACE(std::to_string(c.money) + (c.mintBought ? ", Mint bought" : ""));
    Store().DeleteAll();
    Store().SetInt("Money", c.money);
    if (c.mintBought) Bought(2, true);
    BuildHouseRilo();
    const std::string why = NoSkinToBuyYet(world);
    EXPECT_EQ(why.empty(), c.buys) << why;
    if (!c.buys) {
      EXPECT_NE(why.find(std::to_string(c.money) + " money buys no skin"), std::string::npos) << why;
    }
  }
}

TEST_F(AutoplaySkinShopTest, RiloWearsTheBoughtSkinWhenItsLookIsTheOneShownOrSheIsNotShownAtAll) {
  struct Case {
    const char* name;
    bool bought, worn;
    const char* shownLook;  // empty: the story keeps her away
    bool wears;
  };
  for (const Case& c :
       {Case{"nothing bought", false, false, "", false}, Case{"bought, not put on", true, false, "Default", false},
        Case{"worn, she is away", true, true, "", true}, Case{"worn, her look shows", true, true, "SkinMint", true},
        Case{"worn in the store, the default look shows", true, true, "Default", false}}) {
    SCOPED_TRACE(c.name);
    Store().DeleteAll();
    if (c.bought) Bought(2, c.worn);
    BuildHouseRilo();
    if (*c.shownLook) engine::FindObjectAt(world, std::string("Rilo/") + c.shownLook)->SetActive(true);
    EXPECT_EQ(RiloWearsABoughtSkin(world), c.wears);
  }
}

TEST_F(AutoplaySkinShopTest, TheShopShowsASkinToBuyWhenItIsNotTheDefaultNotBoughtAndTheMoneyIsMore) {
  BuildHouseRilo();
  rilo->isForShopUI = true;
  SkinShopUI* shop = world.CreateObject("Shop").AddComponent<SkinShopUI>();
  shop->_defaultSkin = rilo->_defaultRilo;
  shop->_skins = {rilo->_defaultRilo, rilo->_riloSkins[0], rilo->_riloSkins[1]};
  shop->_riloManager = rilo;
  Store().SetInt("Money", 200);
  shop->selectedId = 1;
  EXPECT_FALSE(ShopShowsASkinToBuy(world)) << "the default look";
  shop->selectedId = 2;
  EXPECT_TRUE(ShopShowsASkinToBuy(world)) << "Mint for 150";
  shop->selectedId = 3;
  EXPECT_FALSE(ShopShowsASkinToBuy(world)) << "Lavender for 300";
  Store().SetInt("Money", 301);
  EXPECT_TRUE(ShopShowsASkinToBuy(world)) << "Lavender for 300";
  rilo->_riloSkins[1]->SetActivated();
  EXPECT_FALSE(ShopShowsASkinToBuy(world)) << "Lavender bought";
}
