// The application: reads the command line, opens the saved progress, loads
// the content and runs the frame loop until the run is over.
#include "app/Application.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/FrameStats.h"
#include "app/LifecycleHandler.h"
#include "app/ObjectDump.h"
#include "app/Session.h"
#include "app/StoreSeed.h"
#include "app/bot/Autoplay.h"
#include "engine/EngineClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/ContentSource.h"
#include "engine/core/DataFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/FolderContent.h"
#include "engine/platform/PackagedContent.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Localization.h"
#include "engine/ui/OrientationNotice.h"
#include "game/GameModule.h"

using engine::Log;

namespace {

constexpr int EXIT_BAD_ARGUMENT = 2;
constexpr int EXIT_CONTENT_REFUSED = 3;
constexpr int EXIT_NO_WINDOW = 4;        // a display is there but no window opens, or the screenshot fails
constexpr int EXIT_PROGRESS_LOST = 5;    // the last save failed, so the run's latest progress is not kept
constexpr int EXIT_ALREADY_RUNNING = 6;  // another game holds the data folder; nothing was touched
constexpr int EXIT_CONTENT_FAULTS = 8;   // --check-content found faults (7 is the bot's: stuck)
// Long enough for another program's lock on the store, or a moment of disk space, to pass.
constexpr std::chrono::milliseconds EXIT_SAVE_PATIENCE{5000};
// How long the exit waits, after saving, for a server still answering.
constexpr std::chrono::milliseconds EXIT_NETWORK_PATIENCE{2000};
// In the data folder: held by the one game that plays there.
constexpr const char* DATA_FOLDER_LOCK = "rilo.lock";
constexpr double HEADLESS_FRAME_SECONDS = Session::HEADLESS_FRAME_SECONDS;
constexpr int HEADLESS_DEFAULT_FRAMES = 600;
// The player's render scale in the store, a float from 0.5 to 1 (1 when unset).
constexpr const char* RENDER_SCALE_KEY = "render_scale";

// Every content read goes through the installed source, by names relative to the
// content folder found beside the executable (or RILO_CONTENT_DIR), or a phone's package;
// false when there is none.
bool InstallContent(std::string& error) {
  const std::filesystem::path folder = engine::ContentFolder();
  const bool packaged = engine::ContentIsPackaged();
  std::shared_ptr<const engine::ContentSource> source;
  if (packaged)
    source = std::make_shared<engine::PackagedContent>(folder);
  else
    source = std::make_shared<engine::FolderContent>(folder);
  std::vector<std::string> scenes;
  if (!source->List("scenes", scenes)) {
    error =
        "no game content in " + folder.string() +
        (packaged ? " (a package lists its files in content/" + std::string(engine::PackagedContent::INDEX_FILE) + ")"
                  : " (it belongs beside the game, in share/rilos-house/content; RILO_CONTENT_DIR names another "
                    "folder)");
    return false;
  }
  engine::ContentSource::SetMain(std::move(source));
  Log::Info("Content from ", folder.string(), packaged ? ", through SDL's file layer" : "");
  return true;
}

// Where each kind of content sits, by names relative to the content folder.
const std::filesystem::path CONTENT_ROOT;  // scenes/, templates/, textures/, sprites/, fonts/
const std::filesystem::path LANGUAGES = "localization";
const std::filesystem::path SOUNDS = "audio";

// The voice clips are build output: an install carries them beside the content
// (share/rilos-house/voices), a package may carry them in content/voices.
void AddVoiceFolders() {
  engine::AudioClipLibrary& clips = engine::AudioClipLibrary::Main();
  clips.AddSearchFolder("voices");
  if (const std::filesystem::path voices = engine::VoicesFolder(); !voices.empty()) clips.AddSearchFolder(voices);
}

// The scenes' navigation meshes are baked by the build into the shared files'
// navmeshes folder; a content folder may also carry them beside its scenes.
void AddNavMeshFolders(engine::NavSystem& navigation) {
  // A package's names are its own, relative to the content; a folder's stand as they are.
  navigation.AddStoreFolder(engine::ContentIsPackaged() ? std::filesystem::path("scenes")
                                                        : engine::ContentFolder() / "scenes");
  if (const std::filesystem::path baked = engine::NavMeshFolder(); !baked.empty()) navigation.AddStoreFolder(baked);
}

// The run's --render-scale, else the player's stored choice; a stored value out of
// range is drawn at the nearest allowed scale and said so.
float RenderScale(const CommandLine& options) {
  if (options.renderScale) return *options.renderScale;
  const float stored =
      engine::SettingsStore::Main().GetFloat(RENDER_SCALE_KEY, engine::SceneRenderer::MAX_RENDER_SCALE);
  if (!(stored >= engine::SceneRenderer::MIN_RENDER_SCALE && stored <= engine::SceneRenderer::MAX_RENDER_SCALE))
    Log::Warning("The stored ", RENDER_SCALE_KEY, " ", stored, " is outside ", engine::SceneRenderer::MIN_RENDER_SCALE,
                 " to ", engine::SceneRenderer::MAX_RENDER_SCALE, "; the nearest is used");
  return stored;
}

// RILO_GRAPHICS_QUALITY (0 low, 1 medium, 2 high) draws a run at that quality whatever the
// settings hold and leaves them alone: the windowed tests draw at low on a software renderer.
std::optional<int> QualityFromEnvironment() {
  const char* value = std::getenv("RILO_GRAPHICS_QUALITY");
  if (!value || !*value) return std::nullopt;
  if (std::string_view(value).size() == 1 && value[0] >= '0' && value[0] <= '2') return value[0] - '0';
  static bool told = false;
  if (!told) Log::Warning("RILO_GRAPHICS_QUALITY is '", value, "', not 0, 1 or 2; the stored quality is used");
  told = true;
  return std::nullopt;
}

// The player's graphics quality, read each frame so that the settings' choice shows at once.
void ApplyStoredQuality(Session& session) {
  engine::SceneRenderer* scene = session.SceneDrawing();
  if (!scene) return;
  static const std::optional<int> forced = QualityFromEnvironment();
  const int stored = forced
                         ? *forced
                         : engine::SettingsStore::Main().GetInt(engine::GraphicsQualities::STORE_KEY,
                                                                static_cast<int>(engine::GraphicsQualities::DEFAULT));
  scene->SetQuality(engine::GraphicsQualities::FromStored(stored));
}

void DumpStore() {
  // What the file holds, so that a save that failed at exit shows as lost. The entries come sorted
  // by key, the order a plain JSON object keeps: each insert is a map's, where the ordered kind
  // would search its list for every key.
  nlohmann::json document = nlohmann::json::object();
  for (const auto& entry : engine::SettingsStore::Main().CommittedEntries()) {
    switch (entry.type) {
      case engine::SettingsStore::Type::Int:
        document.emplace(entry.key, entry.intValue);
        break;
      case engine::SettingsStore::Type::Float:
        document.emplace(entry.key, entry.floatValue);
        break;
      case engine::SettingsStore::Type::String:
        document.emplace(entry.key, entry.stringValue);
        break;
    }
  }
  std::cout << engine::JsonTextOf(document) << std::endl;
}

// A window without --frames or --seconds runs until it is closed; the bot, until it is done.
std::optional<int> FrameCount(const CommandLine& options, bool window) {
  if (options.frames) return *options.frames;
  // The command line keeps seconds within MAX_SECONDS, so the count fits an int.
  if (options.seconds) return static_cast<int>(std::ceil(*options.seconds / HEADLESS_FRAME_SECONDS - 1e-9));
  if (window || options.autoplay) return std::nullopt;
  return HEADLESS_DEFAULT_FRAMES;
}

// The player hears from the main camera, wherever it is this frame.
std::optional<engine::ListenerPose> HearFromMainCamera() {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const engine::Transform& view = camera->GetTransform();
  return engine::ListenerPose{view.Position(), view.Forward(), view.Up()};
}

// The engine systems of one run, joined to the world in frame order: input and its
// sources, pointer events, the menus' focus, 3D and 2-D physics, then the 3D pass and the canvas.
// Animation, navigation and sound join the world's frame by themselves, in that order.
struct Systems {
  Systems(engine::World& world, Session& session, engine::InputScript& script, engine::EngineSystem* bot)
      : animation(world),
        navigation(world),
        audio(world, engine::OpenAudioOutput(session.HasWindow())),
        physics(world),
        physics2d(world) {
    session.AddSystem(&input);
    if (session.HasWindow()) session.AddSystem(&platformInput);
    session.AddSystem(&script);
    session.AddSystem(bot);
    session.AddSystem(&pointerEvents);
    session.AddSystem(&menuFocus);
    session.AddSystem(&physics);
    session.AddSystem(&physics2d);
    session.AddSystem(session.SceneDrawing());
    session.AddSystem(session.CanvasDrawing());
    session.Install(world);
    audio.SetListenerFinder(HearFromMainCamera);
  }
  engine::AnimSystem animation;
  engine::NavSystem navigation;
  engine::AudioSystem audio;
  engine::InputSystem input;
  engine::SdlInput platformInput;
  engine::EventSystem pointerEvents;
  engine::FocusNavigator menuFocus;
  engine::PhysicsSystem physics;
  engine::Physics2DSystem physics2d;
};

int SaveScreenshot(Session& session, const std::filesystem::path& file) {
  std::string error;
  if (!session.HasWindow()) {
    Log::Error("No screenshot: ", file.string(), " needs a window, and this run is headless");
    return EXIT_NO_WINDOW;
  }
  if (!session.SaveScreenshot(file, error)) {
    Log::Error(error);
    return EXIT_NO_WINDOW;
  }
  return 0;
}

// Counts the frames the command line asks for and runs one at a time; `status` is
// the exit status once Step() has returned false.
class FrameCounter {
 public:
  FrameCounter(Session& session, engine::World& world, const CommandLine& options, FrameStats& stats)
      : _session(session),
        _world(world),
        _options(options),
        _stats(stats),
        _frames(FrameCount(options, session.HasWindow())) {}

