// One row of the achievements window: its icon, title, description and a tick when done.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class AchievementItem;

class AchievementItemUI : public engine::Component {
 public:
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Toggle> isCompleted;
  engine::Ref<engine::SceneObject> tickMark;  // shown when done: the toggle draws no mark itself
  engine::Ref<engine::Image> icon;            // optional: bright when done, dimmed while still to do
  static constexpr float TO_DO_OPACITY = 0.3f;

  void UpdateData(const AchievementItem& item);

  static void Describe(engine::ClassBuilder<AchievementItemUI>& c);
};
