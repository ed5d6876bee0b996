/*
 * Keeps a language button's look in step with the current language while it is enabled. Awake
 * stores the image's own colour, OnEnable subscribes to language changes, and OnDisable ends the
 * subscription. Refresh does all the drawing and asks IsSelected afresh each time.
 */
#include "game/launch/LanguageButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"

using engine::Log;

void LanguageButton::Describe(engine::ClassBuilder<LanguageButton>& c) {
  c.Field("language", &LanguageButton::language)
      .Field("selectedColor", &LanguageButton::selectedColor)
      .Field("mark", &LanguageButton::mark);
}

void LanguageButton::Awake() {
  // This has to be read before the first Refresh, which may already paint the image in
  // selectedColor.
  if (const engine::Image* image = GetComponent<engine::Image>()) _normalColor = image->color;
  if (language.empty()) Log::Error("LanguageButton on '", Name(), "': language is not set; it is never shown chosen");
}

void LanguageButton::OnEnable() {
  _subscription = engine::Localization::Instance().onLanguageChanged.Subscribe(this, [this] { Refresh(); });
  // Changes made while the button was disabled were not heard, so it catches up here.
  Refresh();
}

void LanguageButton::OnDisable() {
  engine::Localization::Instance().onLanguageChanged.Unsubscribe(_subscription);
  _subscription = 0;
}

bool LanguageButton::IsSelected() const {
  return !language.empty() && engine::Localization::Instance().CurrentLanguage() == language;
}

void LanguageButton::Refresh() {
  const bool selected = IsSelected();
  if (engine::Image* image = GetComponent<engine::Image>()) image->color = selected ? selectedColor : _normalColor;
  if (engine::SceneObject* shown = mark.Get()) shown->SetActive(selected);
}
