#include "game/hud/MapScreen.h"

#include "engine/core/Log.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/GameActions.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

void MapScreen::Describe(engine::ClassBuilder<MapScreen>& c) {
  c.Field("MapPanel", &MapScreen::MapPanel)
      .Field("MapPanelCamera", &MapScreen::MapPanelCamera)
      .Field("Text_Map", &MapScreen::Text_Map)
      .State("isOpen", &MapScreen::IsOpen);
}

// The caption names the key, so it follows a change of the bindings or of the scheme.
void MapScreen::Start() {
  ShowCaption(hud::IsMobile());
  engine::InputActions::OnChanged.Subscribe(this, [this] { ShowCaption(hud::IsMobile()); });
}

bool MapScreen::IsOpen() const { return MapPanel && MapPanel->ActiveSelf(); }

void MapScreen::Toggle() {
  if (!MapPanel) {
    engine::Log::Error("MapScreen on '", Name(), "': MapPanel is not set");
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
  hud::Show(MapPanel.Get(), false);
  hud::Show(MapPanelCamera.Get(), false);
  if (lockPointer) hud::PointerLocked();
  hud::SetFog(true);
  if (HeroPlayerScript* hero = hud::Hero("ToogleMap")) hero->ActivatePlayer();
  hud::EnableCamera(true);
}

void MapScreen::Open() {
  MapPanel->SetActive(true);
  if (!hud::IsMobile()) hud::PointerFree();
  hud::Show(MapPanelCamera.Get(), true);
  hud::SetFog(false);
  if (HeroPlayerScript* hero = hud::Hero("ToogleMap")) hero->DeactivatePlayer();
  hud::EnableCamera(false);
}

void MapScreen::ShowCaption(bool mobile) {
  engine::Text* caption = Text_Map.Get();
  if (!caption) return;
  const char* phrase = mobile ? "hud_map_button" : "hud_map_button_key";
  GameActions::PublishKeyLabels();  // the key caption names the bound key
  // A localized caption follows later language changes; a plain one gets today's text.
  if (engine::LocalizedText* localized = caption->GetComponent<engine::LocalizedText>())
    localized->SetPhrase(phrase);
  else
    caption->SetText(engine::Localization::Instance().Text(phrase));
}
