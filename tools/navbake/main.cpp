// rilo_navbake: bakes the navigation mesh of every scene of the build list as the
// game first sees it (loaded on a fresh store, one frame run) and stores each as
// "<scene name>.navmesh" in the folder given. A build step; see cmake/NavMeshes.cmake.
//   rilo_navbake CONTENT_DIR OUT_DIR
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshStore.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Localization.h"
#include "game/GameModule.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// 0 when stored or when the scene has no navigation at all; 1 on a failure.
int BakeScene(const std::filesystem::path& content, const engine::SceneInfo& scene,
              const std::filesystem::path& out) {
  engine::SettingsStore::Main().Close();
  engine::SettingsStore::Main().DeleteAll();
  engine::World world;
  engine::ContentLibrary library(content);
  engine::AnimSystem animation(world);
  engine::NavSystem navigation(world);
  engine::InputSystem input;
  engine::PhysicsSystem physics(world);
  world.AddSystem(&input);
  world.AddSystem(&physics);
  library.Install(world);
  world.Scenes().SetBuildList(game::Scenes());
  if (!world.Scenes().LoadNow(scene.index)) {
    std::cerr << "rilo_navbake: scene '" << scene.name << "' was refused\n";
    return 1;
  }
  world.Frame(FRAME);
  const engine::NavGeometry geometry = engine::NavGeometry::Collect(world);
  const std::filesystem::path file = out / (scene.name + engine::NavMeshStore::EXTENSION);
  if (geometry.TriangleCount() == 0) {
    std::filesystem::remove(file);
    return 0;
  }
  const engine::NavBakeSettings settings;
  std::string error;
  const std::unique_ptr<engine::NavMeshData> mesh = engine::NavMeshData::Bake(geometry, settings, error);
  if (!mesh) {
    std::cerr << "rilo_navbake: scene '" << scene.name << "' gives no navigation mesh: " << error << "\n";
    return 1;
  }
  if (!engine::NavMeshStore::Write(file, engine::NavMeshStore::Fingerprint(geometry, settings), *mesh, error)) {
    std::cerr << "rilo_navbake: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: rilo_navbake CONTENT_DIR OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path content = argv[1];
  const std::filesystem::path out = argv[2];
  std::error_code failed;
  std::filesystem::create_directories(out, failed);
  engine::RegisterEngineClasses();
  game::RegisterClasses();
  game::Start({std::filesystem::temp_directory_path() / "rilo-navbake", false});
  engine::Localization::Instance().LoadFolder(content / "localization");
  engine::LogCapture quiet;  // the scenes' own chatter; failures are reported above
  int failures = 0;
  for (const engine::SceneInfo& scene : game::Scenes()) failures += BakeScene(content, scene, out);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
