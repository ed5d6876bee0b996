// The game as the executable sees it: its classes, its scenes by build index,
// and the run's choices that reach the game before the first scene loads.
// The app includes this header alone of the game's.
#pragma once

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/SceneManager.h"

namespace game {

struct RunOptions {
  std::filesystem::path dataDirectory;  // where the remote values of earlier launches are kept
  bool touchControls = false;           // the touch scheme, over every scene's own controller type
  // No scheme was asked for: on a touch screen (reported, or the first press a finger's) each
  // scene from then on starts with the touch scheme.
  bool controlsByDevice = false;
};

// Every component class of the game, into the global class registry.
void RegisterClasses();
std::vector<engine::SceneInfo> Scenes();
// Call once before the first scene loads; pays the task rewards a quit left due.
void Start(const RunOptions& options);
// The game's part of the exit save, after the last frame and before the network is waited for:
// pays the task rewards still due into the store (the caller saves it), then saves the services'
// own store, trying again for up to `patience`. False when that store's changes are lost.
bool SaveBeforeExit(std::chrono::milliseconds patience);
// Then, before the world goes: the requests still in flight get at most `patience` to end and
// are cut off, so that no server can hold the exit.
void StopNetwork(std::chrono::milliseconds patience);

}  // namespace game
