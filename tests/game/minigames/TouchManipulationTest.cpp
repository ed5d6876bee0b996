/*
 * Feeds touch and mouse events frame by frame and checks how RotateByTouch turns an object and
 * lets it coast, and how CameraDrag moves a camera between its limits. Frame starts the input's
 * frame, applies the events and then runs the world, so the components see an event in the frame
 * it is fed. Finger and Swipe build on it with one event per frame. Input is shared static state,
 * so the fixture resets it when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "game/minigames/CameraDrag.h"
#include "game/minigames/RotateByTouch.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class TouchManipulationTest : public testing::Test {
 protected:
  // Without the reset a finger or button still held at the end would be down when the next test
  // starts.
  ~TouchManipulationTest() override { Input::Reset(); }

  // One frame; `feed` runs after the input's frame start, as the platform's events do.
  void Frame(const std::function<void()>& feed = {}) {
    Input::BeginFrame(static_cast<float>(FRAME));
    if (feed) feed();
    world.Frame(FRAME);
  }
  void Finger(int id, TouchPhase phase, Vector2 at) {
    Frame([=] { Input::FeedTouch(id, phase, at); });
  }
  // A swipe of one finger: down, `steps` moves of `step` pixels each.
  void Swipe(Vector2 from, Vector2 step, int steps) {
    Finger(0, TouchPhase::Began, from);
    // Each position is counted from the start of the swipe, so the last move lands on from + step
    // * steps.
    for (int i = 1; i <= steps; ++i) Finger(0, TouchPhase::Moved, from + step * static_cast<float>(i));
  }
  float Yaw(const engine::SceneObject& object) const {
    // Brings a small negative angle into 0 to 360, so -20 reads as 340.
    return std::fmod(object.GetTransform().EulerAngles().y + 360.0f, 360.0f);
  }

  engine::World world;
};

TEST_F(TouchManipulationTest, ASwipeTurnsTheObjectAndLetGoItCoastsToAStop) {
  engine::SceneObject& prize = world.CreateObject("Prize");
  auto* spin = prize.AddComponent<RotateByTouch>();
  Swipe({200, 300}, {25, 3}, 4);  // 100 pixels to the right
  // 100 pixels at 0.2 degrees each make 20 degrees. The 12 pixels the finger also moves in y add
  // nothing to the yaw.
  EXPECT_NEAR(Yaw(prize), 20.0f, 1e-3f);
  EXPECT_TRUE(spin->isDragging);
  const float speed = spin->currentVelocity;
  // The speed comes from the last move alone: 25 pixels * 0.2 = 5 degrees in 1/60 s, or 300
  // degrees per second.
  EXPECT_NEAR(speed, 25 * 0.2f / FRAME, 1e-2f);

  Finger(0, TouchPhase::Ended, {300, 312});
  EXPECT_FALSE(spin->isDragging);
  // Each frame turns by the speed and loses the damping's share of it.
  const float turnedByRelease = Yaw(prize);
  // Coasting begins in the release frame itself: 300 / 60 = 5 more degrees, so the yaw reaches 25.
  // The damping then takes 5/60 of the speed, leaving 275.
  EXPECT_NEAR(turnedByRelease, 20.0f + speed * FRAME, 1e-2f);
  EXPECT_NEAR(spin->currentVelocity, speed * (1 - FRAME * 5), 1e-2f);
  int frames = 0;
  // Losing a twelfth of the speed per frame, 300 falls to 0.01 in about 120 frames, so the limit
  // of 2000 only keeps a failure from looping for ever.
  while (spin->currentVelocity != 0 && std::fabs(spin->currentVelocity) > RotateByTouch::STOP_SPEED && frames < 2000) {
    Frame();
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  const float stopped = Yaw(prize);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(Yaw(prize), stopped) << "at 0.01 degrees per second or less it stays put";
}

TEST_F(TouchManipulationTest, TouchingAgainStopsTheCoastingAndTwoFingersLeaveItCoasting) {
  engine::SceneObject& prize = world.CreateObject("Prize");
  auto* spin = prize.AddComponent<RotateByTouch>();
  Swipe({200, 300}, {20, 0}, 3);
  Finger(0, TouchPhase::Ended, {260, 300});
  Frame();
  // Two fingers: no finger turns it, it goes on coasting.
  Frame([] {
    Input::FeedTouch(0, TouchPhase::Began, {100, 100});
    Input::FeedTouch(1, TouchPhase::Began, {500, 100});
  });
  EXPECT_GT(std::fabs(spin->currentVelocity), 1.0f);
  Frame([] {
    Input::FeedTouch(0, TouchPhase::Ended, {100, 100});
    Input::FeedTouch(1, TouchPhase::Ended, {500, 100});
  });
  Frame();
  const float before = Yaw(prize);
  Finger(0, TouchPhase::Began, {100, 100});
  // The touch has to clear the speed in the very frame it begins, and the next frame shows that no
  // turn is left over.
  EXPECT_EQ(spin->currentVelocity, 0);
  Frame();
  EXPECT_FLOAT_EQ(Yaw(prize), before);
}

TEST_F(TouchManipulationTest, TheMouseTurnsItOnTheDesktop) {
  engine::SceneObject& prize = world.CreateObject("Prize");
  prize.AddComponent<RotateByTouch>();
  Frame([] {
    // The pointer is placed with a zero delta in the frame of the press, so the press alone turns
    // nothing. The 50 pixels after it give 50 * 0.2 = 10 degrees.
    Input::FeedMouseMove({100, 100}, {});
    Input::FeedMouseButton(0, true);
  });
  Frame([] { Input::FeedMouseMove({150, 100}, {50, 0}); });
  EXPECT_NEAR(Yaw(prize), 10.0f, 1e-3f);
  Frame([] { Input::FeedMouseMove({150, 100}, {}); });
  EXPECT_NEAR(Yaw(prize), 10.0f, 1e-3f) << "a held, still button keeps it in hand";
}

TEST_F(TouchManipulationTest, TheCameraFollowsTheFingerBetweenItsLimits) {
  engine::SceneObject& camera = world.CreateObject("Camera");
  auto* drag = camera.AddComponent<CameraDrag>();
  // Each pixel moves the camera 0.01 the other way, held to -5 and 5. From 0 a swipe of 100 ends
  // at -1. From 4.9 a swipe of -50 would reach 5.4 and stops at 5.
  struct Case {
    float start, swipe, end;
  };
  // A swipe to the right moves the camera left; the limits hold at both ends.
  for (const Case c : {Case{0, 100, -1}, Case{4.9f, -50, 5}, Case{-4.5f, 200, -5}, Case{2, -30, 2.3f}}) {
    SCOPED_TRACE(c.start);
    // One camera serves all the cases, so each puts it back at its own start. The y and z given
    // here must come through the swipe unchanged.
    camera.GetTransform().SetPosition({c.start, 1, -10});
    Swipe({400, 300}, {c.swipe / 2, 0}, 2);
    Finger(0, TouchPhase::Ended, {400 + c.swipe, 300});
    EXPECT_NEAR(camera.GetTransform().Position().x, c.end, 1e-4f);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().y, 1);
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().z, -10);
    EXPECT_FALSE(drag->isDragging);
  }
}

}  // namespace
