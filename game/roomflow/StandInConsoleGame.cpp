/*
 * Its Start asks the first GameManager found in the world to close the open game, which brings the
 * menu back; without one it only logs.
 */
#include "game/roomflow/StandInConsoleGame.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/roomflow/GameManager.h"

void StandInConsoleGame::Start() {
  engine::Log::Info(gameName, ": stand-in console game, over at once");
  if (GameManager* room = GetWorld().FindFirst<GameManager>())
    room->ClosePlayStationGameStarted();
  else
    engine::Log::Info(gameName, ": no room GameManager to close the game");
}
