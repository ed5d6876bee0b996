// The item templates under "InventoryItems/", each read once per scene into a
// hidden copy, so that the store can read an item's name, tag and icon and place
// fresh copies without creating anything visible.
#pragma once

#include <string>

#include "engine/core/Math.h"

class InventoryObject;

class InventoryTemplates {
 public:
  static constexpr const char* PATH_PREFIX = "InventoryItems/";
  static constexpr const char* ANCHOR_NAME = "Anchor3D";

  // The template's item; nullptr (the engine logs the path) when there is no such
  // template or it carries no InventoryObject (logged here).
  static InventoryObject* Find(const std::string& itemName);
  // A live copy in the world placed so that its "Anchor3D" (or, lacking one, its
  // root) lands on `position`; nullptr when there is no template.
  static InventoryObject* Place(const std::string& itemName, engine::Vector3 position);
};
