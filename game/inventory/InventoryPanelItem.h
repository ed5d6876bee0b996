// InventoryPanelItem: one icon of the inventory panel, named after its item.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryPanelItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _text;  // not written

  static void Describe(engine::ClassBuilder<InventoryPanelItem>& c);

  const std::string& ItemName() const { return _itemName; }
  void SetItemName(const std::string& name) { _itemName = name; }
  void SetSprite(const std::string& sprite);
  void SetData(const std::string& itemName, const std::string& itemSprite);

 private:
  std::string _itemName;
};
