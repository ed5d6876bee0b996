/*
 * Show marks the canvas as game over at once, then a canvas routine waits out the delay and swaps
 * the panels.
 */
#include "game/hud/GameOverScreen.h"

#include "engine/core/Time.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"

void GameOverScreen::Show() {
  hud::EnableCamera(false);
  _canvas.isGameOver = true;
  _canvas.StartRoutine([](GameCanvas* canvas, int delaySeconds) -> engine::Routine {
    hud::PointerFree();
    hud::EnableCamera(false);
    co_await engine::WaitForSeconds{static_cast<double>(delaySeconds)};
    // Comes after the wait, which counts game time and would not end at scale 0.
    engine::Time::SetScale(0);
    if (canvas->Panel_GameUI) canvas->Panel_GameUI->SetActive(false);
    if (canvas->Panel_GameOver) canvas->Panel_GameOver->SetActive(true);
  }(&_canvas, DELAY_SECONDS));
}
