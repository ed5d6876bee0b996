// Feeds touches and mouse buttons inside a frame, after the input stage has started it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

struct PointerFeeder : engine::EngineSystem {
  std::vector<std::function<void()>> pending;
  void BeginFrame() override {
    for (auto& feed : std::exchange(pending, {})) feed();
  }
};
