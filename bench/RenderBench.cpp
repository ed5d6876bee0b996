// Frame time in a real window at 1280 x 720: 1,000 lit boxes under the full
// main-menu canvas, at full size and at smaller render scales, beside a bare
// clear-and-swap frame. Needs a display; run as
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/rilo_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiClasses.h"
#include "game/GameModule.h"

namespace {

constexpr int BOXES = 1000;
const std::filesystem::path CONTENT = RILO_SOURCE_DIR "/content";

// Vsync off: the benchmark measures drawing, not the display's refresh.
bool OpenWindow(engine::Window& window, benchmark::State& state) {
  if (!engine::Window::DisplayAvailable()) {
    state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return false;
  }
  engine::WindowSettings settings;
  settings.vsync = false;
  settings.resizable = false;
  std::string error;
  if (!window.Open(settings, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void BM_RenderClearAndSwap(benchmark::State& state) {
  engine::Window window;
  if (!OpenWindow(window, state)) return;
  engine::World world;
  engine::SceneRenderer scene(CONTENT);
  std::string error;
  if (!scene.InitializeGraphics(error)) return state.SkipWithError(error.c_str());
  // The world is given the address of a local that is destroyed before it, hence the RemoveSystem
  // after the loop. ShutdownGraphics follows while the window, declared first, still exists.
  world.AddSystem(&scene);
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    window.Swap();
  }
  world.RemoveSystem(&scene);
  scene.ShutdownGraphics();
}

// The lit boxes under the menu, the 3D pass at `renderScale` of the window.
void ThousandLitBoxesWithMenu(benchmark::State& state, float renderScale) {
  engine::Window window;
  if (!OpenWindow(window, state)) return;
  // The menu needs every class of the engine and the game, and the game started, as the app does.
  static const bool started = [] {
    engine::RegisterEngineClasses();
    game::RegisterClasses();
    game::Start({std::filesystem::temp_directory_path() / "rilo-bench-render", false});
    return true;
  }();
  (void)started;
  engine::Localization::Instance().LoadFolder(CONTENT / "localization");

  engine::World world;
  engine::ContentLibrary content(CONTENT);
  content.Install(world);
  world.Scenes().SetBuildList(game::Scenes());
  engine::LogCapture log;
  if (!world.Scenes().LoadNow(0)) {
    std::string why = "the menu scene was refused";
    for (const engine::LogEntry& entry : log.Entries())
      if (entry.level == engine::LogLevel::Error) {
        why += ": " + entry.message;
        break;
      }
    return state.SkipWithError(why.c_str());
  }

  engine::SceneObject& eye = world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPosition({0, 12, -30});
  eye.GetTransform().SetEulerAngles({20, 0, 0});
  eye.AddComponent<engine::Camera>();
  world.CreateObject("Sun").AddComponent<engine::Light>()->GetTransform().SetEulerAngles({50, -30, 0});
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& lamp = world.CreateObject("Lamp");
    lamp.GetTransform().SetPosition({-15.0f + 10.0f * i, 3, 0});
    auto* light = lamp.AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->range = 12;
  }
  for (int i = 0; i < BOXES; ++i) {
    engine::SceneObject& box = world.CreateObject("Box");
    box.GetTransform().SetPosition({static_cast<float>(i % 40) - 20, 0, static_cast<float>(i / 40)});
    box.GetTransform().SetEulerAngles({0, static_cast<float>(i * 7 % 360), 0});
    box.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    box.AddComponent<engine::MeshRenderer>()->Material().color = {0.3f + 0.7f * (i % 3) / 2.0f, 0.5f, 0.6f, 1};
  }

  engine::SceneRenderer scene(CONTENT);
  engine::CanvasRenderer canvas(CONTENT);
  std::string error;
  if (!scene.InitializeGraphics(error)) return state.SkipWithError(error.c_str());
  if (!canvas.InitializeGraphics(error)) return state.SkipWithError(error.c_str());
  scene.SetRenderScale(renderScale);
  world.AddSystem(&scene);
  world.AddSystem(&canvas);
  world.Frame(1.0 / 60.0);
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    window.Swap();
  }
  state.counters["drawn"] = scene.DrawnObjects();
  state.counters["draw_calls"] = scene.DrawCalls();
  world.RemoveSystem(&canvas);
  world.RemoveSystem(&scene);
  canvas.ShutdownGraphics();
  scene.ShutdownGraphics();
}

void BM_RenderThousandLitBoxesWithMenu(benchmark::State& state) { ThousandLitBoxesWithMenu(state, 1); }

// The render scale in hundredths: what a smaller 3D target saves, the canvas still full size.
void BM_RenderThousandLitBoxesAtRenderScale(benchmark::State& state) {
  ThousandLitBoxesWithMenu(state, static_cast<float>(state.range(0)) / 100.0f);
}

}  // namespace

BENCHMARK(BM_RenderClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderThousandLitBoxesWithMenu)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderThousandLitBoxesAtRenderScale)
    ->Arg(100)
    ->Arg(70)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
