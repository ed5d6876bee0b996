// Where the game keeps its save data on this machine, and where it finds its own
// files: beside the executable, as installed (bin/rilo, share/rilos-house/) and as
// the build folder mirrors it, so a moved or copied install keeps working.
#pragma once

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/rilos-house, else $HOME/.local/share/rilos-house, else ./data. Creates nothing.
// A phone's: the app's own folder, as the system gives it.
std::filesystem::path DefaultDataDirectory();
std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir);
std::filesystem::path LogFileIn(const std::filesystem::path& dataDir);

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableFolder();
// The game's shared files, relative to the executable (share/rilos-house beside bin/).
std::filesystem::path GameShareFolder();
// Whether the content is an app's package, read through SDL's file layer (PackagedContent):
// on Android and iOS, and on a desktop run with RILO_PACKAGED_CONTENT=1.
bool ContentIsPackaged();
// RILO_CONTENT_DIR when set, else the content folder among the shared files (a phone's
// package: "content", relative to the package's root).
std::filesystem::path ContentFolder();
// RILO_VOICES_DIR when set, else the voice clips among the shared files.
std::filesystem::path VoicesFolder();
// The scenes' navigation meshes baked at build time, among the shared files.
std::filesystem::path NavMeshFolder();

}  // namespace engine
