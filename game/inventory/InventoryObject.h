// InventoryObject: an item the player can pick up and a keeper can take, known
// by its name, which is also the name of its template under "InventoryItems/".
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "game/player/AimCondition.h"

class InventoryObject : public engine::Component, public AimCondition {
 public:
  std::string _uiSprite;      // icon in the inventory panel
  std::string _name;          // never contains ";"
  std::string _objectiveTag;  // how tasks and keepers recognise its kind ("BatteryObject")
  int _taskId = -1;           // the task during which it can be picked up; -1: any time
  engine::Ref<engine::SceneObject> _positionForRewardHint;

  static void Describe(engine::ClassBuilder<InventoryObject>& c);

  const std::string& Name() const { return _name; }
  const std::string& ObjectiveTag() const { return _objectiveTag; }
  const std::string& UISprite() const { return _uiSprite; }
  int TaskId() const { return _taskId; }
  engine::SceneObject* PositionForRewardHint() const { return _positionForRewardHint.Get(); }
  bool IsAvailable() const;
  // The player's aim outlines it only while it may be taken.
  bool AllowsHighlight() const override { return IsAvailable(); }
};
