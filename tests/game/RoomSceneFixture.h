// The player's room loaded from content, with input fed inside each frame where
// the platform would feed it, and the services the room's scene brings.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/services/AnalyticManager.h"
#include "tests/game/GameFixture.h"

class RoomSceneFixture : public GameFixture {
 protected:
  RoomSceneFixture() {
    engine::Input::Reset();
    world.AddSystem(&_input);
    world.AddSystem(&_feed);
  }
  ~RoomSceneFixture() override { engine::Input::Reset(); }

  void LoadRoom() {
    ASSERT_TRUE(world.Scenes().LoadNow(2));
    Frames(1);
    canvas = GameCanvas::Instance.Get();
    manager = AdvancedGameManager::Instance.Get();
    analytics = AnalyticManager::Instance();
    ASSERT_TRUE(canvas && manager && analytics);
  }

  // One frame, with `events` fed after the input stage has started it.
  void Frame(std::function<void()> events) {
    _feed.events = std::move(events);
    Frames(1);
  }
  void Tap(engine::Key key) {
    Frame([key] { engine::Input::FeedKey(key, true); });
    Frame([key] { engine::Input::FeedKey(key, false); });
  }
  // Below the HUD, inactive objects too.
  engine::SceneObject* Hud(std::string_view path) {
    engine::Transform* found = canvas->GetTransform().Find(path);
    return found ? &found->Object() : nullptr;
  }
  int Sent(const std::string& name) const {
    const auto& sent = analytics->SentEvents();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
  }

  GameCanvas* canvas = nullptr;
  AdvancedGameManager* manager = nullptr;
  AnalyticManager* analytics = nullptr;

 private:
  struct Feed : engine::EngineSystem {
    std::function<void()> events;
    void BeginFrame() override {
      if (events) std::exchange(events, {})();
    }
  };
  engine::InputSystem _input;
  Feed _feed;
};
