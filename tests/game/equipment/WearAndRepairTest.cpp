// A placed piece wears as it is used, shows its fault once broken and is mended
// with the wrench for its repair price.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/equipment/ShopFixture.h"

namespace {

// Each test starts with a poster built on the wall and the camera one metre from it, so that the
// player's aim finds it. Wear is then caused by direct calls or by letting time pass, and is
// followed in the piece's health, its stored key and its fault effect.
class WearAndRepairTest : public ShopFixture {
 protected:
  void SetUp() override {
    BuildShop();
    BuildRoom();
    Own(POSTER, 1);
    LookDown(0);
    ObjectPlacing* checker = TakeOut(POSTER);
    ASSERT_TRUE(checker && checker->CanLocate);
    // Taken before building: this component stays on the piece, while the placing one is removed.
    piece = checker->GetComponent<PhysicalEquipmentDetails>();
    shop->Click_Button_Locate();
    camera->GetTransform().SetPosition({0, EYE, 3});  // within reach of the poster
    Frames(2);
  }
  // Judged by what the player sees, the running fault effect, and not by the health number.
  bool Broken() const { return piece->FaultParticle->IsPlaying(); }

  PhysicalEquipmentDetails* piece = nullptr;
};

}  // namespace

TEST_F(WearAndRepairTest, EachUseWearsItAndTheLastOneBreaksIt) {
  piece->Health = 8;
  piece->UseTheEquipment();
  EXPECT_EQ(piece->Health, 4);
  EXPECT_FALSE(Broken());
  piece->UseTheEquipment();  // Health 4, Consumption 4
  EXPECT_EQ(piece->Health, 0);
  EXPECT_TRUE(Broken());
  EXPECT_EQ(Store().GetInt(piece->HealthKey()), 0);
  // Name, index and suffix: the first poster has index 0, so two posters keep separate conditions.
  EXPECT_EQ(piece->HealthKey(), "PosterSun0_Health");
}

TEST_F(WearAndRepairTest, APlacedPieceIsUsedInPlayUntilItBreaks) {
  const int uses = piece->TotalHealth / piece->Consumption;
  Seconds(piece->UseEverySeconds * 1.5);
  EXPECT_EQ(piece->Health, piece->TotalHealth - piece->Consumption) << "one use";
  EXPECT_EQ(canvas->hintLines->Text_RepairHint->GetText(), "R TO REPAIR") << "aimed at a worn piece";
  Seconds(piece->UseEverySeconds * (uses + 2));
  EXPECT_EQ(piece->Health, 0) << "a broken piece is not used further";
  EXPECT_TRUE(Broken());
}

TEST_F(WearAndRepairTest, TheWrenchMendsItForItsPriceAndOnlyWithEnoughMoney) {
  piece->Health = 0;
  // A direct call wears even a broken piece, from 0 to -4, which is the value found again after
  // the refused repair.
  piece->UseTheEquipment();
  ASSERT_TRUE(Broken());
  // More than the price of 3, so the refusal can only come from the missing wrench.
  SetMoney(10);
  hero->Repair();
  EXPECT_EQ(Warning(), "Repair Needed!") << "no wrench in hand";

  hands->Switch_Hand(Hand_Type::Repair);
  SetMoney(2);  // the poster's repair costs 3
  hero->Repair();
  EXPECT_EQ(Warning(), "Insufficent Money!");
  EXPECT_EQ(piece->Health, -4);
  EXPECT_EQ(Store().GetInt("Money"), 2);

  // Exactly the price is enough and leaves 0.
  SetMoney(3);
  hero->Repair();
  EXPECT_EQ(piece->Health, piece->TotalHealth);
  EXPECT_EQ(Store().GetInt(piece->HealthKey()), piece->TotalHealth);
  EXPECT_EQ(Store().GetInt("Money"), 0);
  EXPECT_FALSE(Broken());
}

TEST_F(WearAndRepairTest, AReloadedPieceKeepsItsConditionAndItsFault) {
  Store().SetInt(piece->HealthKey(), -2);
  piece->LoadProfile();
  // A health below 0 is loaded as it is and counts as broken, just like 0.
  EXPECT_EQ(piece->Health, -2);
  EXPECT_TRUE(Broken());
  Store().DeleteKey(piece->HealthKey());
  piece->LoadProfile();
  EXPECT_EQ(piece->Health, piece->TotalHealth) << "no stored condition: as new";
  EXPECT_FALSE(Broken());
}
