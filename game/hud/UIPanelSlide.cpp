/*
 * Moves the panel between two anchored positions that Start works out from the panel's own height,
 * so Start has to run before either show method. ShowAndHidePanel queues the slide in, the wait
 * and the slide out as one sequence, while ShowPanel slides in and leaves the panel there. Both
 * switch the panel's object on first, and neither switches it off afterwards.
 */
#include "game/hud/UIPanelSlide.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"

void UIPanelSlide::Describe(engine::ClassBuilder<UIPanelSlide>& c) {
  c.Field("panel", &UIPanelSlide::panel)
      .Field("showDuration", &UIPanelSlide::showDuration)
      .Field("slideTime", &UIPanelSlide::slideTime)
      .Field("isShowOnStart", &UIPanelSlide::isShowOnStart)
      .State("hiddenPos", &UIPanelSlide::hiddenPos)
      .State("visiblePos", &UIPanelSlide::visiblePos)
      .Method("ShowAndHidePanel", &UIPanelSlide::ShowAndHidePanel)
      .Method("ShowPanel", &UIPanelSlide::ShowPanel);
}

void UIPanelSlide::Start() {
  if (!HasPanel()) return;
  panel->Object().SetActive(false);
  const float height = panel->CanvasRect().height;
  hiddenPos = {0, 2 * height};
  visiblePos = {0, -height};
  // Placed out of view so that the first slide starts from there.
  panel->anchoredPosition = hiddenPos;
  if (isShowOnStart) ShowAndHidePanel();
}

void UIPanelSlide::ShowAndHidePanel() {
  if (!HasPanel()) return;
  panel->Object().SetActive(true);
  // With the default times the whole run takes 0.5 + 2 + 0.5 = 3 seconds.
  engine::Tween::NewSequence()
      .Append(engine::UiTween::AnchoredMove(*panel, visiblePos, slideTime).SetEase(engine::Ease::OutCubic))
      .AppendInterval(showDuration)
      .Append(engine::UiTween::AnchoredMove(*panel, hiddenPos, slideTime).SetEase(engine::Ease::InCubic))
      .SetTarget(*panel);
}

void UIPanelSlide::ShowPanel() {
  if (!HasPanel()) return;
  panel->Object().SetActive(true);
  engine::UiTween::AnchoredMove(*panel, visiblePos, slideTime).SetEase(engine::Ease::OutCubic);
}

bool UIPanelSlide::HasPanel() const {
  if (!panel) engine::Log::Error("UIPanelSlide on '", Name(), "': panel is not set");
  return static_cast<bool>(panel);
}
