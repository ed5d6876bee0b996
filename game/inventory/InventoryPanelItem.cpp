/*
 * Holds one icon's item name and hands the item's sprite to the image component.
 */
#include "game/inventory/InventoryPanelItem.h"

#include "engine/core/Log.h"

void InventoryPanelItem::Describe(engine::ClassBuilder<InventoryPanelItem>& c) {
  c.Field("_image", &InventoryPanelItem::_image)
      .Field("_text", &InventoryPanelItem::_text)
      .State("ItemName", &InventoryPanelItem::_itemName)
      .Method("SetData", &InventoryPanelItem::SetData);
}

void InventoryPanelItem::SetSprite(const std::string& sprite) {
  if (engine::Image* image = _image.Get())
    image->sprite = sprite;
  else
    engine::Log::Error("InventoryPanelItem on '", Name(), "': _image is not set; no icon for ", _itemName);
}

void InventoryPanelItem::SetData(const std::string& itemName, const std::string& itemSprite) {
  // Stored before the sprite is set, because SetSprite names the item in its error when _image is
  // unset.
  _itemName = itemName;
  SetSprite(itemSprite);
}
