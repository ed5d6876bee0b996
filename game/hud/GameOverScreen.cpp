#include "game/hud/GameOverScreen.h"

#include "engine/core/Time.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

void GameOverScreen::Describe(engine::ClassBuilder<GameOverScreen>& c) {
  c.Field("Panel_GameOver", &GameOverScreen::Panel_GameOver)
      .Field("Panel_GameUI", &GameOverScreen::Panel_GameUI)
      .State("isGameOver", &GameOverScreen::IsGameOver);
}

// Caught, the game's HUD goes at once; dead, it stays until the panel shows.
void GameOverScreen::Awake() {
  HeroPlayerScript::OnDied.Subscribe(this, [this] { Show(); });
  HeroPlayerScript::OnCaught.Subscribe(this, [this] {
    hud::Show(Panel_GameUI.Get(), false);
    Show();
  });
}

void GameOverScreen::Show() {
  hud::EnableCamera(false);
  _gameOver = true;
  StartRoutine([](GameOverScreen* screen, int delaySeconds) -> engine::Routine {
    hud::PointerFree();
    hud::EnableCamera(false);
    co_await engine::WaitForSeconds{static_cast<double>(delaySeconds)};
    engine::Time::SetScale(0);
    hud::Show(screen->Panel_GameUI.Get(), false);
    hud::Show(screen->Panel_GameOver.Get(), true);
  }(this, DELAY_SECONDS));
}
