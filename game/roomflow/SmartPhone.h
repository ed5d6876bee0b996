// SmartPhone: the phone on the player's desk. Its game is the way out of the
// player's room: playing it records that the room is passed and loads the mini
// house. Relies on GameData, the analytics and the achievements of the services.
#pragma once

#include "engine/core/ClassRegistry.h"

class SmartPhone : public engine::Component {
 public:
  static constexpr int MINI_HOUSE_SCENE = 3;  // in the build's scene list

  static void Describe(engine::ClassBuilder<SmartPhone>& c);

  void Start() override;

  void StartPlay();
};
