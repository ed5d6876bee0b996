/*
 * Drives the first-person movement one frame of 1/60 s at a time and reads back velocity, speed,
 * stamina, animation and camera offsets. Keys are fed through the fixture's frame helpers, while
 * touch control is simulated by writing the values of a joystick component directly. Tests that
 * start on the ground call Settle() first, because a body still falling would carry its own
 * velocity into the readings. Expected numbers follow from the frame length: gravity of 15 changes
 * the velocity by 0.25 per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "game/core/AudioManager.h"
#include "game/player/SimpleJoystick.h"
#include "game/speech/DialogueArea.h"

using engine::Input;
using engine::Key;
using player_test::FRAME;
using player_test::PlayerFixture;

namespace {

class FirstPersonControllerTest : public PlayerFixture {};

}  // namespace

TEST_F(FirstPersonControllerTest, JumpGivesSixUpwardsAndRefusesASecondJumpForOneSecond) {
  Settle();
  struct Case {
    double secondsLater;
    bool grounded;  // where the second jump is asked for
    bool accepted;
  };
  const std::vector<Case> cases = {
      {0.5, false, false},  // in the air
      {0.9, true, false},   // back on the ground, still cooling down
      {1.05, true, true},
      {1.05, false, true},  // a jump needs no ground
  };
  // The rows share one body, so each begins by outwaiting the cooldown: 70 frames are about 1.17
  // s, longer than the one second during which a second jump is refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.secondsLater << " s later, grounded " << c.grounded);
    Frames(70);  // any earlier cooldown is over
    Settle();
    movement->Jump();
    EXPECT_FLOAT_EQ(movement->VerticalVelocity(), 6.0f);
    EXPECT_FALSE(movement->canJump);
    // The wait is turned into whole frames, about 30 for 0.5 s and 63 for 1.05 s. The extra frame
    // after the optional lift to y = 5 lets the controller notice that it has left the ground
    // before the second jump is asked for.
    Frames(static_cast<int>(c.secondsLater / FRAME));
    if (!c.grounded) body.GetTransform().SetPosition({0, 5, 0});
    Frame();
    const float before = movement->VerticalVelocity();
    movement->Jump();
    // An accepted jump sets the velocity to exactly 6, while a refused one leaves the value that
    // gravity or the ground has already changed. Comparing with 6 therefore tells the two apart
    // without a return value.
    EXPECT_EQ(movement->VerticalVelocity() == 6.0f, c.accepted) << "velocity before " << before;
  }
}

TEST_F(FirstPersonControllerTest, ReleasingSpaceJumpsOnlyWithDesktopControls) {
  for (ControllerType controls : {ControllerType::PC, ControllerType::Mobile}) {
    manager->controllerType = controls;
    Frames(70);
    Settle();
    Hold(Key::Space);
    EXPECT_LT(movement->VerticalVelocity(), 0) << "pressing does not jump";
    Release(Key::Space);
    // The frame of the jump also adds one frame of gravity.
    EXPECT_EQ(movement->VerticalVelocity() > 5, controls == ControllerType::PC);
  }
}

TEST_F(FirstPersonControllerTest, OnTheGroundEachFrameResetsToMinusTwoThenAddsGravity) {
  Settle();
  EXPECT_TRUE(movement->Grounded);
  // The reset comes before gravity within the frame, so the value read afterwards is -2 - 0.25 =
  // -2.25 and not -2. It stays there however long the body stands, since the next frame resets it
  // again.
  EXPECT_FLOAT_EQ(movement->VerticalVelocity(), -2.0f - 15.0f * static_cast<float>(FRAME));
  const float feet = body.GetTransform().Position().y;
  Frames(60);
  EXPECT_NEAR(body.GetTransform().Position().y, feet, 1e-3f) << "pressed, not sinking";

  body.GetTransform().SetPosition({0, 10, 0});
  Frame();
  EXPECT_FALSE(movement->Grounded);
  const float falling = movement->VerticalVelocity();
  Frame();
  EXPECT_NEAR(movement->VerticalVelocity(), falling - 15.0f * static_cast<float>(FRAME), 1e-4f) << "free fall";
}

TEST_F(FirstPersonControllerTest, SpeedRoundsToThousandthsWithHalvesToEven) {
  struct Case {
    float value, rounded;
  };
  // Sixteenths are exact in binary, so these are true halves once multiplied by 1000: 62.5 goes to
  // the even 62 and 187.5 to the even 188. Rounding halves away from zero would give 63 and fail
  // the first row. The last row is an ordinary value with no tie.
  for (const Case& c : std::vector<Case>{
           {0.0625f, 0.062f}, {0.1875f, 0.188f}, {0.3125f, 0.312f}, {-0.0625f, -0.062f}, {4.33333f, 4.333f}}) {
    EXPECT_FLOAT_EQ(FirstPersonController::RoundToThousandths(c.value), c.rounded) << c.value;
  }
}

TEST_F(FirstPersonControllerTest, SprintFromFourRisesBySixthsOfTheGapRounded) {
  Settle();
  // The share of the gap closed per frame is the rate times the frame length: 60 / 60 = 1 reaches
  // the target at once, and the later rate of 10 closes one sixth.
  movement->SpeedChangeRate = 60;  // reach the walking speed in one frame
  Hold(Key::W);
  EXPECT_FLOAT_EQ(movement->Speed(), 4.0f);
  movement->SpeedChangeRate = 10;
  std::vector<float> speeds;
  Hold(Key::LeftShift);
  speeds.push_back(movement->Speed());
  for (int i = 0; i < 2; ++i) {
    Frame();
    speeds.push_back(movement->Speed());
  }
  // From 4 towards 6: 4 + 2/6 = 4.333, then 4.333 + 1.667/6 = 4.611, then 4.611 + 1.389/6 =
  // 4.8425, a tie that goes to the even 4.842. Each step starts from the rounded value, so the
  // rounding is part of the sequence.
  EXPECT_EQ(speeds, (std::vector<float>{4.333f, 4.611f, 4.842f}));
  // At 5.998 the gap is 0.002 and a sixth of it about 0.00033, which rounds back to 5.998, so more
  // frames change nothing.
  Frames(120);
  // The rounding swallows steps below half a thousandth, so the approach stops short.
  EXPECT_FLOAT_EQ(movement->Speed(), 5.998f);
}

TEST_F(FirstPersonControllerTest, StaminaRulesOfBothControlSchemes) {
  struct Case {
    const char* name;
    ControllerType controls;
    float stamina;
    Hand_Type hand;
    bool box;
    bool sprints;
    bool running;
    int spentMin, spentMax;  // in one second; the periods are 0.1 s and 0.05 s
  };
  // On desktop a run needs at least 5 stamina: starting at 5 spends one point, and the 4 that
  // remain end the run. Touch has no such floor, so the row starting at 0 goes on spending below
  // zero. A tool or a box in hand keeps the speed at walking pace, yet the body still counts as
  // running and still pays.
  const std::vector<Case> cases = {
      {"desktop run", ControllerType::PC, 1000, Hand_Type::Free, false, true, true, 8, 10},
      {"desktop, stamina 4", ControllerType::PC, 4, Hand_Type::Free, false, false, false, 0, 0},
      {"desktop, stamina 5", ControllerType::PC, 5, Hand_Type::Free, false, false, false, 1, 1},
      {"desktop with the hammer", ControllerType::PC, 1000, Hand_Type::Build, false, false, true, 8, 10},
      {"desktop with a box", ControllerType::PC, 1000, Hand_Type::Free, true, false, true, 8, 10},
      {"touch run", ControllerType::Mobile, 1000, Hand_Type::Free, false, true, true, 15, 20},
      {"touch, no stamina left", ControllerType::Mobile, 0, Hand_Type::Free, false, true, true, 15, 20},
      {"touch with the broom", ControllerType::Mobile, 1000, Hand_Type::Clean, false, false, true, 15, 20},
  };
  SimpleJoystick* joystick = world.CreateObject("Joystick").AddComponent<SimpleJoystick>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys stay down until they are fed as released, and touch controls do not clear isRunning, so
    // both are reset by hand or one row would leak into the next.
    Input::Reset();
    manager->controllerType = c.controls;
    joystick->VerticalValue = 0;
    movement->isRunning = false;
    Settle();
    hands->Switch_Hand(c.hand);
    hero->isHoldingBox = c.box;
    // Set after the settling frames, so that only the measured second can spend any of it.
    hero->Stamina = c.stamina;
    if (c.controls == ControllerType::PC) {
      Frame([] {
        Input::FeedKey(Key::W, true);
        Input::FeedKey(Key::LeftShift, true);
      });
    } else {
      joystick->VerticalValue = 0.8f;
      Frame();
    }
    // Together with the frame that fed the input this makes 60 frames, the one second that
    // spentMin and spentMax refer to.
    Frames(59);
    const float spent = c.stamina - hero->Stamina;
    EXPECT_GE(spent, c.spentMin);
    EXPECT_LE(spent, c.spentMax);
    EXPECT_EQ(movement->isRunning, c.running);
    EXPECT_EQ(movement->Speed() > 4.5f, c.sprints) << movement->Speed();
  }
}

TEST_F(FirstPersonControllerTest, OutOfStaminaTheBreathingSoundsOnceInsteadOfEveryFrame) {
  engine::AudioSystem audio{world};
  engine::SceneObject& sounds = world.CreateObject("Sounds");
  auto* source = sounds.AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* effects = sounds.AddComponent<AudioManager>();
  const int rate = engine::SilentAudioDevice::DEFAULT_RATE;
  // One second of samples outlasts the 30 frames of the test, so a breath started early is still
  // playing at the check, and one started per frame would show up as extra voices.
  const std::shared_ptr<const engine::AudioClip> breath =
      std::make_shared<engine::AudioClip>("breath", rate, 1, std::vector<float>(rate, 0.5f));
  effects->Audio_Breathing = breath;
  Settle();
  hero->Stamina = 3;
  Frame([] {
    Input::FeedKey(Key::W, true);
    Input::FeedKey(Key::LeftShift, true);
  });
  Frames(29);
  EXPECT_EQ(source->VoicesPlaying(), 1);
  EXPECT_FALSE(movement->isRunning);
  EXPECT_LE(movement->Speed(), 4.0f);
  EXPECT_EQ(hero->Stamina, 3);
}

TEST_F(FirstPersonControllerTest, ReleasingShiftEndsRunningButTouchRunningStays) {
  Settle();
  Frame([] {
    Input::FeedKey(Key::W, true);
    Input::FeedKey(Key::LeftShift, true);
  });
  EXPECT_TRUE(movement->isRunning);
  Release(Key::LeftShift);
  EXPECT_FALSE(movement->isRunning);

  SimpleJoystick* joystick = world.CreateObject("Joystick").AddComponent<SimpleJoystick>();
  manager->controllerType = ControllerType::Mobile;
  joystick->HorizontalValue = -0.9f;
  Frame();
  EXPECT_TRUE(movement->isRunning);
  joystick->HorizontalValue = 0.3f;
  Frames(5);
  EXPECT_TRUE(movement->isRunning) << "nothing clears it on touch controls";
}

TEST_F(FirstPersonControllerTest, AnalogInputSteersWithoutScalingTheSpeed) {
  manager->controllerType = ControllerType::Mobile;
  SimpleJoystick* joystick = world.CreateObject("Joystick").AddComponent<SimpleJoystick>();
  struct Case {
    float x, y;
  };
  std::vector<float> distances;
  // All three pulls stay below the strength that starts a run, so only the direction may differ.
  // The last one has a length of about 0.71 and must cover the same ground as the pull of 0.2.
  for (const Case& c : std::vector<Case>{{0, 0.2f}, {0, 0.7f}, {0.5f, 0.5f}}) {
    Settle();
    const engine::Vector3 start = body.GetTransform().Position();
    joystick->HorizontalValue = c.x;
    joystick->VerticalValue = c.y;
    Frames(60);
    // Letting go before the next Settle() keeps the old pull from moving the body away from its
    // new starting point.
    joystick->HorizontalValue = joystick->VerticalValue = 0;
    engine::Vector3 moved = body.GetTransform().Position() - start;
    moved.y = 0;
    distances.push_back(moved.Length());
  }
  EXPECT_NEAR(distances[0], distances[1], 0.02f);
  EXPECT_NEAR(distances[0], distances[2], 0.02f) << "a diagonal is no faster";
  EXPECT_GT(distances[0], 3.0f);
}

TEST_F(FirstPersonControllerTest, ADialogueStopsTheBodyAndTheWalkUntilItEnds) {
  Settle();
  Hold(Key::W);
  Frames(10);
  EXPECT_TRUE(animator->GetBool("Walk"));
  // Raised by a dialogue area, through its static events.
  DialogueArea::OnDialogueStarted.Invoke("talk");
  // The held position is taken one frame after the event, once the movement has had a frame to act
  // on it. W is never released, so the walk resumes after the end event without a new press.
  Frame();
  const engine::Vector3 held = body.GetTransform().Position();
  Frames(30);
  EXPECT_FALSE(animator->GetBool("Walk"));
  EXPECT_EQ(body.GetTransform().Position(), held);
  DialogueArea::OnDialogueEnded.Invoke("talk");
  Frames(10);
  EXPECT_TRUE(animator->GetBool("Walk"));
  EXPECT_GT(engine::Vector3::Distance(body.GetTransform().Position(), held), 0.2f);
}

TEST_F(FirstPersonControllerTest, LandingDipsTheCameraBrieflyAndWalkingBobsIt) {
  Settle();
  const engine::Vector3 rest = movement->cameraInitialLocalPos;
  EXPECT_EQ(rest, (engine::Vector3{0, 1.6f, 0}));
  body.GetTransform().SetPosition({0, 1.5f, 0});
  float lowest = rest.y;
  int dipFrames = 0;
  // Falling 1.5 units takes about 0.45 s, so two seconds cover the fall, the dip and the return.
  // The camera is sampled once per frame and can miss the deepest point, which is why the lowest
  // value is checked against a range.
  for (int i = 0; i < 120; ++i) {
    Frame();
    lowest = std::min(lowest, camera.GetTransform().LocalPosition().y);
    if (movement->isLandingShakeActive) ++dipFrames;
  }
  EXPECT_LT(lowest, rest.y - 0.05f);
  EXPECT_GE(lowest, rest.y - 0.08f - 1e-4f);
  EXPECT_GE(dipFrames, 6);
  EXPECT_LE(dipFrames, 7) << "the dip lasts 0.1 s";
  EXPECT_NEAR(camera.GetTransform().LocalPosition().y, rest.y, 1e-3f) << "and comes back";

  Hold(Key::W);
  Frames(30);
  EXPECT_GT(engine::Vector3::Distance(camera.GetTransform().LocalPosition(), rest), 0.005f) << "bobbing";
  Release(Key::W);
  Frames(90);
  EXPECT_NEAR(engine::Vector3::Distance(camera.GetTransform().LocalPosition(), rest), 0, 1e-3f);
  EXPECT_EQ(movement->bobTimer, 0);
}

TEST_F(FirstPersonControllerTest, TheBodyTakesTheCameraYawAndTheViewStaysPut) {
  Settle();
  // The camera is a child of the body. Turning the body by 75 degrees would carry the camera on to
  // 150 unless its world rotation were restored, and the view angles below check for that.
  camera.GetTransform().SetRotation(engine::Quaternion::Euler(20, 75, 0));
  Frame();
  const engine::Vector3 bodyAngles = body.GetTransform().EulerAngles();
  EXPECT_NEAR(bodyAngles.y, 75, 1e-3f);
  EXPECT_NEAR(bodyAngles.x, 0, 1e-3f) << "the body keeps its own pitch";
  const engine::Vector3 viewAngles = camera.GetTransform().EulerAngles();
  EXPECT_NEAR(viewAngles.x, 20, 1e-3f);
  EXPECT_NEAR(viewAngles.y, 75, 1e-3f);
}

TEST_F(FirstPersonControllerTest, MissingReferencesAreLoggedOnceAndSkipped) {
  engine::LogCapture log;
  world.Destroy(manager);
  movement->Camera = nullptr;
  Frames(10);
  EXPECT_EQ(log.Count("AdvancedGameManager.Instance is missing"), 1);
  EXPECT_EQ(log.Count("Camera is missing"), 1);
}

TEST(FirstPersonControllerClampAngle, WrapsOneTurnThenClamps) {
  struct Case {
    float angle, low, high, expected;
  };
  // At most one turn is added or removed before the clamp: -370 becomes -10, but 800 becomes 440
  // and is then cut to 360.
  for (const Case& c : std::vector<Case>{{-370, -360, 360, -10},
                                         {370, -360, 360, 10},
                                         {800, -360, 360, 360},
                                         {70, -60, 60, 60},
                                         {-61, -60, 60, -60},
                                         {30, -60, 60, 30}}) {
    EXPECT_FLOAT_EQ(FirstPersonController::ClampAngle(c.angle, c.low, c.high), c.expected) << c.angle;
  }
}
