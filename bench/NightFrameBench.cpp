// A frame of Rilo's house at night, headless: the real scene 4 with the battery hunt
// on, her night form patrolling (the player hidden in the bathroom's far corner) or
// chasing (the player running a ring round her in the hall, out of her reach),
// with physics, navigation, animation, input, the HUD's components and the task
// machinery. A frame of the house by day, the player walking the same ring. And the
// bake of the house's navigation mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "game/GameModule.h"
#include "game/companion/RiloAI.h"
#include "game/core/AppSettings.h"

namespace {

using engine::Vector3;

constexpr int RILO_ROOM_SCENE = 4;
constexpr double FRAME = 1.0 / 60.0;
const std::filesystem::path CONTENT = RILO_SOURCE_DIR "/content";
const Vector3 HIDING_CORNER{9, 0.05f, 8.5f};  // the bathroom, out of her sight from every patrol point
const Vector3 HALL{0, 0.05f, -1};             // the open middle of the hall, clear of the sofa and the charger
constexpr float RING = 2;                     // metres around it
constexpr float RING_SPEED = 1;               // radians per second: 2 m/s
constexpr float CHASE_SPEED = 0.9f;           // she trails the ring, about 1.8 m behind, instead of cutting it short
constexpr float OUT_OF_REACH = 0.5f;          // her catch distance for the chase: the run goes on

void RegisterOnce() {
  static const bool registered = [] {
    engine::RegisterEngineClasses();
    game::RegisterClasses();
    game::Start({std::filesystem::temp_directory_path() / "rilo-bench-night", false});
    engine::Localization::Instance().LoadFolder(CONTENT / "localization");
    engine::AudioClipLibrary::Main().SetFolder(CONTENT / "audio");
    return true;
  }();
  (void)registered;
}

// The stored progress of a night: the day task done, the battery hunt assigned, Rilo met.
constexpr std::initializer_list<const char*> NIGHT_PROGRESS = {"is_need_show_rilo", "Task27", "TaskAssigned27",
                                                               "TaskAssigned30", "is_night_started"};
// By day: Rilo met, the day's task not yet given.
constexpr std::initializer_list<const char*> DAY_PROGRESS = {"is_need_show_rilo"};

void StoreProgress(std::initializer_list<const char*> flags) {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.Close();
  store.DeleteAll();
  for (const char* key : flags) store.SetInt(key, 1);
}

class NightHouse {
 public:
  explicit NightHouse(std::initializer_list<const char*> progress = NIGHT_PROGRESS)
      : _content(CONTENT), _anim(_world), _nav(_world), _audio(_world), _physics(_world) {
    RegisterOnce();
    StoreProgress(progress);
    engine::LogCapture log;
    _world.AddSystem(&_input);
    _world.AddSystem(&_pointer);
    _world.AddSystem(&_physics);
    _content.Install(_world);
    _world.Scenes().SetBuildList(game::Scenes());
    _loaded = _world.Scenes().LoadNow(RILO_ROOM_SCENE);
    // A timed interstitial would stop the game for its length: a night frame is one of play.
    if (_loaded) AppSettings::Instance().isAdsEnabled = false;
    if (_loaded) Frame();  // the start steps: Rilo puts on her night form
    engine::SceneObject* crazy = _loaded ? _world.Find("Rilo/Crazy") : nullptr;
    _rilo = crazy ? crazy->GetComponent<RiloAI>() : nullptr;
    _day = _loaded && !crazy;
    _player = _world.Find("Player");
    for (const engine::LogEntry& entry : log.Entries())
      if (entry.level == engine::LogLevel::Error && _firstError.empty()) _firstError = entry.message;
  }

  // Why the house is not ready: the first error of its loading.
  const std::string& FirstError() const { return _firstError; }

  bool Ready() const { return _loaded && _rilo && _player; }
  bool ReadyByDay() const { return _day && _player; }
  engine::World& World() { return _world; }
  engine::NavSystem& Nav() { return _nav; }
  RiloAI& Rilo() { return *_rilo; }
  engine::SceneObject& Player() { return *_player; }
  void Frame() { _world.Frame(FRAME); }

 private:
  engine::World _world;
  engine::ContentLibrary _content;
  engine::AnimSystem _anim;
  engine::NavSystem _nav;
  engine::AudioSystem _audio;
  engine::InputSystem _input;
  engine::EventSystem _pointer;
  engine::PhysicsSystem _physics;
  bool _loaded = false;
  bool _day = false;
  RiloAI* _rilo = nullptr;
  engine::SceneObject* _player = nullptr;
  std::string _firstError;
};

Vector3 OnRing(double seconds) {
  const float angle = static_cast<float>(seconds) * RING_SPEED;
  return HALL + Vector3{std::cos(angle) * RING, 0, std::sin(angle) * RING};
}

void BM_NightFrame(benchmark::State& state) {
  const bool chase = state.range(0) == 1;
  NightHouse house;
  if (!house.Ready()) return state.SkipWithError(("no night house: " + house.FirstError()).c_str());
  RiloAI& rilo = house.Rilo();
  double seconds = 0;
  if (chase) {
    rilo.runSpeed = CHASE_SPEED;
    rilo.chaseDistance = OUT_OF_REACH;
    rilo.alertDuration = 0;  // the player never stays in her cone for the alarm's 3 s while circling her
    rilo.agent->Warp(HALL);
    house.Player().GetTransform().SetPosition(OnRing(0));
  } else {
    house.Player().GetTransform().SetPosition(HIDING_CORNER);
  }
  // Past the speech at arrival, the alarm and the first rest.
  for (int i = 0; i < 300; ++i, seconds += FRAME) {
    if (chase) house.Player().GetTransform().SetPosition(OnRing(seconds));
    house.Frame();
  }
  int framesChasing = 0;
  int frames = 0;
  for (auto _ : state) {
    if (chase) house.Player().GetTransform().SetPosition(OnRing(seconds));
    house.Frame();
    seconds += FRAME;
    framesChasing += rilo.isChasing;
    ++frames;
  }
  if (rilo.gameOverTriggered) state.SkipWithError("she caught the player: the frames after do not count");
  state.counters["chasing"] = frames ? static_cast<double>(framesChasing) / frames : 0;
  state.counters["patrol_index"] = rilo.currentPatrolIndex;
}

void BM_DayFrame(benchmark::State& state) {
  NightHouse house(DAY_PROGRESS);
  if (!house.ReadyByDay()) return state.SkipWithError(("no house by day: " + house.FirstError()).c_str());
  double seconds = 0;
  for (int i = 0; i < 300; ++i, seconds += FRAME) {
    house.Player().GetTransform().SetPosition(OnRing(seconds));
    house.Frame();
  }
  for (auto _ : state) {
    house.Player().GetTransform().SetPosition(OnRing(seconds));
    house.Frame();
    seconds += FRAME;
  }
}

void BM_NightNavBake(benchmark::State& state) {
  NightHouse house;
  if (!house.Ready()) return state.SkipWithError(("no night house: " + house.FirstError()).c_str());
  for (auto _ : state) {
    house.Nav().SourcesChanged();
    benchmark::DoNotOptimize(house.Nav().Mesh());
  }
}

}  // namespace

// 0: patrolling, the player hidden; 1: chasing the player round the hall.
BENCHMARK(BM_NightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DayFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NightNavBake)->Unit(benchmark::kMillisecond);
