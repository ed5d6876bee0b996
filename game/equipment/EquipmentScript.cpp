#include "game/equipment/EquipmentScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Localization.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/PhysicalEquipmentDetails.h"

void EquipmentScript::Describe(engine::ClassBuilder<EquipmentScript>& c) {
  c.Field("EquipmentDetail", &EquipmentScript::EquipmentDetail)
      .Field("ImageSpriteInventory", &EquipmentScript::ImageSpriteInventory)
      .Field("ImageSpriteCoin", &EquipmentScript::ImageSpriteCoin)
      .Field("Text_Money", &EquipmentScript::Text_Money)
      .Field("Text_Experience", &EquipmentScript::Text_Experience)
      .Field("Image", &EquipmentScript::Image)
      .Field("Text_Name", &EquipmentScript::Text_Name)
      .Field("Image_Money", &EquipmentScript::Image_Money)
      .Field("Image_Experience", &EquipmentScript::Image_Experience)
      .State("CurrentInStorage", &EquipmentScript::CurrentInStorage)
      .State("TemplatePath", &EquipmentScript::TemplatePath)
      .Method("Interact", &EquipmentScript::Interact)
      .Method("AssignDetails", &EquipmentScript::AssignDetails)
      .Method("Refresh", &EquipmentScript::Refresh)
      .Method("Activate", &EquipmentScript::Activate)
      .Method("DecreaseItFromInventory", &EquipmentScript::DecreaseItFromInventory);
}

// The phrase key is the prefix plus the raw name, so "Chair" is looked up as "equipment_Chair";
// without such a phrase the raw name is shown. The result is for display only, since the raw Name
// is also the storage key.
std::string EquipmentScript::ShownName(const std::string& name) {
  const engine::Localization& localization = engine::Localization::Instance();
  const std::string phrase = NAME_PHRASE_PREFIX + name;
  return localization.HasText(phrase) ? localization.Text(phrase) : name;
}

// The number is appended directly, so a translated phrase has to bring its own trailing space:
// "You have " and 3 give "You have 3".
std::string EquipmentScript::YouHave(int count) {
  const engine::Localization& localization = engine::Localization::Instance();
  const std::string prefix = localization.HasText(YOU_HAVE_PHRASE) ? localization.Text(YOU_HAVE_PHRASE) : "You have ";
  return prefix + std::to_string(count);
}

void EquipmentScript::OnEnable() { Refresh(); }

void EquipmentScript::Interact() {
  InventoryManager* manager = InventoryManager::Instance.Get();
  if (!manager) {
    engine::Log::Error("EquipmentScript on '", Object().Name(), "': no InventoryManager in this scene; nothing done");
    return;
  }
  if (manager->inventoryMode == InventoryMode::SellerShopIsOpen)
    manager->Buy(this);
  else
    manager->Use(this);
}

void EquipmentScript::AssignDetails(PhysicalEquipmentDetails* details) {
  EquipmentDetail = details;
  Refresh();
}

// Rereads the owned count and can only switch the entry on. Hiding an entry with nothing owned is
// left to FillInventoryForm, because the shop also shows pieces the player does not own.
void EquipmentScript::Activate() {
  const PhysicalEquipmentDetails* details = EquipmentDetail.Get();
  if (!details) return;
  CurrentInStorage = engine::SettingsStore::Main().GetInt(details->Name);
  if (CurrentInStorage > 0) Object().SetActive(true);
}

void EquipmentScript::Refresh() {
  const PhysicalEquipmentDetails* details = EquipmentDetail.Get();
  if (!details) return;
  // Has to come before the form is chosen, because FillInventoryForm decides from the count read
  // here.
  Activate();
  const InventoryManager* manager = InventoryManager::Instance.Get();
  // The shop form is the fallback, used in every mode but the open player inventory and also when
  // there is no manager.
  if (manager && manager->inventoryMode == InventoryMode::PlayerInventoryIsOpen)
    FillInventoryForm();
  else
    FillShopForm();
  if (engine::Image* picture = Image.Get()) picture->sprite = details->ImageSprite;
}

void EquipmentScript::FillInventoryForm() {
  if (CurrentInStorage <= 0) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  if (engine::Text* money = Text_Money.Get()) money->SetText(YouHave(CurrentInStorage));
  if (engine::Text* name = Text_Name.Get()) name->SetText(ShownName(EquipmentDetail->Name));
  // The shop form may have filled these same widgets earlier, so the experience text is emptied
  // and its icon hidden; FillShopForm turns the icon on again.
  if (engine::Text* experience = Text_Experience.Get()) experience->SetText("");
  if (engine::Image* icon = Image_Money.Get()) icon->sprite = ImageSpriteInventory;
  if (engine::Image* icon = Image_Experience.Get()) icon->Object().SetActive(false);
}

void EquipmentScript::FillShopForm() {
  const PhysicalEquipmentDetails& details = *EquipmentDetail;
  if (engine::Text* money = Text_Money.Get()) money->SetText(std::to_string(details.Price));
  if (engine::Text* name = Text_Name.Get()) name->SetText(ShownName(details.Name));
  if (engine::Image* icon = Image_Money.Get()) icon->sprite = ImageSpriteCoin;
  if (engine::Text* experience = Text_Experience.Get()) experience->SetText(std::to_string(details.RequiredExperience));
  if (engine::Image* icon = Image_Experience.Get()) icon->Object().SetActive(true);
  // Brings back an entry that the inventory form hid because its count was zero.
  Object().SetActive(true);
}

// Counts down from the copy in CurrentInStorage without rereading the store, so that copy must be
// up to date: 3 in memory writes 2. The text on screen changes only at the next Refresh.
void EquipmentScript::DecreaseItFromInventory() {
  const PhysicalEquipmentDetails* details = EquipmentDetail.Get();
  if (!details) return;
  CurrentInStorage -= 1;
  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.SetInt(details->Name, CurrentInStorage);
  store.Save();
}
