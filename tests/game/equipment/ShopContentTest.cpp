// The shop as the story scenes build it from content: the seller in the street,
// the pieces he sells (each a complete piece with its pictures and names in both
// languages), the window's entries and the tool panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Localization.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "game/equipment/TemplateCopies.h"
#include "game/hud/GameCanvas.h"
#include "game/inventory/SellerScript.h"
#include "tests/game/GameFixture.h"

namespace {

// Loads the real scenes and follows what the shop refers to down to its end: template paths to
// components, picture names to files, phrases to both languages. Load comes first in each test,
// since it fetches the shop of the scene just loaded. The checks find gaps in the content that a
// room built in code would not show.
class ShopContentTest : public GameFixture {
 protected:
  void Load(int scene) {
    ASSERT_TRUE(world.Scenes().LoadNow(scene));
    // The scene's objects get two frames to start before the shop is fetched and its lists are
    // read.
    Frames(2);
    shop = InventoryManager::Instance.Get();
    ASSERT_TRUE(shop);
  }
  // Leaves the asked language switched on, because the localization is one shared object; a check
  // that depends on the language has to set it itself.
  bool HasText(const std::string& language, const std::string& phrase) {
    engine::Localization& localization = engine::Localization::Instance();
    localization.SetCurrentLanguage(language);
    return localization.HasText(phrase);
  }
  bool Exists(const char* folder, const std::string& name) {
    return std::filesystem::exists(content.Root() / folder / (name + ".png"));
  }
  InventoryManager* shop = nullptr;
};

}  // namespace

TEST_F(ShopContentTest, EveryPieceOnSaleIsCompleteAndNamedInBothLanguages) {
  Load(2);
  ASSERT_GE(shop->Equipments.size(), 6u);
  // Posters are counted and whatever else is on sale passes for a decoration, so of six pieces
  // with three posters the other three are decorations.
  int posters = 0;
  for (const engine::TemplateRef& path : shop->Equipments) {
    auto* piece = TemplateCopies::FindComponent<PhysicalEquipmentDetails>(path.path);
    ASSERT_TRUE(piece) << path.path;
    // The piece at "Equipment/Plant" must call itself "Plant": the owned count is stored under
    // that bare name, and a mismatch would part the piece from its template.
    EXPECT_EQ("Equipment/" + piece->Name, path.path) << "the name is the stored key and the template's";
    EXPECT_GT(piece->Price, 0) << path.path;
    EXPECT_GT(piece->RepairingPrice, 0) << path.path;
    EXPECT_GT(piece->TotalHealth, 0) << path.path;
    EXPECT_TRUE(piece->FaultParticle) << path.path;
    EXPECT_TRUE(Exists("sprites", piece->ImageSprite)) << path.path;
    const ObjectPlacing* checker = piece->GetComponent<ObjectPlacing>();
    ASSERT_TRUE(checker) << path.path;
    EXPECT_TRUE(checker->Collider_HasTrigger_Placing && checker->Collider_HasTrigger_Placing->isTrigger) << path.path;
    EXPECT_TRUE(checker->Rigidbody_Placing && checker->Rigidbody_Placing->isKinematic) << path.path;
    if (piece->equipmentType == EquipmentType::Poster) {
      ++posters;
      const auto* face = piece->Object().GetComponentInChildren<engine::SpriteRenderer>(true);
      ASSERT_TRUE(face) << path.path;
      // A poster needs two pictures: the one for the shop window lies in sprites, the one on its
      // face in textures.
      EXPECT_TRUE(std::filesystem::exists(content.Root() / "textures" / (face->texture + ".png"))) << path.path;
    }
    for (const char* language : {"en", "ru"})
      EXPECT_TRUE(HasText(language, "equipment_" + piece->Name)) << path.path << " in " << language;
  }
  EXPECT_GE(posters, 2);
  EXPECT_GE(static_cast<int>(shop->Equipments.size()) - posters, 2) << "decorations";
}

TEST_F(ShopContentTest, TheStreetHasTheSellerWithLinesInBothLanguages) {
  Load(1);
  SellerScript* seller = world.FindFirst<SellerScript>();
  ASSERT_TRUE(seller);
  ASSERT_FALSE(seller->MeetingConversations.empty());
  // The seller's lines are phrase keys, not the words themselves, so each must be found in both
  // languages.
  for (const std::string& line : seller->MeetingConversations)
    for (const char* language : {"en", "ru"}) EXPECT_TRUE(HasText(language, line)) << line << " in " << language;
  // One entry for each piece on sale, made without the window having been opened.
  EXPECT_EQ(shop->Inventories.size(), shop->Equipments.size()) << "the shop window is filled at start";
}

TEST_F(ShopContentTest, TheHudWiresTheWindowTheToolPanelAndTheFoodList) {
  Load(2);
  const GameCanvas* canvas = GameCanvas::Instance.Get();
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(canvas->foodDrinkList->Container_FoodDrink);
  EXPECT_FALSE(canvas->foodDrinkList->Item_FoodDrink.IsEmpty());
  EXPECT_TRUE(shop->Container_Decoration && shop->Container_Poster && shop->Panel_LocatingInfo && shop->Title);
  const MechanicSelectionManager* tools = MechanicSelectionManager::Instance.Get();
  ASSERT_TRUE(tools);
  EXPECT_TRUE(tools->Panel_MechanicSelection && tools->Button_Free && tools->Button_Build && tools->Button_Fix &&
              tools->Button_Clean);
  EXPECT_EQ(shop->FoodAndDrinks.size(), 2u);
  for (const engine::TemplateRef& food : shop->FoodAndDrinks) EXPECT_TRUE(TemplateCopies::Find(food.path)) << food.path;
}
