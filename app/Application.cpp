// The application: reads the command line, opens the saved progress, loads
// the content and runs the frame loop until the run is over.
#include "app/Application.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ObjectDump.h"
#include "app/Session.h"
#include "app/StoreSeed.h"
#include "engine/EngineClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SdlAudio.h"
#include "engine/platform/SdlInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "game/GameModule.h"

using engine::Log;

namespace {

constexpr int EXIT_BAD_ARGUMENT = 2;
constexpr int EXIT_CONTENT_REFUSED = 3;
constexpr int EXIT_NO_WINDOW = 4;      // a display is there but no window opens, or the screenshot fails
constexpr int EXIT_PROGRESS_LOST = 5;  // the last save failed, so the run's latest progress is not kept
// Long enough for another program's lock on the store, or a moment of disk space, to pass.
constexpr std::chrono::milliseconds EXIT_SAVE_PATIENCE{5000};
constexpr double HEADLESS_FRAME_SECONDS = Session::HEADLESS_FRAME_SECONDS;
constexpr int HEADLESS_DEFAULT_FRAMES = 600;

// RILO_CONTENT_DIR in the environment points a run at another copy of the content.
std::filesystem::path ContentRoot() {
  if (const char* overridden = std::getenv("RILO_CONTENT_DIR"); overridden && *overridden) return overridden;
#ifdef RILO_CONTENT_DIR
  return RILO_CONTENT_DIR;
#else
  return "content";
#endif
}

// The voice clips are build output (RILO_VOICES_DIR, or the same variable in the
// environment); a packaged game carries them in content/voices.
void AddVoiceFolder(const std::filesystem::path& contentRoot) {
  engine::AudioClipLibrary& clips = engine::AudioClipLibrary::Main();
  clips.AddSearchFolder(contentRoot / "voices");
  if (const char* overridden = std::getenv("RILO_VOICES_DIR"); overridden && *overridden) {
    clips.AddSearchFolder(overridden);
    return;
  }
#ifdef RILO_VOICES_DIR
  clips.AddSearchFolder(RILO_VOICES_DIR);
#endif
}

void DumpStore() {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& entry : engine::SettingsStore::Main().Entries()) {
    switch (entry.type) {
      case engine::SettingsStore::Type::Int:
        document[entry.key] = entry.intValue;
        break;
      case engine::SettingsStore::Type::Float:
        document[entry.key] = entry.floatValue;
        break;
      case engine::SettingsStore::Type::String:
        document[entry.key] = entry.stringValue;
        break;
    }
  }
  std::cout << document.dump() << std::endl;
}

// A window without --frames or --seconds runs until it is closed.
std::optional<int> FrameCount(const CommandLine& options, bool window) {
  if (options.frames) return *options.frames;
  // The command line keeps seconds within MAX_SECONDS, so the count fits an int.
  if (options.seconds) return static_cast<int>(std::ceil(*options.seconds / HEADLESS_FRAME_SECONDS - 1e-9));
  if (window) return std::nullopt;
  return HEADLESS_DEFAULT_FRAMES;
}

// The engine systems of one run, joined to the world in frame order: input and its
// sources, pointer events, 3D and 2-D physics, then the 3D pass and the canvas.
// Animation, navigation and sound join the world's frame by themselves, in that order.
struct Systems {
  Systems(engine::World& world, Session& session, engine::InputScript& script)
      : animation(world),
        navigation(world),
        audio(world, session.HasWindow() ? engine::OpenSdlAudioOrSilent() : nullptr),
        physics(world),
        physics2d(world) {
    session.AddSystem(&input);
    if (session.HasWindow()) session.AddSystem(&platformInput);
    session.AddSystem(&script);
    session.AddSystem(&pointerEvents);
    session.AddSystem(&physics);
    session.AddSystem(&physics2d);
    session.AddSystem(session.SceneDrawing());
    session.AddSystem(session.CanvasDrawing());
    session.Install(world);
  }
  engine::AnimSystem animation;
  engine::NavSystem navigation;
  engine::AudioSystem audio;
  engine::InputSystem input;
  engine::SdlInput platformInput;
  engine::EventSystem pointerEvents;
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
  FrameCounter(Session& session, engine::World& world, const CommandLine& options)
      : _session(session), _world(world), _options(options), _frames(FrameCount(options, session.HasWindow())) {}

