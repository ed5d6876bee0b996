// The menu's skin shop on a preview of the companion built in code: browsing,
// buying with the shop's money rule and putting a skin on, and what a restart finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/companion/Rilo.h"
#include "game/companion/SkinShopUI.h"
#include "game/core/GameData.h"
#include "tests/engine/core/StoppedChild.h"
#include "tests/game/GameFixture.h"

namespace {

// One row of the shop's stock, from which Build makes a look object with its RiloSkin.
struct SkinData {
  int id;
  const char* name;
  int price;
};

// Rilo and the shop share the same RiloSkin objects: the shop browses and sells them, while the
// companion shows the one that is worn. What is bought, worn and paid lives in the store, so it
// outlasts a rebuilt scene.
class SkinShopTest : public GameFixture {
 protected:
  // A preview with the default look (ID 1, in the list so browsing works) and three skins.
  void Build() {
    // Creation is batched until every reference is set, so that the companion and the shop do not
    // start with half their fields empty.
    world.BeginCreationBatch();
    // GameData is kept across scene loads, so a second Build after UnloadScene finds the first one
    // and must not add another.
    if (!GameData::Instance()) world.CreateObject("Data").AddComponent<GameData>();
    engine::SceneObject& preview = world.CreateObject("Preview");
    rilo = preview.AddComponent<Rilo>();
    rilo->isForShopUI = true;
    shop = world.CreateObject("Shop").AddComponent<SkinShopUI>();
    for (const SkinData& data :
         {SkinData{1, "Rilo", 0}, SkinData{2, "Mint", 500}, SkinData{3, "Lavender", 0}, SkinData{4, "Panda", 200}}) {
      engine::SceneObject& look = world.CreateObject(data.name, &preview);
      // Looks start hidden, so one seen active later was switched on by the companion or the shop.
      look.SetActive(false);
      RiloSkin* skin = look.AddComponent<RiloSkin>();
      skin->ID = data.id;
      skin->_skinName = data.name;
      skin->_price = data.price;
      // The order of this list is the order of browsing: 1, 2, 3, 4 and round again.
      shop->_skins.push_back(skin);
      if (data.id == 1)
        rilo->_defaultRilo = skin;
      else
        rilo->_riloSkins.push_back(skin);
    }
    shop->_defaultSkin = rilo->_defaultRilo;
    shop->_riloManager = rilo;
    shop->pricePanel = &world.CreateObject("PricePanel");
    shop->skinName = Label("SkinName");
    shop->price = Label("Price");
    shop->userMoney = Label("Money");
    // Pairs the address of each shop field with an object name; the loop body creates the object
    // and stores it through that address.
    for (auto [field, name] :
         {std::pair{&shop->buyButton, "Buy"}, std::pair{&shop->selectButton, "Select"},
          std::pair{&shop->selectedButton, "Selected"}, std::pair{&shop->NoMoneyWarning, "NoMoney"}})
      *field = &world.CreateObject(name);
    // Hidden from the start, so that a visible warning means a purchase was refused.
    shop->NoMoneyWarning->SetActive(false);
    world.EndCreationBatch();
    Frames(1);
  }
  engine::Text* Label(const char* name) { return world.CreateObject(name).AddComponent<engine::Text>(); }
  // Looks by their name under the preview, the rest at the top.
  bool Shown(const std::string& name) const {
    // Tries the top level first and the preview second. A name found in neither place counts as
    // not shown.
    engine::SceneObject* object = engine::FindObjectAt(world, name);
    if (!object) object = engine::FindObjectAt(world, "Preview/" + name);
    return object && object->ActiveSelf();
  }
  // Which of the three buttons shows.
  std::string Button() const {
    // The parts are joined, so two buttons showing at once give a text such as "buyselect" and
    // fail the comparison.
    return std::string(Shown("Buy") ? "buy" : "") + (Shown("Select") ? "select" : "") +
           (Shown("Selected") ? "selected" : "");
  }
  // Relies on browsing wrapping round, so any listed ID is reached from any start. An ID that is
  // not in the list would loop without end.
  void ShowSkin(int id) {
    while (shop->selectedId != id) shop->ClickRightButton();
  }

