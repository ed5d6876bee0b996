/*
 * Empties the player's inventory and switches the portal effect on as a task script's one-time
 * step; a reference left unset is logged and does not hold up the other step.
 */
#include "game/tasks/TaskPlaceBatteriesScript.h"

#include "engine/core/Log.h"
#include "game/inventory/Inventory.h"
#include "game/tasks/TaskScriptSteps.h"

void TaskPlaceBatteriesScript::Describe(engine::ClassBuilder<TaskPlaceBatteriesScript>& c) {
  c.Base<ATaskScript>()
      .Field("_portalEffect", &TaskPlaceBatteriesScript::_portalEffect)
      .Field("_playerInventory", &TaskPlaceBatteriesScript::_playerInventory);
}

void TaskPlaceBatteriesScript::StartScript() {
  if (_playerInventory)
    _playerInventory->Clear();
  else
    engine::Log::Error("TaskPlaceBatteriesScript on '", Name(), "': _playerInventory is not set; nothing is cleared");
  TaskScriptSteps::SetActive(*this, _portalEffect.Get(), "_portalEffect", true);
}

// Leaves the inventory alone, so applying the end state of a task already done does not repeat
// StartScript's clearing.
void TaskPlaceBatteriesScript::AfterScriptEvent() { ShowHideObjects(); }
