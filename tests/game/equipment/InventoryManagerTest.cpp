// The seller's shop and the counted store: buying by the money and experience
// rules, the owned counts shown in the inventory form and kept across a restart,
// and the seller's meeting lines before his shop opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/inventory/SellerScript.h"
#include "game/speech/SpeechManager.h"
#include "tests/engine/core/StoppedChild.h"
#include "tests/game/equipment/ShopFixture.h"

namespace {

class InventoryManagerTest : public ShopFixture {
 protected:
  void SetUp() override { BuildShop(); }
  std::string MoneyText(const char* name) { return Entry(name)->Text_Money->GetText(); }
};

}  // namespace

TEST_F(InventoryManagerTest, TheShopListsEveryPieceUnderItsTabInShopForm) {
  ASSERT_EQ(shop->Inventories.size(), 6u);
  EXPECT_EQ(shop->Container_Decoration->GetTransform().Children().size(), 3u);
  EXPECT_EQ(shop->Container_Poster->GetTransform().Children().size(), 3u);
  EquipmentScript* entry = Entry(DEMANDING);
  EXPECT_EQ(entry->Text_Money->GetText(), "25");
  EXPECT_EQ(entry->Text_Experience->GetText(), "5");
  EXPECT_EQ(entry->Text_Name->GetText(), "Mountain poster");
  EXPECT_EQ(entry->Image->sprite, "equipment_PosterMountains");
  EXPECT_TRUE(entry->Image_Experience->Object().ActiveSelf());
}

TEST_F(InventoryManagerTest, BuyingFollowsTheMoneyAndTheExperience) {
  struct Case {
    const char* name;
    int money, energy;
    const char* warning;
    int moneyAfter, owned;
  };
  const Case cases[] = {
      {"money equal to the price", 25, 5, "Added to Inventory!", 0, 1},
      {"one coin short", 24, 5, "Insufficent Money!", 24, 0},
      {"experience short, money plenty", 500, 4, "Insufficent Experience!", 500, 0},
  };
  for (const Case& c : cases) {
    Store().DeleteKey(DEMANDING);
    SetMoney(c.money);
    Store().SetInt("Energy", c.energy);
    Entry(DEMANDING)->Interact();
    EXPECT_EQ(Warning(), c.warning) << c.name;
    EXPECT_EQ(Store().GetInt("Money"), c.moneyAfter) << c.name;
    EXPECT_EQ(Store().GetInt(DEMANDING), c.owned) << c.name;
  }
}

TEST_F(InventoryManagerTest, TwoBoughtShowAsTwoOwnedAndOnlyOwnedPiecesAreListed) {
  SetMoney(100);
  Entry(POSTER)->Interact();
  Entry(POSTER)->Interact();
  EXPECT_EQ(Store().GetInt(POSTER), 2);
  EXPECT_EQ(Store().GetInt("Money"), 80);
  shop->LoadMyInventory();
  EXPECT_EQ(shop->inventoryMode, InventoryMode::PlayerInventoryIsOpen);
  EXPECT_EQ(MoneyText(POSTER), "You have 2");
  EXPECT_EQ(Entry(POSTER)->Image_Money->sprite, "icon_box");
  EXPECT_FALSE(Entry(POSTER)->Image_Experience->Object().ActiveSelf());
  EXPECT_FALSE(Entry(DECORATION)->Object().ActiveSelf()) << "none owned";
  shop->LoadAllObjects();
  Frames(1);
  EXPECT_TRUE(shop->FindEntry(DECORATION)->Object().ActiveSelf()) << "the shop offers it again";
}

TEST_F(InventoryManagerTest, TheCountedStoreOutlivesARestart) {
  const auto file = std::filesystem::temp_directory_path() / ("rilo-shop-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  ASSERT_TRUE(Store().Open(file));
  SetMoney(30);
  Entry(POSTER)->Interact();
  Store().Close();  // nothing left in memory
  EXPECT_EQ(Store().GetInt(POSTER), 0);
  ASSERT_TRUE(Store().Open(file));
  shop->LoadMyInventory();
  EXPECT_EQ(MoneyText(POSTER), "You have 1");
  EXPECT_EQ(Store().GetInt("Money"), 20);
  Store().Close();
  std::filesystem::remove(file);
}

TEST_F(InventoryManagerTest, TheOwnedCountReadsInRussianToo) {
  engine::Localization::Instance().SetCurrentLanguage("ru");
  Own(POSTER, 3);
  EXPECT_EQ(MoneyText(POSTER), "У вас 3");
  EXPECT_EQ(Entry(POSTER)->Text_Name->GetText(), "Постер «Солнце»");
}

TEST_F(InventoryManagerTest, TheSellerSpeaksHisMeetingLinesBeforeHisShopOpens) {
  world.BeginCreationBatch();
  SpeechManager* speech = world.CreateObject("SpeechManager").AddComponent<SpeechManager>();
  engine::SceneObject& man = world.CreateObject("Seller");
  SellerScript* seller = man.AddComponent<SellerScript>();
  seller->Name = "Mr. Hobbs";
  seller->MeetingConversations = {"shop_seller_meet_1", "shop_seller_meet_2", "shop_seller_meet_3"};
  man.GetTransform().SetPosition({1, 0, 0});
  world.EndCreationBatch();
  Frames(1);
  for (int talk = 1; talk <= 3; ++talk) {
    seller->Talk();
    EXPECT_FALSE(canvas->shopWindow->Panel_Inventory->ActiveSelf()) << "talk " << talk;
    EXPECT_EQ(Store().GetInt(SellerScript::MET_KEY), talk == 3 ? 1 : 0) << "talk " << talk;
    Seconds(1.1);
  }
  EXPECT_TRUE(seller->isRotating || seller->rotationTime == 1) << "he turns to the player";
  seller->Talk();
  EXPECT_TRUE(canvas->shopWindow->Panel_Inventory->ActiveSelf()) << "the fourth talk opens the shop";
  EXPECT_EQ(manager->CurrentMode, Mode::InSellerList);
  EXPECT_EQ(shop->inventoryMode, InventoryMode::SellerShopIsOpen);
  seller->Leave();
  EXPECT_FALSE(canvas->shopWindow->Panel_Inventory->ActiveSelf());
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
  (void)speech;
}

// The money and the piece it bought are one commit: a kill -9 between them keeps neither.
TEST_F(InventoryManagerTest, AKillDuringAPurchaseKeepsTheMoneyAndThePieceTogether) {
  struct Case {
    const char* stopAt;
    int money, owned;
  };
  for (const Case& c : {Case{"piece_paid", 100, 0}, Case{nullptr, 75, 1}}) {
    SCOPED_TRACE(c.stopAt ? c.stopAt : "not stopped");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rilo-piece-purchase-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    {
      engine::SettingsStore seed;
      ASSERT_TRUE(seed.Open(file));
      seed.SetInt("Money", 100);
      seed.SetInt("Energy", 5);
      ASSERT_TRUE(seed.Save());
    }
    const ChildEnd end = RunChild(c.stopAt, [&] {
      if (!Store().Open(file)) _exit(3);
      Entry(DEMANDING)->Interact();
      std::_Exit(0);  // no save of its own: the purchase saved itself
    });
    EXPECT_EQ(end, c.stopAt ? ChildEnd::StoppedAtPoint : ChildEnd::Finished);
    engine::SettingsStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt("Money"), c.money);
    EXPECT_EQ(after.GetInt(DEMANDING), c.owned);
    after.Close();
    std::filesystem::remove(file);
  }
}
