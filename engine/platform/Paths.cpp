#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr const char* GAME_FOLDER = "rilos-house";
// A phone's app: its files are its package's, read through SDL's file layer, and its saves
// sit in the folder the system gives the app (SDL_platform.h says which system this is).
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool PHONE_APP = true;
#else
constexpr bool PHONE_APP = false;
#endif
constexpr const char* ORGANISATION = "RilosHouse";
// From the executable's folder to the shared files; the build sets it from its install folders.
#ifdef RILO_SHARE_FROM_EXECUTABLE
constexpr const char* SHARE_FROM_EXECUTABLE = RILO_SHARE_FROM_EXECUTABLE;
#else
constexpr const char* SHARE_FROM_EXECUTABLE = "../share/rilos-house";
#endif

std::filesystem::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// The XDG base directory rules say to ignore relative values, and an empty one is as good as unset.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  if constexpr (PHONE_APP) {
    if (char* pref = SDL_GetPrefPath(ORGANISATION, GAME_FOLDER)) {
      std::filesystem::path folder(pref);
      SDL_free(pref);
      return folder;
    }
  }
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / GAME_FOLDER;
  if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / GAME_FOLDER;
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path("data") : current / "data";
}

std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir) { return dataDir / "settings.db"; }
std::filesystem::path LogFileIn(const std::filesystem::path& dataDir) { return dataDir / "rilo.log"; }

std::filesystem::path ExecutableFolder() {
  // SDL reads /proc/self/exe on Linux and the bundle's folder elsewhere; it needs no SDL start-up.
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder.has_filename() ? folder : folder.parent_path();
}

std::filesystem::path GameShareFolder() {
  const std::filesystem::path executable = ExecutableFolder();
  if (executable.empty()) return {};
  return (executable / SHARE_FROM_EXECUTABLE).lexically_normal();
}

bool ContentIsPackaged() {
  const char* asked = std::getenv("RILO_PACKAGED_CONTENT");
  return PHONE_APP || (asked && std::string_view(asked) == "1");
}

std::filesystem::path ContentFolder() {
  if (auto overridden = FromEnvironment("RILO_CONTENT_DIR"); !overridden.empty()) return overridden;
  if constexpr (PHONE_APP) return "content";  // within the package
  const std::filesystem::path share = GameShareFolder();
  return share.empty() ? std::filesystem::path("content") : share / "content";
}

std::filesystem::path VoicesFolder() {
  if (auto overridden = FromEnvironment("RILO_VOICES_DIR"); !overridden.empty()) return overridden;
  if constexpr (PHONE_APP) return {};  // a package carries them in its content/voices
  const std::filesystem::path share = GameShareFolder();
  return share.empty() ? std::filesystem::path() : share / "voices";
}

std::filesystem::path NavMeshFolder() {
  if constexpr (PHONE_APP) return {};  // a package carries them beside its scenes
  const std::filesystem::path share = GameShareFolder();
  return share.empty() ? std::filesystem::path() : share / "navmeshes";
}

}  // namespace engine
