#include "fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string_view>

#include "app/StoreSeed.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Localization.h"
#include "game/inventory/StoredInventoryList.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

std::string_view Text(const Bytes& input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// A scratch folder of this process, for the readers that take files; gone at exit.
class ScratchFolder {
 public:
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("rilo-fuzz-" + std::to_string(getpid()))) {
    // The game's own templates, for scenes that include them.
    std::filesystem::create_directories(path);
    std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content" / "templates", path / "templates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path;
};

const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

void WriteScratch(const std::string& name, const Bytes& input) {
  std::ofstream(Scratch() / name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

// Built, then run for a frame: creation and start steps see the fields the file set.
bool LoadAndRun(std::string_view scene) {
  engine::World world;
  engine::ContentLibrary library(Scratch());
  library.Install(world);
  const bool loaded = library.LoadSceneText(world, scene, "fuzz.json");
  if (loaded) world.Frame(FRAME_SECONDS);
  return loaded;
}

bool Scene(const Bytes& input) { return LoadAndRun(Text(input)); }

bool Template(const Bytes& input) {
  WriteScratch("templates/Fuzz.json", input);
  return LoadAndRun(R"({"objects": [{"template": "Fuzz", "name": "Copy"}, {"template": "Fuzz"}]})");
}

bool Script(const Bytes& input) {
  engine::InputScript script;
  std::string error;
  return script.Parse(Text(input), "fuzz.jsonl", error);
}

bool Remote(const Bytes& input) {
  WriteScratch("remote_config_active.json", input);
  RemoteConfig& config = RemoteConfig::Instance();
  config.Reset(Scratch());
  bool any = false;
  for (const auto& [key, fallback] : RemoteSettings::Defaults()) {
    any |= config.GetBool(key);
    any |= config.GetLong(key) != 0;
  }
  return any;
}

bool Prefs(const Bytes& input) {
  std::string error;
  return SeedStoreFromText(Text(input), "fuzz.json", error);
}

// A stored inventory read back: every name is whole, removing one leaves no trace
// of it, and a scene's inventory loads from it (its names mostly lack templates).
bool Inventory(const Bytes& input) {
  const std::string value(Text(input));
  const std::vector<std::string> names = StoredInventoryList::Names(value);
  for (const std::string& name : names)
    if (name.empty() || name.find(StoredInventoryList::SEPARATOR) != std::string::npos) std::abort();
  if (!names.empty()) {
    const auto left = StoredInventoryList::Names(StoredInventoryList::Removed(value, names.front()));
    if (std::find(left.begin(), left.end(), names.front()) != left.end()) std::abort();
  }
  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.SetString("inventory0", value);
  const bool loaded = LoadAndRun(
      R"({"objects": [{"name": "Player", "components": [{"class": "Inventory", "fields": {"_capacity": 8}}]}]})");
  store.DeleteAll();
  return loaded && !names.empty();
}

bool Localization(const Bytes& input) {
  engine::Localization& tables = engine::Localization::Instance();
  return tables.LoadFromString("fz", Text(input), "fuzz.json");
}

bool Font(const Bytes& input) {
  engine::Font font;
  std::string error;
  if (!font.LoadBytes(input, "fuzz.ttf", error)) return false;
  std::vector<engine::GlyphQuad> quads;
  font.Layout("Rilo's House \xd0\x94\xd0\xbe\xd0\xbc \xe2\x80\x94 fi AV", 32, engine::Rect{0, 0, 300, 80},
              engine::TextAlignment::MiddleCenter, quads);
  return true;
}

bool Image(const Bytes& input) {
  engine::ImageData image;
  std::string error;
  return engine::DecodeImage(input, image, error);
}

bool Sound(const Bytes& input) {
  std::string error;
  return engine::AudioClip::Decode(input, "fuzz", 44100, error) != nullptr;
}

}  // namespace

// Counts sized for about a minute in all under the sanitizers; a font input bakes a whole atlas.
const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"scene", {"fuzz/corpus/scene", "content/scenes"}, &Scene, false, 20000},
      {"template", {"fuzz/corpus/template", "content/templates"}, &Template, false, 20000},
      {"script", {"fuzz/corpus/script"}, &Script, false, 50000},
      {"remote", {"fuzz/corpus/remote"}, &Remote, false, 20000},
      {"prefs", {"fuzz/corpus/prefs"}, &Prefs, false, 50000},
      {"inventory", {"fuzz/corpus/inventory"}, &Inventory, false, 20000},
      {"localization", {"fuzz/corpus/localization", "content/localization"}, &Localization, false, 50000},
      {"font", {"content/fonts/DejaVuSans.ttf"}, &Font, true, 4000},
      {"image", {"fuzz/corpus/image", "content/sprites"}, &Image, true, 30000},
      {"sound", {"content/audio/click.ogg", "content/audio/cloth_up.ogg", "fuzz/corpus/sound"}, &Sound, true, 50000},
  };
  return targets;
}
