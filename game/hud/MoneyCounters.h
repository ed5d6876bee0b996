// MoneyCounters: the money and energy counters and their change notifications
// ("+200", "-50"), a HUD component of their own, driven by the economy's change
// events.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class MoneyCounters : public engine::Component {
 public:
  engine::Ref<engine::Text> Text_Money;
  engine::Ref<engine::Text> Text_Energy;
  engine::Ref<engine::SceneObject> Panel_SpendGetNotification;  // its default clip shows a change
  engine::Ref<engine::Text> Text_SpendGetNotification;
  engine::Ref<engine::SceneObject> Panel_SpendEnergyNotification;
  engine::Ref<engine::Text> Text_SpendEnergyNotification;

  static void Describe(engine::ClassBuilder<MoneyCounters>& c);

  void Awake() override;
  void Start() override;

  // Reloads the balances from the economy and writes them into the counters.
  void UpdateCounters();
  void ShowMoneyChange(int amount);
  void ShowEnergyChange(int amount);
};
