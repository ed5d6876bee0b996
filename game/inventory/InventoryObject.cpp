/*
 * Registers the item's fields with the engine and decides from the currently assigned task whether
 * the item is available.
 */
#include "game/inventory/InventoryObject.h"

#include "game/interaction/TaskReports.h"

void InventoryObject::Describe(engine::ClassBuilder<InventoryObject>& c) {
  c.Field("_uiSprite", &InventoryObject::_uiSprite)
      .Field("_name", &InventoryObject::_name)
      .Field("_objectiveTag", &InventoryObject::_objectiveTag)
      .Field("_taskId", &InventoryObject::_taskId)
      .Field("_positionForRewardHint", &InventoryObject::_positionForRewardHint)
      .Method("IsAvailable", &InventoryObject::IsAvailable);
}

// With _taskId 7 this holds only while task 7 is assigned.
bool InventoryObject::IsAvailable() const { return _taskId == -1 || _taskId == TaskReports::AssignedTaskId(); }
