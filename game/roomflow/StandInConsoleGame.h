// StandInConsoleGame: holds a console game's place until the game itself lands.
// It logs that it ran and closes at once the way a real game's close button does,
// through the room's GameManager.ClosePlayStationGameStarted.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"

class StandInConsoleGame : public engine::Component {
 public:
  std::string gameName;  // for the log line

  static void Describe(engine::ClassBuilder<StandInConsoleGame>& c) {
    c.Field("gameName", &StandInConsoleGame::gameName);
  }

  void Start() override;
};
