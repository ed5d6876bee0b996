// A frame of a scene of which 100 objects are drawn, among 100 or 10,000 objects
// (the others plain, with a disabled renderer, or inactive): a frame must cost
// about the same whatever is not drawn. Headless, the scene walk is measured as the
// frame plus each camera's draw list; the Window variant draws it, so run it as
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/rilo_bench --benchmark_filter=MostlyUndrawn
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SceneRenderer.h"

namespace {

constexpr int DRAWN = 100;
const std::filesystem::path CONTENT = RILO_SOURCE_DIR "/content";

class Plain : public engine::Component {};

// `objects` in all, DRAWN of them boxes in view; a third of the rest each plain,
// with a disabled renderer, or inactive with an enabled one.
class MostlyUndrawnScene {
 public:
  explicit MostlyUndrawnScene(int objects) : _animation(_world) {
    engine::SceneObject& eye = _world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({0, 8, -25});
    eye.GetTransform().SetEulerAngles({15, 0, 0});
    eye.AddComponent<engine::Camera>();
    _world.CreateObject("Sun").AddComponent<engine::Light>()->GetTransform().SetEulerAngles({50, -30, 0});
    for (int i = 0; i < objects; ++i) {
      engine::SceneObject& object = _world.CreateObject("Object");
      object.GetTransform().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20 % 20)});
      if (i < DRAWN) {
        object.AddComponent<engine::MeshRenderer>();
        continue;
      }
      switch (i % 3) {
        case 0:
          object.AddComponent<Plain>();
          break;
        case 1:
          object.AddComponent<engine::MeshRenderer>()->SetEnabled(false);
          break;
        default:
          object.AddComponent<engine::MeshRenderer>();
          object.SetActive(false);
          break;
      }
    }
  }

  engine::World& GetWorld() { return _world; }

  // One frame, and the draw list of every camera as the renderer gathers it.
  int FrameAndDrawLists(engine::SceneDrawList& list) {
    _world.Frame(1.0 / 60.0);
    int drawn = 0;
    benchmark::DoNotOptimize(engine::RenderSettings::Current());
    for (engine::Camera* camera : engine::Camera::AllCameras()) {
      list.Gather(_world, *camera);
      drawn += list.Count();
    }
    return drawn;
  }

 private:
  engine::World _world;
  engine::AnimSystem _animation;
};

void BM_SceneFrameMostlyUndrawn(benchmark::State& state) {
  MostlyUndrawnScene scene(static_cast<int>(state.range(0)));
  engine::SceneDrawList list;
  int drawn = scene.FrameAndDrawLists(list);
  for (auto _ : state) drawn = scene.FrameAndDrawLists(list);
  state.counters["drawn"] = drawn;
}

void BM_SceneFrameMostlyUndrawnWindow(benchmark::State& state) {
  if (!engine::Window::DisplayAvailable())
    return state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.resizable = false;
  engine::Window window;
  std::string error;
  if (!window.Open(settings, error)) return state.SkipWithError(error.c_str());
  MostlyUndrawnScene scene(static_cast<int>(state.range(0)));
  engine::SceneRenderer renderer(CONTENT);
  if (!renderer.InitializeGraphics(error)) return state.SkipWithError(error.c_str());
  scene.GetWorld().AddSystem(&renderer);
  scene.GetWorld().Frame(1.0 / 60.0);
  for (auto _ : state) {
    scene.GetWorld().Frame(1.0 / 60.0);
    window.Swap();
  }
  state.counters["drawn"] = renderer.DrawnObjects();
  scene.GetWorld().RemoveSystem(&renderer);
  renderer.ShutdownGraphics();
}

}  // namespace

BENCHMARK(BM_SceneFrameMostlyUndrawn)->Arg(DRAWN)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneFrameMostlyUndrawnWindow)->Arg(DRAWN)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
