#include "fuzz/FuzzTargets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>

#include "app/StoreSeed.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Localization.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/inventory/StoredInventoryList.h"
#include "game/services/HttpBatchAnalytics.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"
#include "game/services/ServiceSettings.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A view, not a copy: it is valid only while the input lives, and it is not null-terminated.
std::string_view Text(const Bytes& input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// A scratch folder of this process, for the readers that take files; gone at exit.
class ScratchFolder {
 public:
  // The process id in the name keeps runs going on at the same time out of each other's files.
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("rilo-fuzz-" + std::to_string(getpid()))) {
    // The game's own templates, for scenes that include them.
    std::filesystem::create_directories(path);
    std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content" / "templates", path / "templates",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  ~ScratchFolder() {
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program if it escaped a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path path;
};

// Built at the first call, so a run of targets that need no files creates no folder.
const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

void WriteScratch(const std::string& name, const Bytes& input) {
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // a reader opens it. Truncating keeps a shorter input from ending in the tail of a longer one.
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

// The input becomes the template file and the scene around it is fixed. It is used twice, once
// with its name overridden and once as written, so both ways run on each input.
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
    // The compound assignment does not short-circuit, so every key is read both as a boolean and
    // as a number even after one has given a result.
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
  // Aborting turns a broken rule into a crash: the driver's signal handler then saves the input
  // before the process ends.
  for (const std::string& name : names)
    if (name.empty() || name.find(StoredInventoryList::SEPARATOR) != std::string::npos) std::abort();
  if (!names.empty()) {
    // The whole remaining list is searched, so duplicates count: removing A from A, B, A must
    // leave no A at all.
    const auto left = StoredInventoryList::Names(StoredInventoryList::Removed(value, names.front()));
    if (std::find(left.begin(), left.end(), names.front()) != left.end()) std::abort();
  }
  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.SetString("inventory0", value);
  const bool loaded = LoadAndRun(
      R"({"objects": [{"name": "Player", "components": [{"class": "Inventory", "fields": {"_capacity": 8}}]}]})");
  // The store is shared by the whole process; emptying it keeps this input's value from reaching
  // the next one.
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
  // Only a font that loads goes on to layout. The sample mixes one-, two- and three-byte UTF-8
  // letters, and the quads are dropped because running the layout is the test.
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

// The analytics queue as an earlier run may have left it: an install id, the next event number and
// the queued events, a line each. Reading it and logging one more event never drops or overwrites
// a queued event, and the batch built from it is sent (to a port nothing listens on).
bool AnalyticsQueue(const Bytes& input) {
  const std::filesystem::path folder = Scratch() / "queue";
  std::filesystem::remove_all(folder);
  std::vector<std::string> lines;
  for (std::string_view text = Text(input); !text.empty();) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  std::size_t queued = 0;
  {
    engine::SettingsStore queue;
    queue.Open(folder / "analytics_queue.db");
    if (!lines.empty()) queue.SetString("install_id", lines[0]);
    int next = 0;
    if (lines.size() > 1 && std::from_chars(lines[1].data(), lines[1].data() + lines[1].size(), next).ec == std::errc())
      queue.SetInt("next_sequence", next);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      char key[32];
      std::snprintf(key, sizeof key, "event_%010d", static_cast<int>(i));
      queue.SetString(key, lines[i]);
    }
    queue.Save();
    queued = queue.KeysStartingWith("event_").size();
  }
  engine::World world;
  HttpBatchAnalytics::Options options;
  options.url = "http://127.0.0.1:9/events";
  options.timeout = std::chrono::milliseconds(100);
  HttpBatchAnalytics analytics(folder / "analytics_queue.db", options, world.Dispatch());
  analytics.LogEvent("fuzz", {{"text", lines.empty() ? std::string() : lines.back()}, {"count", 3.0}});
  if (analytics.QueuedCount() != queued + 1) std::abort();
  analytics.Update();
  analytics.StopWork();
  return lines.size() > 2;
}

// services.json, and every setting the game reads from it converted as the game converts it.
bool Services(const Bytes& input) {
  WriteScratch("services.json", input);
  ServiceSettings& settings = ServiceSettings::Instance();
  settings.Load(Scratch());
  const HouseAdNetwork::Settings ads = HouseAdNetwork::Settings::FromServiceSettings();
  const std::int64_t batch = settings.GetInteger("analytics_batch_size", 50, 1, HttpBatchAnalytics::MAX_BATCH_SIZE);
  const auto poll = settings.GetSeconds("remote_config_poll_seconds", 0, 0.1, 86400);
  if (batch < 1 || batch > HttpBatchAnalytics::MAX_BATCH_SIZE || poll.count() < 100 || ads.failFirstLoads < 0)
    std::abort();
  const bool any = batch != 50 || poll.count() != 100 || ads.failFirstLoads != 0 || ads.fillRate != 1 ||
                   !settings.GetString("remote_config_url").empty() || !settings.GetString("analytics_api_key").empty();
  settings.Clear();
  return any;
}

// One HTTP answer, as raw bytes a server sends: the status line, the headers and the body, read by
// the HTTP layer and then by the remote configuration's fetch.
class RawAnswerServer {
 public:
  RawAnswerServer() {
    _listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_listener, 4) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~RawAnswerServer() {
    _stopping = true;
    shutdown(_listener, SHUT_RDWR);
    close(_listener);
    _thread.join();
  }
  void Answer(const Bytes& bytes) {
    std::lock_guard lock(_mutex);
    _answer = bytes;
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/config"; }

 private:
  void Serve() {
    while (!_stopping) {
      const int client = accept(_listener, nullptr, nullptr);
      if (client < 0) continue;
      char request[4096];
      [[maybe_unused]] const ssize_t got = recv(client, request, sizeof request, 0);  // the request is not read
      Bytes answer;
      {
        std::lock_guard lock(_mutex);
        answer = _answer;
      }
      for (std::size_t sent = 0; sent < answer.size();) {
        const ssize_t wrote = send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
      close(client);
    }
  }
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::mutex _mutex;
  Bytes _answer;
  std::thread _thread;
};

bool HttpAnswer(const Bytes& input) {
  static RawAnswerServer server;
  server.Answer(input);
  ServiceSettings& settings = ServiceSettings::Instance();
  settings.SetString("remote_config_url", server.Url());
  settings.SetNumber("remote_config_fetch_interval_seconds", 0);
  settings.SetNumber("remote_config_timeout_seconds", 0.2);
  engine::World world;
  RemoteConfig& config = RemoteConfig::Instance();
  config.Reset({});
  config.SetDefaults(RemoteSettings::Defaults(), [] {});
  std::optional<FetchTaskOutcome> outcome;
  config.Fetch([&](FetchTaskOutcome task) { outcome = task; });
  // The worker answers within its timeout; the bound only keeps a fault from hanging the run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!outcome && std::chrono::steady_clock::now() < deadline) {
    world.Dispatch().RunPending();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  config.StopWork();
  settings.Clear();
  if (!outcome) std::abort();
  return *outcome == FetchTaskOutcome::Completed;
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
      // Each of these writes a small store, or waits for an answer over loopback: fewer runs.
      {"analytics_queue", {"fuzz/corpus/analytics_queue"}, &AnalyticsQueue, false, 300},
      {"services", {"fuzz/corpus/services"}, &Services, false, 3000},
      {"http_answer", {"fuzz/corpus/http_answer"}, &HttpAnswer, false, 1000},
  };
  return targets;
}
