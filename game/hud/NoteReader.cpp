#include "game/hud/NoteReader.h"

#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

bool NoteReader::IsOpen() const { return _canvas.Panel_Note && _canvas.Panel_Note->ActiveSelf(); }

void NoteReader::SetText(const std::string& text) {
  if (engine::SceneObject* holder = _canvas.Panel_Note_Text.Get())
    if (engine::Text* label = holder->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void NoteReader::Show(const std::string& text) {
  _canvas.StartRoutine([](NoteReader* reader, GameCanvas* canvas, std::string note) -> engine::Routine {
    co_await engine::WaitForSeconds{OPEN_DELAY_SECONDS};
    if (canvas->Panel_GameUI) canvas->Panel_GameUI->SetActive(false);
    if (HeroPlayerScript* hero = hud::Hero("Show_Note")) hero->DeactivatePlayer();
    if (canvas->Panel_Note) canvas->Panel_Note->SetActive(true);
    reader->SetText(note);
    if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Note_Reading();
  }(this, &_canvas, text));
}

void NoteReader::Hide() {
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::Free;
  if (_canvas.Panel_GameUI) _canvas.Panel_GameUI->SetActive(true);
  if (HeroPlayerScript* hero = hud::Hero("Hide_Note")) hero->ActivatePlayerInputs();
  if (_canvas.CurrentNote) {
    _canvas.CurrentNote->Object().SendMessage("Unread");
    if (_canvas.Panel_Note) _canvas.Panel_Note->SetActive(false);
    SetText("");
  }
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Close();
}

void NoteReader::HideTheGameUI() {
  if (_canvas.Panel_GameUI) _canvas.Panel_GameUI->SetActive(false);
  if (HeroPlayerScript* hero = hud::Hero("Click_ShowNote")) hero->DeactivatePlayer();
}
