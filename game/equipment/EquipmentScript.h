// EquipmentScript: one entry of the window shared by the shop and the player's
// inventory. In the shop it shows a piece's price and required experience and
// buys one when pressed; in the inventory it shows how many the player owns and
// starts placing one.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PhysicalEquipmentDetails;

class EquipmentScript : public engine::Component {
 public:
  static constexpr const char* YOU_HAVE_PHRASE = "shop_you_have";  // "You have "
  static constexpr const char* NAME_PHRASE_PREFIX = "equipment_";  // + Name: the name shown

  engine::Ref<PhysicalEquipmentDetails> EquipmentDetail;  // the template shown
  std::string ImageSpriteInventory;                       // small icon in inventory form
  std::string ImageSpriteCoin;                            // small icon in shop form
  engine::Ref<engine::Text> Text_Money;                   // price, or owned count
  engine::Ref<engine::Text> Text_Experience;
  engine::Ref<engine::Image> Image;  // the piece's picture
  engine::Ref<engine::Text> Text_Name;
  engine::Ref<engine::Image> Image_Money;
  engine::Ref<engine::Image> Image_Experience;
  int CurrentInStorage = 0;  // owned count as last read
  std::string TemplatePath;  // where a placed copy comes from

  static void Describe(engine::ClassBuilder<EquipmentScript>& c);

  void OnEnable() override;

  void Interact();
  void AssignDetails(PhysicalEquipmentDetails* details);
  void Refresh();
  void Activate();
  void DecreaseItFromInventory();

  // The name the player reads: the translated one when there is one.
  static std::string ShownName(const std::string& name);
  static std::string YouHave(int count);

 private:
  void FillInventoryForm();
  void FillShopForm();
};
