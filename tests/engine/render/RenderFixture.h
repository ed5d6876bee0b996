// A small window (SDL's offscreen driver when there is no display) with the 3D
// renderer in a world, a camera at the origin looking along +z over black, and
// the drawn frame read back as pixels.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

namespace render_test {

struct Pixel {
  int r = 0, g = 0, b = 0;
};

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 320, HEIGHT = 240;

  void SetUp() override {
    std::string error;
    if (!OpenWindow(error)) GTEST_SKIP() << "no GL window: " << error;
    ASSERT_TRUE(renderer.InitializeGraphics(error)) << error;
    world.AddSystem(&renderer);
    engine::SceneObject& eye = world.CreateObject("Eye");
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
  }

  void TearDown() override {
    if (!renderer.HasGraphics()) return;
    world.RemoveSystem(&renderer);
    renderer.ShutdownGraphics();
  }

  // One window for the whole run, never closed: the GL driver stays loaded, so what
  // it keeps for itself stays reachable instead of showing as leaks of an unloaded library.
  static bool OpenWindow(std::string& error) {
    static engine::Window* window = nullptr;
    if (!window) {
      if (!engine::Window::DisplayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
      engine::WindowSettings settings;
      settings.width = WIDTH;
      settings.height = HEIGHT;
      settings.resizable = false;
      settings.vsync = false;
      auto* opened = new engine::Window;
      if (!opened->Open(settings, error)) {
        delete opened;
        return false;
      }
      window = opened;
    }
    window->RefreshSize();
    return true;
  }

  // A box lit by nothing but its own glow, so its colour on screen is exact;
  // `position` is local to the parent.
  engine::MeshRenderer& GlowingBox(const std::string& name, engine::Vector3 position, engine::Color glow,
                                   engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->Material().color = {0, 0, 0, 1};
    renderer->Material().emissionColor = glow;
    renderer->Material().emissionEnabled = true;
    return *renderer;
  }

  void DrawFrame() {
    world.Frame(1.0 / 60.0);
    ASSERT_TRUE(renderer.ReadFrame(frame));
  }

  // x right, y down from the top row.
  Pixel At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
  }

  template <class Test>
  int Count(Test test) const {
    int count = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (test(At(x, y))) ++count;
    return count;
  }

  engine::World world;
  engine::SceneRenderer renderer{std::filesystem::path(RILO_SOURCE_DIR) / "content"};
  engine::ImageData frame;
};

}  // namespace render_test
