// TaskPlaceBatteriesScript: the batteries placed, the player's inventory is emptied
// and the portal back to day opens.
#pragma once

#include "game/tasks/ATaskScript.h"

class Inventory;

class TaskPlaceBatteriesScript : public ATaskScript {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;
  engine::Ref<Inventory> _playerInventory;

  static void Describe(engine::ClassBuilder<TaskPlaceBatteriesScript>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
