#include "engine/platform/Paths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

constexpr const char* GAME_FOLDER = "rilos-house";

// The XDG base directory rules say to ignore relative values, and an empty one is as good as unset.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty()) return xdg / GAME_FOLDER;
  if (auto home = AbsoluteFromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / GAME_FOLDER;
  std::error_code error;
  std::filesystem::path current = std::filesystem::current_path(error);
  return error ? std::filesystem::path("data") : current / "data";
}

std::filesystem::path SettingsFileIn(const std::filesystem::path& dataDir) { return dataDir / "settings.db"; }

}  // namespace engine
