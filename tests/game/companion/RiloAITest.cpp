/*
 * Places the companion on the flat test floor, moves the player around her and steps frames, then
 * reads her public flags, her agent, her animator and the HUD to see how she reacted. The
 * table-driven tests probe the borders of her sight and of the catch behind her; the others follow
 * longer runs of alarm, chase, following and patrol. The scene has to be built before her look is
 * shown, because the look is searched for under the loaded template. Positions given by angle are
 * worked out from her transform at that moment, so they are taken once she stands in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

using engine::Vector3;

// Degrees to radians, the unit std::cos and std::sin take.
constexpr float DEG = 3.14159265f / 180;

// Where a point `distance` away, `degrees` off her forward direction (turning right), lies.
Vector3 Off(const RiloAI& rilo, float distance, float degrees) {
  const Vector3 forward = rilo.GetTransform().Forward();
  const Vector3 right = rilo.GetTransform().Right();
  // At 0 degrees the point is straight ahead, at 90 on her right, at 180 behind, and negative
  // angles go left. For 5 and 50 it lies about 3.21 ahead and 3.83 to the right.
  return rilo.GetTransform().Position() +
         (forward * std::cos(degrees * DEG) + right * std::sin(degrees * DEG)) * distance;
}

class RiloAITest : public CompanionFixture {
 protected:
  // Her night form at the origin, facing +z, with the player far out of sight behind her.
  RiloAI& Hunter() {
    // Building the scene and showing her both run a frame, so a player in view here would start
    // the alarm before the test has moved anyone.
    BuildScene({0, 0, -20}, WITH_RILO);
    return ShowLook("Crazy", {0, 0, 0});
  }
  float Distance(const RiloAI& rilo) const {
    return Vector3::Distance(rilo.GetTransform().Position(), playerBody->GetTransform().Position());
  }
};

struct SightCase {
  const char* name;
  float distance;
  float degrees;  // off her forward direction
  bool visible;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then print the case's name instead of its raw bytes.
void PrintTo(const SightCase& c, std::ostream* out) { *out << c.name; }

class RiloSightTest : public RiloAITest, public testing::WithParamInterface<SightCase> {};

TEST_P(RiloSightTest, SheSeesThePlayerOnlyInsideHerConeAndRange) {
  RiloAI& rilo = Hunter();
  MovePlayer(Off(rilo, GetParam().distance, GetParam().degrees));
  Frames(1);
  EXPECT_EQ(rilo.isPlayerVisible, GetParam().visible);
  // The alarm has to start in the same frame as the sighting, not one later.
  EXPECT_EQ(rilo.isAlerting, GetParam().visible);
}

// The pairs bracket the limits: the edge of the cone lies between 54 and 56 degrees, the end of
// her range between 5.95 and 7. The names become parts of test names, so they must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cone, RiloSightTest,
    testing::Values(SightCase{"StraightAhead", 5, 0, true}, SightCase{"FiftyDegreesRight", 5, 50, true},
                    SightCase{"FiftyDegreesLeft", 5, -50, true}, SightCase{"JustInsideTheEdge", 5, 54, true},
                    SightCase{"JustOutsideTheEdge", 5, 56, false}, SightCase{"SixtyDegrees", 5, 60, false},
                    SightCase{"AtTheEndOfHerRange", 5.95f, 0, true}, SightCase{"SevenMetresAway", 7, 0, false},
                    SightCase{"BesideHer", 3, 90, false}),
    [](const testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

struct WallCase {
  const char* name;
  float height;  // of a wall half-way between them
  bool trigger;  // a trigger volume, such as a story area
  bool visible;
};
void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class RiloWallTest : public RiloAITest, public testing::WithParamInterface<WallCase> {};

TEST_P(RiloWallTest, AWallBetweenThemHidesThePlayerALowOneDoesNot) {
  RiloAI& rilo = Hunter();
  // Centring the box at half its height rests it on the floor: 3 high spans y 0 to 3, 0.8 high
  // spans 0 to 0.8.
  engine::SceneObject& wall = Obstacle("Wall", {0, GetParam().height / 2, 2}, {4, GetParam().height, 0.2f});
  wall.GetComponent<engine::BoxCollider>()->isTrigger = GetParam().trigger;
  MovePlayer({0, 0, 4});
  Frames(1);
  EXPECT_EQ(rilo.isPlayerVisible, GetParam().visible);
}

// The story volume is as tall as the full wall, so the trigger flag alone accounts for the
// different result.
INSTANTIATE_TEST_SUITE_P(Walls, RiloWallTest,
                         testing::Values(WallCase{"FullWall", 3, false, false},
                                         WallCase{"TableHigh", 0.8f, false, true},
                                         WallCase{"StoryAreaVolume", 3, true, true}),
                         [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(RiloAITest, SheAlertsForThreeSecondsThenRunsAndCatchesThePlayer) {
  RiloAI& rilo = Hunter();
  engine::Animator& animator = *rilo.animator;
  engine::NavMeshAgent& agent = *rilo.agent;
  MovePlayer({0, 0, 5});
  Frames(1);
  EXPECT_TRUE(rilo.isAlerting);
  EXPECT_TRUE(animator.GetBool("IsAlert"));
  Seconds(2.9);
  EXPECT_TRUE(rilo.isAlerting);
  EXPECT_FALSE(rilo.isChasing);
  EXPECT_LT(agent.Velocity().Length(), 0.01f) << "she stands still while alerting";
  // 2.9 and 0.15 add up to 3.05 seconds, just past the three-second alarm.
  Seconds(0.15);
  EXPECT_TRUE(rilo.isChasing);
  EXPECT_FALSE(rilo.isAlerting);
  EXPECT_FLOAT_EQ(agent.speed, rilo.runSpeed);
  EXPECT_TRUE(animator.GetBool("IsRunning"));
  EXPECT_FALSE(animator.GetBool("IsAlert"));

  // Opened before the chase so that the message logged at the catch falls inside the capture.
  engine::LogCapture log;
  float topSpeed = 0;
  // The loop stops at the catch; the frame limit makes a chase that never ends fail at the
  // assertion below instead of hanging.
  for (int frame = 0; frame < 120 && !rilo.gameOverTriggered; ++frame) {
    Frames(1);
    topSpeed = std::max(topSpeed, agent.Velocity().Length());
  }
  ASSERT_TRUE(rilo.gameOverTriggered);
  EXPECT_NEAR(topSpeed, 3.5f, 0.15f);
  EXPECT_LE(Distance(rilo), rilo.chaseDistance + 0.01f);
  EXPECT_GT(Distance(rilo), 1.0f) << "caught as soon as she is near, not after running into the player";
  EXPECT_TRUE(log.Contains("Игрок пойман! Игра окончена."));
  EXPECT_FALSE(controller->CanMove());
  // The default of -1 tells a key that was never written from one written as 0.
  EXPECT_EQ(Store().GetInt("is_night_started", -1), 0);
  EXPECT_FALSE(gameUI->ActiveSelf());
  // The trigger may still be pending or may already have led into the state, so either counts.
  EXPECT_TRUE(animator.GetTrigger("Greet") || animator.IsInState("Greet"));
  // The game-over panel follows four seconds later, and the game stands still.
  Seconds(3.9);
  EXPECT_FALSE(gameOverPanel->ActiveSelf());
  // 4.1 seconds after the catch in all, just past the delay.
  Seconds(0.2);
  EXPECT_TRUE(gameOverPanel->ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 0);
}

TEST_F(RiloAITest, LosingSightDuringTheAlarmSendsHerBackToPatrolAndTheCryComesAgain) {
  RiloAI& rilo = Hunter();
  MovePlayer({0, 0, 5});
  Frames(1);
  ASSERT_TRUE(rilo.isAlerting);
  EXPECT_TRUE(rilo.hasPlayedAlertSound);
  Seconds(2);
  MovePlayer({0, 0, 8});  // out of her range
  Frames(1);
  EXPECT_FALSE(rilo.isAlerting);
  EXPECT_FALSE(rilo.isChasing);
  // Without this reset the two seconds already counted would carry over, and the 2.5 seconds below
  // would make 4.5 and start a chase.
  EXPECT_EQ(rilo.alertTimer, 0);
  EXPECT_FALSE(rilo.hasPlayedAlertSound);
  EXPECT_FLOAT_EQ(rilo.agent->speed, rilo.moveSpeed);
  // Seen again, the alarm starts from the beginning.
  MovePlayer({0, 0, 5});
  Frames(1);
  EXPECT_TRUE(rilo.isAlerting);
  EXPECT_TRUE(rilo.hasPlayedAlertSound);
  Seconds(2.5);
  EXPECT_FALSE(rilo.isChasing);
}

struct BehindCase {
  const char* name;
  const char* look;
  float distance;
  float degrees;  // off her forward direction
  bool wallBetween;
  bool caught;
};
void PrintTo(const BehindCase& c, std::ostream* out) { *out << c.name; }

class RiloBehindTest : public RiloAITest, public testing::WithParamInterface<BehindCase> {};

TEST_P(RiloBehindTest, APlayerRightBehindHerIsCaughtAtOnce) {
  const BehindCase& c = GetParam();
  BuildScene({0, 0, 20}, WITH_RILO);  // far ahead: the friendly look follows without turning
  RiloAI& rilo = ShowLook(c.look, {0, 0, 0});
  const Vector3 behind = Off(rilo, c.distance, c.degrees);
  // The screen stands midway, 0.45 from both for a gap of 0.9, and is thin enough to stay clear of
  // the player's capsule of radius 0.3. Its thin side lies along z, so it suits cases straight
  // behind her, not ones off to the side.
  if (c.wallBetween)
    Obstacle("Screen", (rilo.GetTransform().Position() + behind) * 0.5f + Vector3{0, 1.5f, 0}, {2, 3, 0.05f});
  MovePlayer(behind);
  Frames(1);
  EXPECT_EQ(rilo.gameOverTriggered, c.caught);
  EXPECT_EQ(controller->CanMove(), !c.caught);
}

// The angle limit lies between 135 and 145 degrees and the reach between 0.9 and 1.1. The last
// case shows that the night form catches this way too.
INSTANTIATE_TEST_SUITE_P(Behind, RiloBehindTest,
                         testing::Values(BehindCase{"FriendlyDirectlyBehind", "Default", 0.9f, 180, false, true},
                                         BehindCase{"FriendlyAt145Degrees", "Default", 0.9f, 145, false, true},
                                         BehindCase{"FriendlyAt135Degrees", "Default", 0.9f, 135, false, false},
                                         BehindCase{"FriendlyJustOverAMetre", "Default", 1.1f, 180, false, false},
                                         BehindCase{"FriendlyWithAScreenBetween", "Default", 0.9f, 180, true, false},
                                         BehindCase{"NightFormDirectlyBehind", "Crazy", 0.9f, 180, false, true}),
                         [](const testing::TestParamInfo<BehindCase>& info) { return std::string(info.param.name); });

TEST_F(RiloAITest, TheCatchEndsTheGameOnlyOnceAndTurnsThePlayerTowardsHer) {
  BuildScene({0, 0, 20}, WITH_RILO);
  RiloAI& rilo = ShowLook("Default", {0, 0, 0});
  // About 0.85 away and 159 degrees off her forward, so within the catch. The sideways offset
  // matters: an unturned player facing +z would score about 0.94 in the last check and fail it.
  MovePlayer({0.3f, 0, -0.8f});
  engine::LogCapture log;
  // The player stays within reach for further frames, so a catch that repeated would log its
  // message more than once.
  Frames(3);
  EXPECT_TRUE(rilo.gameOverTriggered);
  EXPECT_EQ(log.Count("Игрок пойман! Игра окончена."), 1);
  const Vector3 view = playerBody->GetTransform().Forward();
  const Vector3 toHer = (rilo.GetTransform().Position() - playerBody->GetTransform().Position()).Normalized();
  EXPECT_NEAR(view.y, 0, 1e-4f);
  EXPECT_GT(Vector3::Dot(view, Vector3{toHer.x, 0, toHer.z}.Normalized()), 0.999f);
}

TEST_F(RiloAITest, ByDaySheFollowsStopsNearAndTurnsToFaceThePlayer) {
  BuildScene({6, 0, 6}, WITH_RILO);
  RiloAI& rilo = ShowLook("Default", {0, 0, 0});
  // Long enough to walk the roughly 8.5 metres, stop and finish turning.
  Seconds(8);
  EXPECT_LE(Distance(rilo), rilo.stopDistance + 0.1f);
  EXPECT_GT(Distance(rilo), 1.0f);
  EXPECT_FALSE(rilo.gameOverTriggered);
  EXPECT_FALSE(rilo.animator->GetBool("IsWalking"));
  const Vector3 toPlayer = playerBody->GetTransform().Position() - rilo.GetTransform().Position();
  EXPECT_GT(Vector3::Dot(rilo.GetTransform().Forward(), Vector3{toPlayer.x, 0, toPlayer.z}.Normalized()), 0.99f);
}

TEST_F(RiloAITest, ShePatrolsBThenCThenAAndRestsThreeSecondsAtEach) {
  // The route is made before the scene loads, since she gathers her patrol points herself and the
  // test never assigns them.
  engine::SceneObject& route = world.CreateObject("RiloPatrolRoute");
  const std::vector<Vector3> points{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::SceneObject& point = world.CreateObject(std::string(1, static_cast<char>('A' + i)), &route);
    point.GetTransform().SetPosition(points[i]);
  }
  // Over 14 metres from the nearest patrol point, so no sighting interrupts the round.
  BuildScene({-10, 0, -10}, WITH_RILO);
  RiloAI& rilo = ShowLook("Crazy", points[0]);
  ASSERT_EQ(rilo.patrolPoints.size(), 3u);

  std::vector<int> aimedAt;
  std::vector<double> restBeforeLeaving;
  // Showing her has already run one frame, so her first rest began that much earlier.
  double arrivedAt = engine::Time::GameTime() - FRAME;  // she rests where she is shown first
  int aim = rilo.currentPatrolIndex;
  bool resting = true;
  for (int frame = 0; frame < 60 * 40 && aimedAt.size() < 4; ++frame) {
    Frames(1);
    const double now = engine::Time::GameTime();
    // Being near the point itself is required too, so a remaining distance not yet updated for the
    // new leg cannot pass for an arrival.
    const bool near = Vector3::Distance(rilo.GetTransform().Position(), points[aim]) < 0.5f;
    if (!resting && near && rilo.agent->RemainingDistance() <= rilo.agent->stoppingDistance) {
      resting = true;
      arrivedAt = now;
    }
    // A changed index marks the moment she leaves, so the time since arrival is the length of her
    // rest.
    if (rilo.currentPatrolIndex != aim) {
      aim = rilo.currentPatrolIndex;
      aimedAt.push_back(aim);
      restBeforeLeaving.push_back(now - arrivedAt);
      resting = false;
    }
  }
  // She starts at A, index 0, so the fourth departure also proves that the route wraps from C to A
  // and goes on to B.
  EXPECT_EQ(aimedAt, (std::vector<int>{1, 2, 0, 1}));
  for (double rest : restBeforeLeaving) EXPECT_NEAR(rest, rilo.patrolWaitTime, 0.05);
}

}  // namespace