  Rilo* rilo = nullptr;
  SkinShopUI* shop = nullptr;
};

TEST_F(SkinShopTest, BrowsingWrapsRoundBothEndsAndShowsEachLookWithItsNameAndPrice) {
  Build();
  // With nothing stored the shop opens on the default look, which counts as already worn and has
  // no price to show.
  EXPECT_EQ(shop->selectedId, 1);
  EXPECT_TRUE(Shown("Rilo"));
  EXPECT_EQ(Button(), "selected");
  EXPECT_FALSE(Shown("PricePanel"));

  shop->ClickLeftButton();  // from the first to the last
  EXPECT_EQ(shop->selectedId, 4);
  EXPECT_TRUE(Shown("Panda"));
  EXPECT_FALSE(Shown("Rilo"));
  EXPECT_EQ(shop->skinName->GetText(), "Panda");
  EXPECT_EQ(shop->price->GetText(), "200");
  EXPECT_TRUE(Shown("PricePanel"));
  EXPECT_EQ(Button(), "buy");

  shop->ClickRightButton();  // from the last to the first
  EXPECT_EQ(shop->selectedId, 1);
  shop->ClickRightButton();
  EXPECT_EQ(shop->skinName->GetText(), "Mint");
}

struct PurchaseCase {
  int id;
  int money;
  bool bought;
  // A refused purchase leaves this equal to money; a successful one lowers it by the skin's price.
  int moneyAfter;
};

class SkinPurchase : public SkinShopTest, public testing::WithParamInterface<PurchaseCase> {};

TEST_P(SkinPurchase, ABuyNeedsMoreMoneyThanThePrice) {
  const PurchaseCase& purchase = GetParam();
  // Written before Build so that the shop starts with this balance.
  Store().SetInt("Money", purchase.money);
  Build();
  ShowSkin(purchase.id);
  shop->ClickBuyButton();
  EXPECT_EQ(Store().GetInt("is_rilo_skin_activated_" + std::to_string(purchase.id), 0), purchase.bought ? 1 : 0);
  EXPECT_EQ(Store().GetInt("Money", 0), purchase.moneyAfter);
  EXPECT_EQ(Shown("NoMoney"), !purchase.bought);
  // Buying does not put a skin on: the button only moves from "buy" to "select", and wearing takes
  // another click.
  EXPECT_EQ(Button(), purchase.bought ? "select" : "buy");
  EXPECT_EQ(shop->userMoney->GetText(), std::to_string(purchase.moneyAfter));
}

// The balance must be greater than the price, not equal to it: 500 does not buy skin 2 at 500,
// while 501 does and leaves 1. The free skin 3 follows the same rule, so 0 is refused and 1 is
// enough and stays 1.
INSTANTIATE_TEST_SUITE_P(Prices, SkinPurchase,
                         testing::Values(PurchaseCase{2, 500, false, 500}, PurchaseCase{2, 501, true, 1},
                                         PurchaseCase{3, 0, false, 0}, PurchaseCase{3, 1, true, 1}));

TEST_F(SkinShopTest, PuttingOnAnotherSkinKeepsTheFirstBoughtAndARestartShowsTheWornOne) {
  Store().SetInt("Money", 1000);
  Build();
  ShowSkin(3);
  shop->ClickBuyButton();
  shop->ClickSelectButton();
  EXPECT_EQ(Button(), "selected");
  ShowSkin(4);
  shop->ClickBuyButton();
  shop->ClickSelectButton();
  ShowSkin(3);
  EXPECT_EQ(Button(), "select") << "skin 3 stays bought, no longer worn";
  // Skin 3 is free and skin 4 costs 200, so 800 is left; putting skins on costs nothing.
  EXPECT_EQ(Store().GetInt("Money", 0), 1000 - 0 - 200);

  // Unloading and building again over the same store stands for a restart. The pointers rilo and
  // shop refer to the old scene until Build fills them again, so nothing may use them in between.
  world.UnloadScene();
  Frames(1);
  Build();
  EXPECT_EQ(shop->selectedId, 4);
  EXPECT_TRUE(Shown("Panda"));
  EXPECT_FALSE(Shown("Rilo"));
  EXPECT_EQ(Button(), "selected");
  rilo->ShowRilo();  // as the story scenes do
  EXPECT_TRUE(Shown("Panda"));
  // Skin 3 is still bought, but only the selected skin comes on when she is shown.
  EXPECT_FALSE(Shown("Lavender"));
}

TEST_F(SkinShopTest, WithoutItsCompanionTheShopTakesNoMoney) {
  Store().SetInt("Money", 1000);
  Build();
  // Cleared only after Build, so the shop has started normally and the gap is first met when
  // buying.
  shop->_riloManager = nullptr;
  ShowSkin(4);
  engine::LogCapture log;
  shop->ClickBuyButton();
  EXPECT_TRUE(log.Contains("_riloManager is not set"));
  // 1000 would easily pay for skin 4 at 200, so the unchanged balance comes from the missing
  // companion and not from the price rule.
  EXPECT_EQ(Store().GetInt("Money", 0), 1000);
  EXPECT_EQ(Button(), "buy");
}

}  // namespace

// The skin and its price are one commit, saved at once: a kill -9 between them keeps neither,
// one after keeps both.
TEST_F(SkinShopTest, AKillDuringAPurchaseKeepsTheMoneyAndTheSkinTogether) {
  struct Case {
    const char* stopAt;
    int activated, money;
  };
  for (const Case& c : {Case{"skin_activated", 0, 1000}, Case{nullptr, 1, 500}}) {
    SCOPED_TRACE(c.stopAt ? c.stopAt : "not stopped");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rilo-skin-purchase-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    {
      engine::SettingsStore seed;
      ASSERT_TRUE(seed.Open(file));
      seed.SetInt("Money", 1000);
      ASSERT_TRUE(seed.Save());
    }
    const ChildEnd end = RunChild(c.stopAt, [&] {
      if (!Store().Open(file)) _exit(3);
      Build();
      ShowSkin(2);
      shop->ClickBuyButton();
      // No save here: the purchase must have saved itself.
      std::_Exit(0);
    });
    EXPECT_EQ(end, c.stopAt ? ChildEnd::StoppedAtPoint : ChildEnd::Finished);
    engine::SettingsStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt("is_rilo_skin_activated_2"), c.activated);
    EXPECT_EQ(after.GetInt("Money"), c.money);
    after.Close();
    std::filesystem::remove(file);
  }
}
