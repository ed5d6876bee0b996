#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PlayerFixture.h"
#include "engine/core/Screen.h"
#include "game/player/Touchpad.h"
#include "game/settings/PlayerSettings.h"

using engine::Input;
using engine::Vector2;
using player_test::FRAME;
using player_test::PlayerFixture;

namespace {

// The mouse's turn at sensitivity 1. Dividing by it converts wanted degrees into pixels: 25
// degrees need 62.5 pixels.
constexpr float DEGREES_PER_PIXEL = 0.4f;

// Delivers the look pad's pointer events at the start of a frame, where the event system does.
class PadEventsAtFrameStart : public engine::EngineSystem {
 public:
  std::function<void()> next;
  void BeginFrame() override {
    // Emptying `next` before the call makes the events fire in one frame only; a frame with
    // nothing queued passes without any.
    if (auto events = std::exchange(next, nullptr)) events();
  }
};

class CameraScriptTest : public PlayerFixture {
 protected:
  CameraScriptTest() {
    world.AddSystem(&padEvents);
    look = camera.AddComponent<CameraScript>();
    // Gives the new component a frame to start in, so that a test meets it with its opening angles
    // already set.
    Frame();
  }
  // One frame of mouse movement, in pixels.
  void Mouse(Vector2 pixels, int frames = 1) {
    // The movement is repeated in each frame, not spread over them: 62.5 pixels for 8 frames make
    // 500 in all.
    for (int i = 0; i < frames; ++i) Frame([pixels] { Input::FeedMouseMove({640, 360}, pixels); });
  }
  // One frame of `seconds` with the mouse moved by `pixels` and the pad's events.
  void FrameOf(double seconds, Vector2 pixels, std::function<void()> pad = nullptr) {
    // Input's frame is opened first, so that the movement fed next belongs to it. The pad's events
    // wait in padEvents until the world's own frame begins.
    Input::BeginFrame(static_cast<float>(seconds));
    Input::FeedMouseMove({640, 360}, pixels);
    padEvents.next = std::move(pad);
    world.Frame(seconds);
  }
  Touchpad* AddPad() {
    // The look follows the pad only under mobile controls. A test that returns to the mouse has to
    // set PC again.
    manager->controllerType = ControllerType::Mobile;
    Touchpad* pad = world.CreateObject("LookPad").AddComponent<Touchpad>();
    Frame();
    return pad;
  }
  static engine::PointerEventData Drag(Vector2 pixels) {
    engine::PointerEventData event;
    event.delta = pixels;
    return event;
  }
  // A steady swipe of `pixels` over `seconds` at `fps`, the finger staying down.
  void Swipe(Touchpad* pad, Vector2 pixels, double seconds, int fps) {
    // Half a second at 60 fps gives 30 drags, after one extra frame for the press. Rounding keeps
    // a product just below a whole number from losing a frame; the result must be at least 1, as
    // the step is divided by it.
    const int frames = static_cast<int>(std::lround(seconds * fps));
    const Vector2 step = pixels / static_cast<float>(frames);
    FrameOf(1.0 / fps, {}, [pad] { pad->OnPointerDown(Drag({})); });
    for (int i = 0; i < frames; ++i) FrameOf(1.0 / fps, {}, [pad, step] { pad->OnDrag(Drag(step)); });
  }

  PadEventsAtFrameStart padEvents;
  CameraScript* look = nullptr;
};

}  // namespace

TEST_F(CameraScriptTest, StartsAtYaw180AndPitch5WhateverTheScene) {
  EXPECT_FLOAT_EQ(look->h, 180);
  EXPECT_FLOAT_EQ(look->v, 5);
  // The transform has to hold the same angles after the first frame, not still be easing in from
  // the pose it was created with.
  const engine::Vector3 angles = camera.GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 5, 1e-3f);
  EXPECT_NEAR(angles.y, 180, 1e-3f);
}

