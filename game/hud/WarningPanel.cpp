#include "game/hud/WarningPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/GameCanvas.h"

void WarningPanel::Show(const std::string& text, bool isPositive) {
  engine::SceneObject* panel = _canvas.Panel_WarningPanel.Get();
  if (!panel) {
    engine::Log::Error("GameCanvas on '", _canvas.Name(), "': Panel_WarningPanel is not set");
    return;
  }
  // Hidden and shown again so that its appearance restarts.
  panel->SetActive(false);
  panel->SetActive(true);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>()) label->SetText(text);
  if (engine::Image* background = panel->GetComponent<engine::Image>())
    background->color = isPositive ? _canvas.color_positive : _canvas.color_negative;
  _closeAt = engine::Time::GameTime() + SHOWN_SECONDS;
  CloseAfter(SHOWN_SECONDS);
}

void WarningPanel::CloseAfter(double seconds) {
  if (_canvas.i != 0) _canvas.StopRoutine(_canvas.i);
  _canvas.i = 0;
  if (!_canvas.Object().ActiveInHierarchy()) return;  // ResumeClosing starts it when the canvas is back
  _canvas.i = _canvas.StartRoutine([](GameCanvas* canvas, double wait) -> engine::Routine {
    co_await engine::WaitForSeconds{wait};
    canvas->i = 0;
    canvas->Hide_Warning_Not();
  }(&_canvas, seconds));
}

void WarningPanel::ResumeClosing() {
  engine::SceneObject* panel = _canvas.Panel_WarningPanel.Get();
  if (!panel || !panel->ActiveSelf()) return;
  const double left = _closeAt - engine::Time::GameTime();
  if (left <= 0) {
    Hide();
    return;
  }
  CloseAfter(left);
}

void WarningPanel::Hide() {
  engine::SceneObject* panel = _canvas.Panel_WarningPanel.Get();
  if (!panel) return;
  panel->SetActive(false);
  if (engine::Text* label = panel->GetComponentInChildren<engine::Text>(true)) label->SetText("");
}
