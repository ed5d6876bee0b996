// The game as the executable sees it: its classes, its scenes by build index,
// and the run's choices that reach the game before the first scene loads.
// The app includes this header alone of the game's.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

struct RunOptions {
  std::filesystem::path dataDirectory;  // where the remote values of earlier launches are kept
  bool touchControls = false;           // the touch scheme, over every scene's own controller type
};

// Every component class of the game, into the global class registry.
void RegisterClasses();
std::vector<engine::SceneInfo> Scenes();
// Call once before the first scene loads.
void Start(const RunOptions& options);

}  // namespace game
