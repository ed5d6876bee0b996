#include "game/roomflow/StandInCookingGame.h"

#include "engine/core/Log.h"

void StandInCookingGame::ActivateGame() {
  engine::Log::Info("Cooking game: stand-in, over at once");
  // Not at once: the caller pauses the countdown after starting the game.
  StartRoutine(FinishNextFrame());
}

engine::Routine StandInCookingGame::FinishNextFrame() {
  co_await engine::NextFrame{};
  onGameFinished.Invoke();
}
