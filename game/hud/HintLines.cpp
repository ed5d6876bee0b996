#include "game/hud/HintLines.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/GameActions.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

namespace {

// Phones name the action, desktops the key that does it.
// The bound key, as the player's layout prints it.
std::string KeyHint(const char* word, std::string_view action, const char* suffix) {
  return hud::IsMobile() ? word : engine::InputActions::KeyLabelOf(action) + suffix;
}

void ShowLine(engine::Text* line, const std::string& text) {
  if (!line) return;
  line->SetText(text);
  line->Object().SetActive(true);
}

void HideLine(engine::Text* line) {
  if (line) line->Object().SetActive(false);
}

}  // namespace

void HintLines::ShowInfo(const std::string& message) {
  if (!_canvas.Text_Info) return;
  _canvas.Text_Info->SetText(message);
  _messageUntil = engine::Time::GameTime() + HINT_SHOWN_SECONDS;
  if (!_canvas.Object().ActiveInHierarchy()) return;
  _canvas.StartRoutine([](HintLines* lines, std::string said) -> engine::Routine {
    co_await engine::WaitForSeconds{HINT_SHOWN_SECONDS};
    engine::Text* line = lines->_canvas.Text_Info.Get();
    if (line && !lines->MessageStands() && line->GetText() == said) line->SetText("");
  }(this, message));
}

bool HintLines::MessageStands() const { return engine::Time::GameTime() < _messageUntil - 1e-6; }

void HintLines::HideInfo() {
  if (_canvas.Text_Info && !MessageStands()) _canvas.Text_Info->SetText("");
  HideInteractButton();
}

void HintLines::OfferKeeper(bool offered) {
  _keeperOffered = offered;
  if (offered)
    ShowInteractButton();
  else
    HideInteractButton();
}

void HintLines::HideInteractButton() {
  if (!hud::IsMobile() || _keeperOffered) return;
  HeroPlayerScript* hero = hud::Hero("Hide_Warning");
  if (hero && !hero->isHoldingBox) {
    if (_canvas.Button_Interact) _canvas.Button_Interact->SetActive(false);
    hero->isButtonInteractHeld = false;
  }
}

void HintLines::ShowInteractButton() {
  if (hud::IsMobile() && _canvas.Button_Interact) _canvas.Button_Interact->SetActive(true);
}

void HintLines::ShowTimedHint(const std::string& text) {
  // Each hint runs on its own; an earlier one may still empty the line later. The
  // routine runs on the canvas, which owns these lines: it ends with them.
  _canvas.StartRoutine([](HintLines* lines, std::string hint) -> engine::Routine {
    co_await engine::WaitForSeconds{HINT_DELAY_SECONDS};
    lines->ShowInfo(hint);
    co_await engine::WaitForSeconds{HINT_SHOWN_SECONDS};
    lines->HideInfo();
  }(this, text));
}

void HintLines::ShowGrabHint() {
  ShowLine(_canvas.Text_GrabHint.Get(), KeyHint("GRAB", GameActions::GRAB, " TO GRAB"));
}

void HintLines::HideGrabHint() { HideLine(_canvas.Text_GrabHint.Get()); }

void HintLines::ShowRepairHint() {
  ShowLine(_canvas.Text_RepairHint.Get(), KeyHint("REPAIR", GameActions::REPAIR, " TO REPAIR"));
}

void HintLines::HideRepairHint() { HideLine(_canvas.Text_RepairHint.Get()); }