TEST_F(CameraScriptTest, PitchStaysWithinItsLimitsAndYawWrapsPastAFullTurn) {
  struct Case {
    const char* name;
    Vector2 degrees;  // per frame
    int frames;
    float h, v;
  };
  // Starting from 180, seven steps of 25 give 355; the eighth gives 380, which wraps to 20.
  // Twenty-two steps back give -370, which becomes -10. Pitch would run from 5 to -145 or 155
  // without its limits.
  const std::vector<Case> cases = {
      {"yaw up to 355", {25, 0}, 7, 355, 5},
      {"yaw past 360 wraps", {25, 0}, 8, 20, 5},
      {"yaw past -360 wraps", {-25, 0}, 22, -10, 5},
      {"looking up stops at -60", {0, 15}, 10, 180, -60},
      {"looking down stops at 60", {0, -15}, 10, 180, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    look->h = 180;
    look->v = 5;
    Mouse(c.degrees / DEGREES_PER_PIXEL, c.frames);
    EXPECT_NEAR(look->h, c.h, 1e-2f);
    EXPECT_NEAR(look->v, c.v, 1e-2f);
  }
}

TEST_F(CameraScriptTest, APixelOfMouseTurnsFourTenthsOfADegreeWhateverTheFrameRate) {
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    look->h = 180;
    look->v = 5;
    // 100 pixels right and 50 up, spread over half a second.
    const int frames = fps / 2;
    // The total stays 100 by 50 pixels, so 40 and 20 degrees, however many frames share it. A turn
    // scaled by frame time would differ between the three rates.
    for (int i = 0; i < frames; ++i) FrameOf(1.0 / fps, Vector2{100, 50} / static_cast<float>(frames));
    EXPECT_NEAR(look->h, 180 + 40, 1e-2f);
    EXPECT_NEAR(look->v, 5 - 20, 1e-2f) << "moving the mouse up looks up";
  }
}

// A stick leans: its turn is a speed, so a second at full lean turns the same at any
// frame rate, times its own sensitivity; invert-Y turns both the mouse and the stick.
TEST_F(CameraScriptTest, TheRightStickTurnsBySpeedAndInvertYFlipsItAndTheMouse) {
  struct Case {
    int fps;
    float padSensitivity;
    bool invert;
  };
  for (const Case c : {Case{30, 1, false}, Case{144, 1, false}, Case{60, 2, false}, Case{60, 1, true}}) {
    SCOPED_TRACE(std::to_string(c.fps) + (c.invert ? " inverted" : ""));
    engine::SettingsStore::Main().SetFloat(PlayerSettings::PAD_LOOK_KEY, c.padSensitivity);
    engine::SettingsStore::Main().SetInt(PlayerSettings::INVERT_Y_KEY, c.invert ? 1 : 0);
    look->h = 90;
    look->v = 5;
    Input::FeedPadConnected(true);
    Input::FeedPadAxis(engine::PadAxis::RightX, 1);
    Input::FeedPadAxis(engine::PadAxis::RightY, -0.25f);  // a little up, as SDL's y points down
    for (int i = 0; i < c.fps / 2; ++i) FrameOf(1.0 / c.fps, {});
    const float turn = CameraScript::PAD_YAW_DEGREES_PER_SECOND * 0.5f * c.padSensitivity;
    const float lean = (0.25f - engine::Input::PAD_DEAD_ZONE) / (1 - engine::Input::PAD_DEAD_ZONE);
    EXPECT_NEAR(look->h, 90 + turn, 1e-2f);
    EXPECT_NEAR(look->v, 5 - (c.invert ? -1 : 1) * turn * lean * CameraScript::PAD_PITCH_SHARE, 1e-2f);
    Input::FeedPadConnected(false);

    look->v = 5;
    FrameOf(1.0 / 60, {0, 50});  // the mouse moved up
    EXPECT_NEAR(look->v, 5 - (c.invert ? -20 : 20), 1e-2f);
  }
}

TEST_F(CameraScriptTest, ASwipeAcrossTheWholeWidthTurnsHalfAroundWhateverTheFrameRateThenGlides) {
  Touchpad* pad = AddPad();
  const auto width = static_cast<float>(engine::Screen::Width());
  for (int fps : {30, 60, 120}) {
    SCOPED_TRACE(fps);
    look->h = 0;
    look->v = 0;
    Swipe(pad, {width, 0}, 0.5, fps);
    EXPECT_NEAR(look->h, 180, 0.5f);
    EXPECT_NEAR(look->v, 0, 1e-3f);
    // Taken before the finger lifts. The frames after the release carry no drag, so any further
    // turn comes from the glide.
    const float released = look->h;
    FrameOf(1.0 / fps, {}, [pad] { pad->OnPointerUp(Drag({})); });
    for (int i = 0; i < fps; ++i) FrameOf(1.0 / fps, {});
    EXPECT_GT(look->h, released + 30) << "the view glides on after the release";
  }
  // A vertical swipe of a tenth of the width tilts 18 degrees; a finger moving down looks down.
  look->v = 0;
  Swipe(pad, {0, -width / 10}, 0.25, 60);
  EXPECT_NEAR(look->v, 18, 0.1f);
}

