#include "game/services/AchievementItemUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/services/AchievementItem.h"

void AchievementItemUI::UpdateData(const AchievementItem& item) {
  const engine::Localization& words = engine::Localization::Instance();
  if (engine::Text* text = title.Get()) text->text = words.Text(item.TitleTextKey());
  if (engine::Text* text = description.Get()) text->text = words.Text(item.DescriptionTextKey());
  if (engine::Toggle* tick = isCompleted.Get()) tick->SetIsOnWithoutNotify(item.IsCompleted());
  if (engine::SceneObject* mark = tickMark.Get()) mark->SetActive(item.IsCompleted());
  if (engine::Image* picture = icon.Get()) picture->color.a = item.IsCompleted() ? 1 : TO_DO_OPACITY;
  if (!title || !description || !isCompleted)
    engine::Log::Error("AchievementItemUI on '", Name(), "': a widget is missing; the row shows what it can");
}

void AchievementItemUI::Describe(engine::ClassBuilder<AchievementItemUI>& c) {
  c.Field("title", &AchievementItemUI::title)
      .Field("description", &AchievementItemUI::description)
      .Field("isCompleted", &AchievementItemUI::isCompleted)
      .Field("tickMark", &AchievementItemUI::tickMark)
      .Field("icon", &AchievementItemUI::icon);
}
