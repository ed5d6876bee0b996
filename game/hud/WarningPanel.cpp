#include "game/hud/WarningPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerNotices.h"

void WarningPanel::Describe(engine::ClassBuilder<WarningPanel>& c) {
  c.Field("Panel_WarningPanel", &WarningPanel::Panel_WarningPanel)
      .Field("color_positive", &WarningPanel::color_positive)
      .Field("color_negative", &WarningPanel::color_negative);
}

void WarningPanel::Awake() {
  PlayerNotices::OnWarning.Subscribe(this,
                                     [this](const std::string& text, bool isPositive) { Show(text, isPositive); });
}

void WarningPanel::OnEnable() { ResumeClosing(); }

void WarningPanel::Start() { TellIfProgressIsNotSaved(); }

// The log says it at start; the player hears it once a run, on the first HUD.
void WarningPanel::TellIfProgressIsNotSaved() {
  static bool told = false;
  if (told || !engine::SettingsStore::Main().IsReadOnly()) return;
  told = true;
  Show(engine::Localization::Instance().Text("hud_progress_not_saved"), false);
}

void WarningPanel::Show(const std::string& text, bool isPositive) {
  engine::SceneObject* panel = Panel_WarningPanel.Get();
  if (!panel) {
    engine::Log::Error("WarningPanel on '", Name(), "': Panel_WarningPanel is not set");
    return;
  }
  // Hidden and shown again so that its appearance restarts.
  panel->SetActive(false);
  panel->SetActive(true);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>()) label->SetText(text);
  if (engine::Image* background = panel->GetComponent<engine::Image>())
    background->color = isPositive ? color_positive : color_negative;
  _closeAt = engine::Time::GameTime() + SHOWN_SECONDS;
  CloseAfter(SHOWN_SECONDS);
}

void WarningPanel::CloseAfter(double seconds) {
  if (_closing != 0) StopRoutine(_closing);
  _closing = 0;
  if (!Object().ActiveInHierarchy()) return;  // ResumeClosing starts it when the panel is back
  _closing = StartRoutine([](WarningPanel* warning, double wait) -> engine::Routine {
    co_await engine::WaitForSeconds{wait};
    warning->_closing = 0;
    warning->Hide();
  }(this, seconds));
}

void WarningPanel::ResumeClosing() {
  engine::SceneObject* panel = Panel_WarningPanel.Get();
  if (!panel || !panel->ActiveSelf()) return;
  const double left = _closeAt - engine::Time::GameTime();
  if (left <= 0) {
    Hide();
    return;
  }
  CloseAfter(left);
}

void WarningPanel::Hide() {
  engine::SceneObject* panel = Panel_WarningPanel.Get();
  if (!panel) return;
  panel->SetActive(false);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>(true)) label->SetText("");
}
