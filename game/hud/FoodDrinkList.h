// FoodDrinkList: the list of stored food and drink beside the tool panel, a HUD
// component of its own: one entry per kind with portions left, rebuilt when the
// tool panel says the stores changed, and only where the scene counts hunger or
// thirst.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

class FoodDrinkList : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Container_FoodDrink;
  engine::TemplateRef Item_FoodDrink;  // one food or drink entry; carries a FoodDrinkConsume

  static void Describe(engine::ClassBuilder<FoodDrinkList>& c);

  void Awake() override;

  void Rebuild();
};
