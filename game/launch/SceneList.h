// The build list: the game's five scenes by index.
#pragma once

#include <vector>

#include "engine/core/SceneManager.h"

inline std::vector<engine::SceneInfo> GameSceneList() {
  return {{0, "MainMenu", "scenes/MainMenu.json"},
          {1, "Intro", "scenes/Intro.json"},
          {2, "PlayerRoom", "scenes/PlayerRoom.json"},
          {3, "MiniHouse", "scenes/MiniHouse.json"},
          {4, "RiloRoom", "scenes/RiloRoom.json"}};
}
