// StatusBars: the health, stamina, hunger and thirst bars, a HUD component of
// their own, filled from the player's vital signs as they change, and which of
// them the scene's rules show at all.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/core/Vital.h"

class StatusBars : public engine::Component {
 public:
  engine::Ref<engine::Image> Image_Health;  // each a filled image, 0..1 of its total
  engine::Ref<engine::Image> Image_Stamina;
  engine::Ref<engine::Image> Image_Hungriness;
  engine::Ref<engine::SceneObject> Panel_Hungriness;
  engine::Ref<engine::Image> Image_Thirst;
  engine::Ref<engine::SceneObject> Panel_Thirst;
  engine::Ref<engine::SceneObject> Panel_FoodDrink;  // the hunger and thirst section

  static void Describe(engine::ClassBuilder<StatusBars>& c);

  void Awake() override;
  void Start() override;

  // Hunger and thirst bars only where they run; the food section only if either does.
  void ShowTheRunningBars();
  void Fill(Vital vital);
};
