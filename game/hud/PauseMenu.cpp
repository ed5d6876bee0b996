#include "game/hud/PauseMenu.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

namespace {
void Show(engine::Ref<engine::SceneObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}
}  // namespace

void PauseMenu::Toggle() {
  if (_canvas.isPaused) {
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
  _canvas.isPaused = true;
  Show(_canvas.Panel_Pause, true);
  Show(_canvas.Panel_GameUI, false);
}

void PauseMenu::Continue() {
  if (!hud::IsMobile()) hud::PointerLocked();
  if (HeroPlayerScript* hero = hud::Hero("Click_Continue")) {
    hero->ActivatePlayerInputs();
    hero->ActivatePlayer();
  }
  hud::EnableCamera(true);
  engine::Time::SetScale(1);
  _canvas.isPaused = false;
  Show(_canvas.Panel_Pause, false);
  Show(_canvas.Panel_Settings, false);
  Show(_canvas.Panel_GameUI, true);
}

void PauseMenu::OpenSettings() {
  Show(_canvas.Panel_Settings, true);
  Show(_canvas.Panel_Pause, false);
}

void PauseMenu::CloseSettings() {
  Show(_canvas.Panel_Settings, false);
  Show(_canvas.Panel_Pause, true);
}

void PauseMenu::CloseSettingsAndContinue() {
  Show(_canvas.Panel_Settings, false);
  Continue();
}

void PauseMenu::Restart() {
  engine::World& world = _canvas.GetWorld();
  world.Scenes().LoadScene(world.Scenes().ActiveSceneIndex());
}

void PauseMenu::BackToMainMenu() { _canvas.GetWorld().Scenes().LoadScene(0); }

void PauseMenu::Quit() { engine::Input::RequestQuit(); }