  bool Step() {
    if (_frames && _frame >= *_frames) return false;
    _stats.BeginFrame();
    ApplyStoredQuality(_session);
    _session.BeginFrame();
    _world.Frame(_session.NextFrameSeconds());
    if (_world.Scenes().FailedLoads() > 0) {
      status = EXIT_CONTENT_REFUSED;
      return false;
    }
    const bool last = (_frames && _frame + 1 == *_frames) || engine::Input::QuitRequested();
    if (last && _options.screenshot) status = SaveScreenshot(_session, *_options.screenshot);
    _session.Present();
    _stats.EndFrame(_session.SceneDrawing());
    ++_frame;
    return !engine::Input::QuitRequested();
  }

  int status = 0;

 private:
  Session& _session;
  engine::World& _world;
  const CommandLine& _options;
  FrameStats& _stats;
  const std::optional<int> _frames;
  int _frame = 0;
};

// The last saves of a run: the rewards still due, the game's store, the services' store. False
// when any of them lost changes.
bool SaveStores(engine::SettingsStore& store) {
  const bool servicesSaved = game::SaveBeforeExit(EXIT_SAVE_PATIENCE);
  const bool gameSaved = store.SaveBeforeExit(EXIT_SAVE_PATIENCE);
  return servicesSaved && gameSaved;
}

// The bot's own status; a goal the run ended before is as good as stuck. Stuck in a window, it
// leaves a picture of what the player saw in the data folder.
int AutoplayStatus(const Autoplay& bot, const CommandLine& options, Session& session,
                   const std::filesystem::path& dataDirectory) {
  if (!bot.Finished() && options.autoplayUntil) {
    Log::Error("Autoplay: the run ended before ", options.autoplayUntil->Describe());
    return Autoplay::EXIT_STUCK;
  }
  if (bot.ExitStatus() == Autoplay::EXIT_STUCK && session.HasWindow()) {
    const std::filesystem::path picture = dataDirectory / "autoplay-stuck.png";
    std::string error;
    if (session.SaveScreenshot(picture, error))
      Log::Info("Autoplay: what the player saw is in ", picture.string());
    else
      Log::Error(error);
  }
  return bot.ExitStatus();
}

// Closes the store after its last save; a save that failed is the status to exit with, since the
// player's progress is worth more than whatever else went wrong. A run whose exit save already
// failed is not made to wait for it a second time.
int SaveAndClose(engine::SettingsStore& store, int status, bool dumpStore) {
  if (status != EXIT_PROGRESS_LOST && !SaveStores(store)) status = EXIT_PROGRESS_LOST;
  if (dumpStore) DumpStore();
  store.Close();
  Log::CloseFile();
  return status;
}

// One game per data folder: two would each keep the store in memory and overwrite the other's
// saves. False when another game holds the folder; a folder that cannot be locked at all (a
// read-only one) is played without the lock, as the store plays it read-only.
bool HoldDataFolder(const std::filesystem::path& folder, engine::DataFile& lock) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string error;
  switch (engine::DataFile::Lock(folder / DATA_FOLDER_LOCK, lock, error)) {
    case engine::DataFile::LockResult::Locked:
      return true;
    case engine::DataFile::LockResult::HeldElsewhere:
      return false;
    case engine::DataFile::LockResult::Failed:
      Log::Warning("The data folder ", folder.string(), " cannot be locked (", (folder / DATA_FOLDER_LOCK).string(),
                   " ", error, "); a second game started on it would not be stopped");
      return true;
  }
  return true;
}

