// TaskItemUI: one entry of the task panel, made from the manager's template:
// the description, the icon (later the tick) and the steps still needed.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TaskItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> Description;
  engine::Ref<engine::Text> Counter_Text;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Image> Counter_Image;  // its object is shown only for tasks of several steps
  int ID = 0;

  static void Describe(engine::ClassBuilder<TaskItemUI>& c);
};