  bool Step() {
    if (_frames && _frame >= *_frames) return false;
    _session.BeginFrame();
    _world.Frame(_session.NextFrameSeconds());
    if (_world.Scenes().FailedLoads() > 0) {
      status = EXIT_CONTENT_REFUSED;
      return false;
    }
    const bool last = (_frames && _frame + 1 == *_frames) || engine::Input::QuitRequested();
    if (last && _options.screenshot) status = SaveScreenshot(_session, *_options.screenshot);
    _session.Present();
    ++_frame;
    return !engine::Input::QuitRequested();
  }

  int status = 0;

 private:
  Session& _session;
  engine::World& _world;
  const CommandLine& _options;
  const std::optional<int> _frames;
  int _frame = 0;
};

// Closes the store after its last save; a save that failed is the status to exit with, since the
// player's progress is worth more than whatever else went wrong.
int SaveAndClose(engine::SettingsStore& store, int status, bool dumpStore) {
  if (!store.SaveBeforeExit(EXIT_SAVE_PATIENCE)) status = EXIT_PROGRESS_LOST;
  if (dumpStore) DumpStore();
  store.Close();
  Log::CloseFile();
  return status;
}

// Everything a run uses, together and on the heap: a browser's page calls the frames
// after RunApplication has returned.
struct Run {
  struct Parts {
    explicit Parts(const std::filesystem::path& contentRoot) : session(contentRoot), content(contentRoot) {}
    Session session;
    engine::World world;
    engine::ContentLibrary content;
    std::optional<Systems> systems;
    std::optional<FrameCounter> frames;
  };
  CommandLine options;
  engine::InputScript script;
  std::optional<Parts> parts;  // gone before the store's last save, as their objects may still write to it
  int exitStatus = 0;
};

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

  Log::SetMinimumLevel(options.logLevel);
  const std::filesystem::path dataDirectory = options.dataDirectory.value_or(engine::DefaultDataDirectory());
  Log::OpenFile(dataDirectory / "rilo.log");
  if (options.seed) engine::Random::Seed(*options.seed);

  engine::InputScript& script = run->script;
  if (options.inputScript && !script.Load(*options.inputScript, error)) {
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
  const std::filesystem::path contentRoot = ContentRoot();
  engine::Localization::Instance().LoadFolder(contentRoot / "localization");
  engine::Localization::Instance().LoadSavedLanguage();

  Run::Parts& parts = run->parts.emplace(contentRoot);
  Session& session = parts.session;
  engine::WindowSettings window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  if (!session.Start(!options.headless, window, error)) {
    Log::Error("No window: ", error);
    run->parts.reset();
    return SaveAndClose(store, EXIT_NO_WINDOW, false);
  }
  // Counted or scripted runs repeat whatever the display's pace.
  if (options.frames || options.seconds || options.inputScript) session.UseFixedFrameTime();
  const bool mobile = options.controls == ControlScheme::Mobile;
  engine::Input::SetMouseActsAsTouch(mobile);
  game::Start({dataDirectory, mobile});

  engine::World& world = parts.world;
  parts.content.Install(world);
  world.Scenes().SetBuildList(game::Scenes());
  engine::AudioClipLibrary::Main().SetFolder(contentRoot / "audio");
  AddVoiceFolder(contentRoot);
  parts.systems.emplace(world, session, script);
  // Each committed save reaches a browser's lasting storage; a hidden page saves first.
  store.OnCommitted(engine::PersistDataFolder);
  engine::OnPageHidden([&store] { store.Save(); });

  const auto finish = [run, &store](int runStatus) {
    if (run->options.dumpObjects) std::cout << DumpObjects(run->parts->world) << std::endl;
    run->parts->session.Uninstall(run->parts->world);
    run->parts.reset();
    run->exitStatus = SaveAndClose(store, runStatus, run->options.dumpStore);
  };
  if (!world.Scenes().LoadNow(options.scene)) {
    finish(EXIT_CONTENT_REFUSED);
    return run->exitStatus;
  }
  parts.frames.emplace(session, world, options);
  engine::RunFrameLoop([run] { return run->parts->frames->Step(); },
                       [run, finish] { finish(run->parts->frames->status); });
  return run->exitStatus;  // natively the run's; a browser's page has only begun
}
