// TaskItem: one task of a scene's chain, authored as a data file (a template
// under content/templates/Tasks/<scene>/ holding one object with this component).
// The run-time state (done, assigned, steps left) is loaded from and saved to the store.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "game/core/ItemEnums.h"
#include "game/speech/SpeechInfo.h"

class TaskItem : public engine::Component {
 public:
  std::string Starting_SceneObject;  // receives Starting_Event_Name on assignment; empty for none
  std::string Starting_Event_Name;
  int ID = 0;  // unique in the scene; the chain follows the order of IDs
  std::string Title;
  std::string Description;  // phrase name shown in the panel, or the text itself
  std::string Icon;         // sprite
  bool isDone = false;
  bool isAssigned = false;
  int CoinAmount = 0;  // paid on completion; 0 or less pays nothing
  bool ShowMarker = false;
  std::string MarkerName;  // object the target arrow points at
  int RemainingAmount = 1;
  int TotalAmount = 1;
  std::string ObjectiveName;  // advances through CheckTaskByName; empty for none
  std::string End_SceneObject;
  std::string End_Event_Name;
  int NextTaskIDToAssign = 0;  // 0: none
  SpeechInfo StartSpeech;
  bool AnyObjective = false;                                // any CheckTaskByName advances it
  InteractionType interactionType = InteractionType::None;  // the Part's `InteractionType`
  std::string ObjectiveTag;
  bool isDay = true;
  bool isMaybeDoneNotInOrder = false;
  bool isReusable = false;

  static void Describe(engine::ClassBuilder<TaskItem>& c);
};
