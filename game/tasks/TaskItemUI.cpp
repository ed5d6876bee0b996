/*
 * Binds the parts of a task panel entry, which TaskManager::CreateEntry fills and CompleteTask
 * ticks off.
 */
#include "game/tasks/TaskItemUI.h"

void TaskItemUI::Describe(engine::ClassBuilder<TaskItemUI>& c) {
  c.Field("Description", &TaskItemUI::Description)
      .Field("Counter_Text", &TaskItemUI::Counter_Text)
      .Field("Image", &TaskItemUI::Image)
      .Field("Counter_Image", &TaskItemUI::Counter_Image)
      .Field("ID", &TaskItemUI::ID);
}
