// FoodDrinkConsume: one entry of the tool panel's food and drink list: the
// stored portions of one food or drink, eaten or drunk one at a time.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FoodDrinkConsume : public engine::Component {
 public:
  std::string Name;  // the item's name
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Text> text_name;
  engine::Ref<engine::Text> text_amount;

  static void Describe(engine::ClassBuilder<FoodDrinkConsume>& c);

  void Assign(const std::string& s, const std::string& t, int amount);
  void Consume();
};
