// StandInCookingGame: holds the kitchen's cooking game's place until the slicing
// game lands. ActivateGame logs that it ran and raises onGameFinished a frame
// later, as the real game does once its last vegetable is cut.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"

class StandInCookingGame : public engine::Component {
 public:
  engine::BoundEvent<> onGameFinished;

  static void Describe(engine::ClassBuilder<StandInCookingGame>& c) {
    c.Field("onGameFinished", &StandInCookingGame::onGameFinished)
        .Method("ActivateGame", &StandInCookingGame::ActivateGame);
  }

  void ActivateGame();

 private:
  engine::Routine FinishNextFrame();
};
