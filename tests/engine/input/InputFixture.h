// A headless world whose frames start Input and then run the test's events, in
// the place where SdlInput or a script would feed them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

class InputFixture : public testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  struct Feed : engine::EngineSystem {
    std::function<void()> events;
    void BeginFrame() override {
      if (events) std::exchange(events, {})();
    }
  };

  InputFixture() {
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
    world.AddSystem(&input);
    world.AddSystem(&feed);
  }
  ~InputFixture() override {
    engine::Input::Reset();
    engine::Screen::SetSize(1280, 720);
  }

  void Frame(std::function<void()> events = {}) {
    feed.events = std::move(events);
    world.Frame(FRAME);
  }

  // Declared before the world, which is gone first.
  engine::InputSystem input;
  Feed feed;
  engine::World world;
};
