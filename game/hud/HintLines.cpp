#include "game/hud/HintLines.h"

#include "engine/core/Time.h"
#include "engine/input/InputActions.h"
#include "game/core/GameActions.h"
#include "game/hud/HudLinks.h"
#include "game/inventory/PlayerCameraLook.h"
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

void HintLines::Describe(engine::ClassBuilder<HintLines>& c) {
  c.Field("Text_Info", &HintLines::Text_Info)
      .Field("Text_GrabHint", &HintLines::Text_GrabHint)
      .Field("Text_RepairHint", &HintLines::Text_RepairHint)
      .Field("Button_Interact", &HintLines::Button_Interact);
}

void HintLines::Awake() {
  HeroPlayerScript::OnGrabHint.Subscribe(this, [this](bool shown) { shown ? ShowGrabHint() : HideGrabHint(); });
  HeroPlayerScript::OnRepairHint.Subscribe(this, [this](bool shown) { shown ? ShowRepairHint() : HideRepairHint(); });
  // A keeper is no item to aim at, but a phone needs the button to hand it what it takes.
  PlayerCameraLook::OnKeeperOffered.Subscribe(this, [this](bool offered) {
    OfferKeeper(offered);
    // An item the aim still rests on keeps the button.
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    if (!offered && hero && hero->InteractableObject.Get()) ShowInteractButton();
  });
}

void HintLines::Start() {
  HideRepairHint();
  HideGrabHint();
}

void HintLines::ShowInfo(const std::string& message) {
  if (!Text_Info) return;
  Text_Info->SetText(message);
  _messageUntil = engine::Time::GameTime() + HINT_SHOWN_SECONDS;
  if (!Object().ActiveInHierarchy()) return;
  StartRoutine([](HintLines* lines, std::string said) -> engine::Routine {
    co_await engine::WaitForSeconds{HINT_SHOWN_SECONDS};
    engine::Text* line = lines->Text_Info.Get();
    if (line && !lines->MessageStands() && line->GetText() == said) line->SetText("");
  }(this, message));
}

bool HintLines::MessageStands() const { return engine::Time::GameTime() < _messageUntil - 1e-6; }

void HintLines::HideInfo() {
  if (Text_Info && !MessageStands()) Text_Info->SetText("");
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
    hud::Show(Button_Interact.Get(), false);
    hero->isButtonInteractHeld = false;
  }
}

void HintLines::ShowInteractButton() {
  if (hud::IsMobile()) hud::Show(Button_Interact.Get(), true);
}

void HintLines::ShowTimedHint(const std::string& text) {
  // Each hint runs on its own; an earlier one may still empty the line later. The
  // routine runs on these lines' own component: it ends with them.
  StartRoutine([](HintLines* lines, std::string hint) -> engine::Routine {
    co_await engine::WaitForSeconds{HINT_DELAY_SECONDS};
    lines->ShowInfo(hint);
    co_await engine::WaitForSeconds{HINT_SHOWN_SECONDS};
    lines->HideInfo();
  }(this, text));
}

void HintLines::ShowGrabHint() { ShowLine(Text_GrabHint.Get(), KeyHint("GRAB", GameActions::GRAB, " TO GRAB")); }

void HintLines::HideGrabHint() { HideLine(Text_GrabHint.Get()); }

void HintLines::ShowRepairHint() {
  ShowLine(Text_RepairHint.Get(), KeyHint("REPAIR", GameActions::REPAIR, " TO REPAIR"));
}

void HintLines::HideRepairHint() { HideLine(Text_RepairHint.Get()); }
