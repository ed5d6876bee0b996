#include "game/hud/NoteReader.h"

#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/hud/HudLinks.h"
#include "game/interaction/NoteScript.h"
#include "game/player/HeroPlayerScript.h"

void NoteReader::Describe(engine::ClassBuilder<NoteReader>& c) {
  c.Field("Panel_Note", &NoteReader::Panel_Note)
      .Field("Panel_Note_Text", &NoteReader::Panel_Note_Text)
      .Field("Panel_GameUI", &NoteReader::Panel_GameUI)
      .Field("LastClickedArea", &NoteReader::LastClickedArea)
      .Field("CurrentNote", &NoteReader::CurrentNote);
}

void NoteReader::Awake() {
  NoteScript::OnRead.Subscribe(this, [this](NoteScript& note) {
    Show(note.noteText);
    LastClickedArea = nullptr;
    CurrentNote = &note;
  });
  NoteScript::OnPutAway.Subscribe(this, [this] { Hide(); });
}

bool NoteReader::IsOpen() const { return Panel_Note && Panel_Note->ActiveSelf(); }

void NoteReader::SetText(const std::string& text) {
  if (engine::SceneObject* holder = Panel_Note_Text.Get())
    if (engine::Text* label = holder->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

void NoteReader::Show(const std::string& text) {
  StartRoutine([](NoteReader* reader, std::string note) -> engine::Routine {
    co_await engine::WaitForSeconds{OPEN_DELAY_SECONDS};
    hud::Show(reader->Panel_GameUI.Get(), false);
    if (HeroPlayerScript* hero = hud::Hero("Show_Note")) hero->DeactivatePlayer();
    hud::Show(reader->Panel_Note.Get(), true);
    reader->SetText(note);
    if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Note_Reading();
  }(this, text));
}

void NoteReader::Hide() {
  if (AdvancedGameManager* manager = hud::Manager()) manager->CurrentMode = Mode::Free;
  hud::Show(Panel_GameUI.Get(), true);
  if (HeroPlayerScript* hero = hud::Hero("Hide_Note")) hero->ActivatePlayerInputs();
  if (CurrentNote) {
    CurrentNote->Object().SendMessage("Unread");
    hud::Show(Panel_Note.Get(), false);
    SetText("");
  }
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Close();
}

void NoteReader::HideTheGameUI() {
  hud::Show(Panel_GameUI.Get(), false);
  if (HeroPlayerScript* hero = hud::Hero("Click_ShowNote")) hero->DeactivatePlayer();
}
