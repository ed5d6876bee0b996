// Where the game keeps its save data on this machine.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/rilos-house, else $HOME/.local/share/rilos-house, else ./data. Creates nothing.
std::filesystem::path DefaultDataDirectory();
std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir);

}  // namespace engine
