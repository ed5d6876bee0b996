#include "game/hud/MapScreen.h"

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/GameActions.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

bool MapScreen::IsOpen() const { return _canvas.MapPanel && _canvas.MapPanel->ActiveSelf(); }

void MapScreen::Toggle() {
  if (!_canvas.MapPanel) {
    engine::Log::Error("GameCanvas on '", _canvas.Name(), "': MapPanel is not set");
    return;
  }
  if (IsOpen()) {
    Close(!hud::IsMobile());
  } else {
    Open();
  }
}

void MapScreen::CloseKeepingThePointer() { Close(false); }

void MapScreen::Close(bool lockPointer) {
  if (_canvas.MapPanel) _canvas.MapPanel->SetActive(false);
  if (_canvas.MapPanelCamera) _canvas.MapPanelCamera->SetActive(false);
  if (lockPointer) hud::PointerLocked();
  hud::SetFog(true);
  if (HeroPlayerScript* hero = hud::Hero("ToogleMap")) hero->ActivatePlayer();
  hud::EnableCamera(true);
}

void MapScreen::Open() {
  _canvas.MapPanel->SetActive(true);
  if (!hud::IsMobile()) hud::PointerFree();
  if (_canvas.MapPanelCamera) _canvas.MapPanelCamera->SetActive(true);
  hud::SetFog(false);
  if (HeroPlayerScript* hero = hud::Hero("ToogleMap")) hero->DeactivatePlayer();
  hud::EnableCamera(false);
}

void MapScreen::ShowCaption(bool mobile) {
  engine::Text* caption = _canvas.Text_Map.Get();
  if (!caption) return;
  const char* phrase = mobile ? "hud_map_button" : "hud_map_button_key";
  GameActions::PublishKeyLabels();  // the key caption names the bound key
  // A localized caption follows later language changes; a plain one gets today's text.
  if (engine::LocalizedText* localized = caption->GetComponent<engine::LocalizedText>())
    localized->SetPhrase(phrase);
  else
    caption->SetText(engine::Localization::Instance().Text(phrase));
}
