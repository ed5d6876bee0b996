// A 1920 x 1080 screen, the main camera at the origin looking along +z, and a
// screen-space canvas for the markers' rectangles.
#pragma once

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "tests/game/GameFixture.h"

class MarkerFixture : public GameFixture {
 protected:
  static constexpr int WIDTH = 1920;
  static constexpr int HEIGHT = 1080;

  MarkerFixture() {
    engine::Screen::SetSize(WIDTH, HEIGHT);
    engine::SceneObject& eye = world.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    camera = eye.AddComponent<engine::Camera>();
    canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
  }
  ~MarkerFixture() override {
    engine::Screen::SetSize(1280, 720);
    engine::Time::SetScale(1);
  }

  engine::UiRect* Widget(const char* name) {
    return world.CreateObject(name, &canvas->Object()).AddComponent<engine::UiRect>();
  }
  engine::SceneObject& Target(engine::Vector3 position) {
    engine::SceneObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition(position);
    return target;
  }
  // The rectangle's centre in screen pixels (origin bottom-left).
  static engine::Vector2 ScreenCentre(const engine::UiRect& rect) {
    const engine::Rect r = rect.ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  engine::Camera* camera = nullptr;
  engine::Canvas* canvas = nullptr;
};
