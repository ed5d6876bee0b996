// One row of the achievements window: title, description and a tick when done.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class AchievementItem;

class AchievementItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Toggle> isCompleted;
  engine::Ref<engine::SceneObject> tickMark;  // shown when done: the toggle draws no mark itself

  void UpdateData(const AchievementItem& item);

  static void Describe(engine::ClassBuilder<AchievementItemUI>& c);
};