// Everything a run uses, together and on the heap: a browser's page calls the frames
// after RunApplication has returned.
struct Run {
  struct Parts {
    Parts() : session(CONTENT_ROOT), content(CONTENT_ROOT) {}
    Session session;
    engine::World world;
    engine::ContentLibrary content;
    std::optional<Autoplay> bot;  // before the systems, which run it
    std::optional<Systems> systems;
    FrameStats stats;
    std::optional<FrameCounter> frames;
    std::optional<LifecycleHandler> lifecycle;
  };
  CommandLine options;
  engine::InputScript script;
  engine::InputRecorder recorder;  // listens to the script: it goes after the run's parts
  std::optional<Parts> parts;      // gone before the store's last save, as their objects may still write to it
  engine::DataFile folderLock;     // held for the whole run: one game per data folder
  int exitStatus = 0;
};

// Prints each fault as "file: path: what" and a last line that counts them.
int CheckContent() {
  std::vector<std::filesystem::path> voices = {engine::ContentFolder() / "voices"};
  if (const std::filesystem::path made = engine::VoicesFolder(); !made.empty()) voices.push_back(made);
  std::erase_if(voices, [](const std::filesystem::path& folder) {
    std::error_code failure;
    return !std::filesystem::is_directory(folder, failure);
  });
  if (voices.empty()) Log::Warning("Content check: no voice clips were made, so they are not checked");
  const std::vector<ContentFault> faults = ContentCheck(engine::ContentFolder(), voices).Run();
  for (const ContentFault& fault : faults)
    std::cout << fault.file << ": " << (fault.path.empty() ? "" : fault.path + ": ") << fault.what << '\n';
  std::cout << "Content check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << std::endl;
  return faults.empty() ? 0 : EXIT_CONTENT_FAULTS;
}