TEST_F(CameraScriptTest, TheStoredSensitivityScalesMouseAndPadAndZeroFreezesTheLook) {
  struct Case {
    float sensitivity;
    float h, v;
  };
  Touchpad* pad = AddPad();
  pad->PreserveInertia = false;  // the turn of the swipe alone
  const auto width = static_cast<float>(engine::Screen::Width());
  for (ControllerType controls : {ControllerType::PC, ControllerType::Mobile}) {
    manager->controllerType = controls;
    // The input is worth 10 degrees right and 10 up at sensitivity 1. Doubled, that takes yaw from
    // 180 to 200 and pitch from 5 to -15.
    for (const Case& c : std::vector<Case>{{0, 180, 5}, {1, 190, -5}, {2, 200, -15}}) {
      SCOPED_TRACE(testing::Message() << "mobile " << (controls == ControllerType::Mobile) << " sensitivity "
                                      << c.sensitivity);
      // Written while the scene runs, so this also checks that a new value takes effect without a
      // restart.
      engine::SettingsStore::Main().SetFloat("MouseSensivity", c.sensitivity);
      look->h = 180;
      look->v = 5;
      if (controls == ControllerType::PC) {
        Mouse(Vector2{10, 10} / DEGREES_PER_PIXEL);
      } else {
        // A full width turns 180 degrees, so an eighteenth gives the same 10 degrees as the mouse
        // branch.
        Swipe(pad, Vector2{width, width} / 18, 0.2, 60);
        FrameOf(1.0 / 60, {}, [pad] { pad->OnPointerUp(Drag({})); });
      }
      EXPECT_NEAR(look->h, c.h, 0.05f);
      EXPECT_NEAR(look->v, c.v, 0.05f);
    }
  }
  engine::SettingsStore::Main().SetInt("MouseSensivity", 2);  // as a seed or an older store writes it
  manager->controllerType = ControllerType::PC;
  look->h = 180;
  Mouse(Vector2{10, 0} / DEGREES_PER_PIXEL);
  EXPECT_NEAR(look->h, 200, 0.05f) << "a whole number reads as that number";
}

TEST_F(CameraScriptTest, TheViewCoversAboutFifteenPercentOfTheTurnEachFrame) {
  EXPECT_NEAR(CameraScript::SmoothingFraction(0.75f), 0.1525f, 1e-3f);
  // The first frame covers about 0.1525 of the 25 degrees and reaches roughly 183.8; the 120
  // frames that follow close the rest.
  Mouse({25 / DEGREES_PER_PIXEL, 0});  // target yaw 205
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 180 + 25 * CameraScript::SmoothingFraction(0.75f), 0.05f);
  Frames(120);
  EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 205, 0.01f);
  EXPECT_NEAR(camera.GetTransform().EulerAngles().z, 0, 1e-3f) << "no roll";
}

TEST_F(CameraScriptTest, AShakeOf02DecaysByFourTimesFrameTimeAndStopsBelowOneHundredth) {
  // Starting at the origin makes the final length the sum of the shake's offsets alone.
  camera.GetTransform().SetLocalPosition({0, 0, 0});
  movement->isEnabled = false;  // no head bob pulling the camera back
  look->fCamShakeImpulse = 0.2f;
  float expected = 0.2f;
  int frames = 0;
  // The cap ends the loop even if the shake never dies out.
  while (look->fCamShakeImpulse > 0 && frames < 100) {
    const engine::Vector3 before = camera.GetTransform().LocalPosition();
    // The strength is read before the frame because it bounds that frame's offset: at 0.2, no axis
    // may move more than 0.05.
    const float strength = look->fCamShakeImpulse;
    Frame();
    ++frames;
    const engine::Vector3 offset = camera.GetTransform().LocalPosition() - before;
    for (float component : {offset.x, offset.y, offset.z}) EXPECT_LE(std::fabs(component), strength * 0.25f + 1e-6f);
    // At 60 frames a second each step keeps 14/15 of the strength: 0.2 becomes about 0.187, and
    // the 44th step falls below 0.01 and is cut to zero.
    expected -= static_cast<float>(FRAME) * expected * 4;
    if (expected < 0.01f) expected = 0;
    EXPECT_NEAR(look->fCamShakeImpulse, expected, 1e-5f);
  }
  EXPECT_EQ(frames, 44) << "about 0.7 s";
  EXPECT_GT(camera.GetTransform().LocalPosition().Length(), 0) << "the offsets add up on the camera";
}
