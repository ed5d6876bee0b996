#include "game/hud/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

using hud::Show;

void PauseMenu::Describe(engine::ClassBuilder<PauseMenu>& c) {
  c.Field("Panel_Pause", &PauseMenu::Panel_Pause)
      .Field("Panel_Settings", &PauseMenu::Panel_Settings)
      .Field("Panel_GameUI", &PauseMenu::Panel_GameUI)
      .State("isPaused", &PauseMenu::IsPaused);
}

void PauseMenu::Toggle() {
  if (_paused) {
    Continue();
  } else {
    Pause();
  }
}

void PauseMenu::Pause() {
  hud::PointerFree();
  if (HeroPlayerScript* hero = hud::Hero("Click_Pause")) hero->DeactivatePlayer();
  hud::EnableCamera(false);
  engine::Time::SetScale(0);
  _paused = true;
  Show(Panel_Pause.Get(), true);
  Show(Panel_GameUI.Get(), false);
}

void PauseMenu::Continue() {
  if (!hud::IsMobile()) hud::PointerLocked();
  if (HeroPlayerScript* hero = hud::Hero("Click_Continue")) {
    hero->ActivatePlayerInputs();
    hero->ActivatePlayer();
  }
  hud::EnableCamera(true);
  engine::Time::SetScale(1);
  _paused = false;
  Show(Panel_Pause.Get(), false);
  Show(Panel_Settings.Get(), false);
  Show(Panel_GameUI.Get(), true);
}

void PauseMenu::OpenSettings() {
  Show(Panel_Settings.Get(), true);
  Show(Panel_Pause.Get(), false);
}

void PauseMenu::CloseSettings() {
  Show(Panel_Settings.Get(), false);
  Show(Panel_Pause.Get(), true);
}

void PauseMenu::CloseSettingsAndContinue() {
  Show(Panel_Settings.Get(), false);
  Continue();
}

void PauseMenu::Restart() {
  engine::World& world = GetWorld();
  world.Scenes().LoadScene(world.Scenes().ActiveSceneIndex());
}

void PauseMenu::BackToMainMenu() { GetWorld().Scenes().LoadScene(0); }

void PauseMenu::Quit() { engine::Input::RequestQuit(); }
