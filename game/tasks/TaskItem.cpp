/*
 * Binds the fields of a task's data file to the TaskItem members, which the TaskManager then reads
 * and changes.
 */
#include "game/tasks/TaskItem.h"

// The names are the keys used in the data, so renaming one means changing the task files too.
// "InteractionType" differs from its member interactionType in the first letter. Values given for
// isDone and isAssigned are replaced from the store by TaskManager::LoadTask; RemainingAmount is
// replaced there unless the task is done.
void TaskItem::Describe(engine::ClassBuilder<TaskItem>& c) {
  c.Field("Starting_SceneObject", &TaskItem::Starting_SceneObject)
      .Field("Starting_Event_Name", &TaskItem::Starting_Event_Name)
      .Field("ID", &TaskItem::ID)
      .Field("Title", &TaskItem::Title)
      .Field("Description", &TaskItem::Description)
      .Field("Icon", &TaskItem::Icon)
      .Field("isDone", &TaskItem::isDone)
      .Field("isAssigned", &TaskItem::isAssigned)
      .Field("CoinAmount", &TaskItem::CoinAmount)
      .Field("ShowMarker", &TaskItem::ShowMarker)
      .Field("MarkerName", &TaskItem::MarkerName)
      .Field("RemainingAmount", &TaskItem::RemainingAmount)
      .Field("TotalAmount", &TaskItem::TotalAmount)
      .Field("ObjectiveName", &TaskItem::ObjectiveName)
      .Field("End_SceneObject", &TaskItem::End_SceneObject)
      .Field("End_Event_Name", &TaskItem::End_Event_Name)
      .Field("NextTaskIDToAssign", &TaskItem::NextTaskIDToAssign)
      .Field("StartSpeech", &TaskItem::StartSpeech)
      .Field("AnyObjective", &TaskItem::AnyObjective)
      .Field("InteractionType", &TaskItem::interactionType)
      .Field("ObjectiveTag", &TaskItem::ObjectiveTag)
      .Field("isDay", &TaskItem::isDay)
      .Field("isMaybeDoneNotInOrder", &TaskItem::isMaybeDoneNotInOrder)
      .Field("isReusable", &TaskItem::isReusable);
}
