#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "game/player/Touchpad.h"

using engine::Input;
using engine::Vector2;
using player_test::FRAME;
using player_test::PlayerFixture;

namespace {

class CameraScriptTest : public PlayerFixture {
 protected:
  CameraScriptTest() {
    look = camera.AddComponent<CameraScript>();
    Frame();
  }
  // One frame of mouse movement, in pixels (one pixel is 0.1 axis units).
  void Mouse(Vector2 pixels, int frames = 1) {
    for (int i = 0; i < frames; ++i) Frame([pixels] { Input::FeedMouseMove({640, 360}, pixels); });
  }

  CameraScript* look = nullptr;
};

}  // namespace

TEST_F(CameraScriptTest, StartsAtYaw180AndPitch5WhateverTheScene) {
  EXPECT_FLOAT_EQ(look->h, 180);
  EXPECT_FLOAT_EQ(look->v, 5);
  const engine::Vector3 angles = camera.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 5, 1e-3f);
  EXPECT_NEAR(angles.y, 180, 1e-3f);
}

TEST_F(CameraScriptTest, PitchStaysWithinItsLimitsAndYawWrapsPastAFullTurn) {
  struct Case {
    const char* name;
    Vector2 pixels;  // per frame
    int frames;
    float h, v;
  };
  // One pixel turns the yaw by 25 degrees and the pitch by 15.
  const std::vector<Case> cases = {
      {"yaw up to 355", {1, 0}, 7, 355, 5},
      {"yaw past 360 wraps", {1, 0}, 8, 20, 5},
      {"yaw past -360 wraps", {-1, 0}, 22, -10, 5},
      {"looking up stops at -60", {0, 1}, 10, 180, -60},
      {"looking down stops at 60", {0, -1}, 10, 180, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look->h = 180;
    look->v = 5;
    Mouse(c.pixels, c.frames);
    EXPECT_NEAR(look->h, c.h, 1e-3f);
    EXPECT_NEAR(look->v, c.v, 1e-3f);
  }
}

TEST_F(CameraScriptTest, TheStoredSensitivityScalesTheLook) {
  struct Case {
    float sensitivity;
    float h, v;
  };
  for (const Case& c : std::vector<Case>{{0, 180, 5}, {1, 205, -10}, {2, 230, -25}}) {
    SCOPED_TRACE(c.sensitivity);
    engine::SettingsStore::Main().SetFloat("MouseSensivity", c.sensitivity);
    look->h = 180;
    look->v = 5;
    Mouse({1, 1});
    EXPECT_NEAR(look->h, c.h, 1e-3f);
    EXPECT_NEAR(look->v, c.v, 1e-3f);
  }
}

TEST_F(CameraScriptTest, TheViewCoversAboutFifteenPercentOfTheTurnEachFrame) {
  EXPECT_NEAR(CameraScript::SmoothingFraction(0.75f), 0.1525f, 1e-3f);
  Mouse({1, 0});  // target yaw 205
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 180 + 25 * CameraScript::SmoothingFraction(0.75f), 0.05f);
  Frames(120);
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 205, 0.01f);
  EXPECT_NEAR(camera.GetTransform().EulerAngles().z, 0, 1e-3f) << "no roll";
}

TEST_F(CameraScriptTest, TouchControlsTurnByTheTouchPadTimesFrameTime) {
  manager->controllerType = ControllerType::Mobile;
  Touchpad* pad = world.CreateObject("LookPad").AddComponent<Touchpad>();
  pad->PreserveInertia = false;
  Frame([pad] {
    pad->OnPointerDown({});
    engine::PointerEventData drag;
    drag.delta = {12, -6};
    pad->OnDrag(drag);
  });
  EXPECT_NEAR(look->h, 180 + 12 * 250 * static_cast<float>(FRAME), 1e-3f);
  EXPECT_NEAR(look->v, 5 + 6 * 150 * static_cast<float>(FRAME), 1e-3f) << "a finger moving down looks down";
}

TEST_F(CameraScriptTest, AShakeOf02DecaysByFourTimesFrameTimeAndStopsBelowOneHundredth) {
  camera.GetTransform().SetLocalPosition({0, 0, 0});
  movement->isEnabled = false;  // no head bob pulling the camera back
  look->fCamShakeImpulse = 0.2f;
  float expected = 0.2f;
  int frames = 0;
  while (look->fCamShakeImpulse > 0 && frames < 100) {
    const engine::Vector3 before = camera.GetTransform().LocalPosition();
    const float strength = look->fCamShakeImpulse;
    Frame();
    ++frames;
    const engine::Vector3 offset = camera.GetTransform().LocalPosition() - before;
    for (float component : {offset.x, offset.y, offset.z}) EXPECT_LE(std::fabs(component), strength * 0.25f + 1e-6f);
    expected -= static_cast<float>(FRAME) * expected * 4;
    if (expected < 0.01f) expected = 0;
    EXPECT_NEAR(look->fCamShakeImpulse, expected, 1e-5f);
  }
  EXPECT_EQ(frames, 44) << "about 0.7 s";
  EXPECT_GT(camera.GetTransform().LocalPosition().Length(), 0) << "the offsets add up on the camera";
}