void RegisterClasses() {
  engine::RegisterEngineClasses();
  game::RegisterClasses();
}

}  // namespace

int RunApplication(int argc, char** argv) {
  auto run = std::make_shared<Run>();
  CommandLine& options = run->options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    std::cerr << "rilo: " << error << "\n\n" << CommandLineUsage();
    return EXIT_BAD_ARGUMENT;
  }
  if (options.help) {
    std::cout << CommandLineUsage();
    return 0;
  }
  if (options.version) {
    std::cout << VersionLine() << '\n';
    return 0;
  }

  Log::SetMinimumLevel(options.logLevel);
  const std::filesystem::path dataDirectory = options.dataDirectory.value_or(engine::DefaultDataDirectory());
  // Before the log file too: the running game's log is not turned over by a second one.
  if (!HoldDataFolder(dataDirectory, run->folderLock)) {
    std::cerr << "rilo: the game is already running with the data folder " << dataDirectory.string()
              << "; close it first (nothing was changed)\n";
    return EXIT_ALREADY_RUNNING;
  }
  Log::OpenFile(engine::LogFileIn(dataDirectory));
  if (options.seed) engine::Random::Seed(*options.seed);

  engine::InputScript& script = run->script;
  if (options.inputScript && !script.Load(*options.inputScript, error)) {
    std::cerr << "rilo: " << error << '\n';
    return EXIT_BAD_ARGUMENT;
  }
  if (options.recordInput && !run->recorder.Start(*options.recordInput, script, error)) {
    std::cerr << "rilo: " << error << '\n';
    return EXIT_BAD_ARGUMENT;
  }

  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.Open(engine::SettingsFileIn(dataDirectory));
  if (options.prefsFile && !SeedStore(*options.prefsFile, error)) {
    std::cerr << "rilo: " << error << '\n';
    store.Close();
    return EXIT_BAD_ARGUMENT;
  }

  RegisterClasses();
  if (!InstallContent(error)) {
    Log::Error("Cannot start: ", error);
    return SaveAndClose(store, EXIT_CONTENT_REFUSED, false);
  }
  engine::Localization::Instance().LoadFolder(LANGUAGES);
  engine::Localization::Instance().LoadSavedLanguage();
  if (options.checkContent) {
    engine::AudioClipLibrary::Main().SetFolder(SOUNDS);
    return SaveAndClose(store, CheckContent(), false);
  }

  Run::Parts& parts = run->parts.emplace();
  Session& session = parts.session;
  engine::WindowSettings window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.density = options.density;
  window.fullscreen = options.fullscreen || store.GetInt(Session::FULLSCREEN_KEY) == 1;
  if (!session.Start(!options.headless, window, error)) {
    Log::Error("No window: ", error);
    run->parts.reset();
    return SaveAndClose(store, EXIT_NO_WINDOW, false);
  }
  if (engine::SceneRenderer* scene = session.SceneDrawing()) scene->SetRenderScale(RenderScale(options));
  // Counted or scripted runs repeat whatever the display's pace.
  if (options.frames || options.seconds || options.inputScript || options.recordInput || options.autoplay)
    session.UseFixedFrameTime();
  const bool mobile = options.controls == ControlScheme::Mobile;
  engine::Input::SetMouseActsAsTouch(mobile);
  game::Start({dataDirectory, mobile, !options.controls});

  engine::World& world = parts.world;
  parts.content.Install(world);
  world.Scenes().SetBuildList(game::Scenes());
  engine::OrientationNotice::Create(world);  // a phone held upright is asked to turn
  engine::AudioClipLibrary::Main().SetFolder(SOUNDS);
  AddVoiceFolders();
  if (options.autoplay) parts.bot.emplace(options.autoplayUntil, options.autoplayPatience);
  Systems& systems = parts.systems.emplace(world, session, script, parts.bot ? &*parts.bot : nullptr);
  AddNavMeshFolders(systems.navigation);
  // Each committed save reaches a browser's lasting storage; a hidden page saves first.
  store.OnCommitted(engine::PersistDataFolder);
  engine::OnPageHidden([&store] { store.Save(); });
  parts.lifecycle.emplace(store, world, parts.content);

  const auto finish = [run, &store, dataDirectory](int runStatus) {
    Run::Parts& done = *run->parts;
    if (done.bot && runStatus == 0) runStatus = AutoplayStatus(*done.bot, run->options, done.session, dataDirectory);
    // Saved first, while everything still stands: no server answering slowly can hold the save.
    if (!SaveStores(store)) runStatus = EXIT_PROGRESS_LOST;
    game::StopNetwork(EXIT_NETWORK_PATIENCE);
    if (run->options.dumpObjects) std::cout << DumpObjects(done.world) << std::endl;
    if (run->options.stats) std::cout << done.stats.Json() << std::endl;
    done.session.Uninstall(done.world);
    run->parts.reset();
    run->exitStatus = SaveAndClose(store, runStatus, run->options.dumpStore);
  };
  if (!world.Scenes().LoadNow(options.scene)) {
    finish(EXIT_CONTENT_REFUSED);
    return run->exitStatus;
  }
  parts.frames.emplace(session, world, options, parts.stats);
  engine::RunFrameLoop([run] { return run->parts->frames->Step(); },
                       [run, finish] { finish(run->parts->frames->status); });
  return run->exitStatus;  // natively the run's; a browser's page has only begun
}
