/*
 * Walks agents across small scenes made of marked boxes and checks where they end up, how they get
 * there and what is logged on the way. A test builds its ground first, then places agents and
 * gives them destinations, and then steps the world in frames of 1/60 second, often with RunUntil,
 * which gives up after a frame limit. Arrived ties the checks together: no pending path, a
 * remaining distance within the stopping distance plus 0.05, and almost no velocity. Where
 * messages matter, a LogCapture is made before the step that should cause them, so its counts
 * cover that step and all later ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavFixture.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace nav_test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own. Each test gets a
// fresh world and navigation system.
class NavMeshAgentTest : public NavFixture {};

TEST_F(NavMeshAgentTest, WalksAroundAWallThroughItsGap) {
  Floor();
  // The wall blocks the straight 10 m line from start to target, leaving only the gap at its right
  // end.
  Wall("Wall", {-10, 0, 0}, {6, 0, 0});  // open from x = 6 to the floor's edge at 10
  NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
  const Vector3 target{0, 0, 5};
  ASSERT_TRUE(agent.SetDestination(target));
  EXPECT_FALSE(agent.PathPending()) << "a path this short is planned at once";
  // Two straight legs by way of a corner 0.3 m past the wall's end: each is hypot(6.3, 5) = 8.04,
  // so about 16.1 in all, against 10 straight through.
  EXPECT_NEAR(agent.RemainingDistance(), 2 * std::hypot(6.3f, 5.0f), 0.6f);

  EXPECT_NEAR(agent.Destination().z, 5, 0.01f);

  Vector3 last = agent.GetTransform().Position();
  float walked = 0;
  bool crossedInGap = true;
  // The limit of 60 * 20 frames is 20 seconds of world time. The second function runs after each
  // frame and before the arrival check, so the last step is measured too.
  const bool arrived = RunUntil([&] { return Arrived(agent); }, 60 * 20,
                                [&] {
                                  // A change in the sign of z between two frames means the agent
                                  // has just crossed the wall's line. `last` must therefore be
                                  // updated only after that check.
                                  const Vector3 now = agent.GetTransform().Position();
                                  walked += Vector3::Distance(last, now);
                                  // Wherever it crosses the wall's line, it is in the gap.
                                  if ((last.z < 0) != (now.z < 0) && now.x < 6) crossedInGap = false;
                                  last = now;
                                });
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(crossedInGap);
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), target), 0.1f);
  // The slack of 0.5 allows for corners cut a little and for stopping just short, and still rules
  // out the 10 m straight line.
  EXPECT_GT(walked, 2 * std::hypot(6.3f, 5.0f) - 0.5f) << "round the wall's end, not through it";
  EXPECT_TRUE(agent.HasPath());
  EXPECT_FALSE(agent.IsPathPartial());
  EXPECT_EQ(agent.RemainingDistance(), 0) << "arrived, as a stopping distance of 0 asks";
  EXPECT_NEAR(agent.GetTransform().Position().y, 0, 0.1f);
}

TEST_F(NavMeshAgentTest, AnUnreachableTargetLeavesItAtTheNearestPointWithAWarning) {
  Floor();
  // A closed pen round (5, 5): its inside is ground, but no way leads in. The
  // target lies nearest its west wall.
  Wall("North", {3, 0, 7}, {7, 0, 7});
  // A wall with no extent along an axis is made 0.4 thick there, so the four boxes overlap at the
  // corners and leave no opening.
  Wall("South", {3, 0, 3}, {7, 0, 3});
  Wall("East", {7, 0, 3}, {7, 0, 7});
  Wall("West", {3, 0, 3}, {3, 0, 7});
  NavMeshAgent& agent = Agent("Walker", {-5, 0, 5});
  LogCapture log;
  // Accepted although no way leads there, because the target itself lies on ground. The path then
  // ends at the closest point that can be reached.
  ASSERT_TRUE(agent.SetDestination({4, 0, 5}));
  // Arrived can hold only if the remaining distance is measured to the end of the partial path,
  // since the target stays more than a metre away behind the wall.
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 20));
  EXPECT_TRUE(agent.IsPathPartial());
  EXPECT_EQ(log.Count("cannot reach"), 1) << "one warning, not one a frame";
  const Vector3 at = agent.GetTransform().Position();
  // Outside the west wall (its face at x = 2.8), facing the target.
  EXPECT_LT(at.x, 2.8f);
  EXPECT_GT(at.x, 2.0f);
  EXPECT_NEAR(at.z, 5, 0.5f);

  // Chasing the same unreachable point again and again says nothing more.
  for (int i = 0; i < 30; ++i) {
    // The target creeps from z = 5 to 5.29, so each call gives a new point inside the pen, not a
    // repeat of the last one.
    agent.SetDestination({4, 0, 5.0f + 0.01f * static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(log.Count("cannot reach"), 1);
}

TEST_F(NavMeshAgentTest, StoppingDistanceStopsItShortWithoutOvershooting) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
  agent.stoppingDistance = 1.5f;
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 10));
  // Start and target share x = 0, so the distance left is the difference in z alone.
  const float left = 5 - agent.GetTransform().Position().z;
  // 1.55 is the stopping distance plus the 0.05 that Arrived allows; the lower bound of 1.2 limits
  // how far it may slide past.
  EXPECT_LE(left, 1.55f);
  EXPECT_GE(left, 1.2f);
  EXPECT_TRUE(agent.HasPath()) << "arriving keeps the path";
}

TEST_F(NavMeshAgentTest, StoppedKeepsThePathAndResetForgetsIt) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
  ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
  Frames(30);
  // The agent must really be moving here, or standing still afterwards would prove nothing.
  ASSERT_GT(agent.Velocity().Length(), 1);

  // Stopped with the velocity cut, as a catch does: still at once.
  agent.isStopped = true;
  agent.SetVelocity(Vector3::Zero());
  const Vector3 stoppedAt = agent.GetTransform().Position();
  Frames(30);
  EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), stoppedAt), 0.01f);
  EXPECT_TRUE(agent.HasPath());
  // Half a second of walking has used up less than half of the 10 m, and the path still knows the
  // rest.
  EXPECT_GT(agent.RemainingDistance(), 5);

  // Clearing the flag is enough to go on along the kept path; no new destination is set.
  agent.isStopped = false;
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 10));
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {0, 0, 5}), 0.1f);

  ASSERT_TRUE(agent.SetDestination({0, 0, -5}));
  Frames(30);
  // Unlike the stop above, the velocity is not cut here, so the path is gone at once while the
  // agent still has some speed to lose.
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  EXPECT_EQ(agent.RemainingDistance(), 0);
  // Without a path the destination reads as the agent's own position.
  EXPECT_EQ(agent.Destination(), agent.GetTransform().Position());
  ASSERT_TRUE(RunUntil([&] { return agent.Velocity().Length() < 0.01f; }, 60)) << "it brakes to a stop";
  // Taken only after braking has ended, so that the braking distance does not count as drift.
  const Vector3 restedAt = agent.GetTransform().Position();
  Frames(30);
  EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), restedAt), 0.01f);
}

TEST_F(NavMeshAgentTest, SpeedAndAccelerationAreReadEveryFrame) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {-8, 0, 0});
  agent.speed = 1.5f;
  // At 100 a second per second, 1.5 is reached in 0.015 s, less than one frame. What is measured
  // is therefore the speed limit and not the ramp up to it.
  agent.acceleration = 100;
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  Frames(30);
  EXPECT_NEAR(agent.Velocity().Length(), 1.5f, 0.05f);
  // Changed in the middle of the walk with no new destination. At most about 2.5 of the 16 m are
  // covered in the whole test, so braking near the target plays no part.
  agent.speed = 3.5f;
  Frames(30);
  EXPECT_NEAR(agent.Velocity().Length(), 3.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, TurnsToItsHeadingOnlyWhenItsOwnTurningIsOn) {
  Floor();
  NavMeshAgent& turning = Agent("Turning", {-8, 0, -3});
  NavMeshAgent& fixed = Agent("Fixed", {-8, 0, 3});
  // Both agents start facing along z and walk along x, so only the one that turns itself should
  // change its heading.
  fixed.updateRotation = false;
  turning.angularSpeed = 90;
  ASSERT_TRUE(turning.SetDestination({8, 0, -3}));
  ASSERT_TRUE(fixed.SetDestination({8, 0, 3}));
  Frames(15);
  // A quarter turn at 90 degrees a second takes a second: not there yet.
  EXPECT_GT(Degrees(turning.GetTransform().Forward(), Vector3::Right()), 30);
  // Now 75 frames or 1.25 s have passed, more than the second a quarter turn needs.
  Frames(60);
  EXPECT_LT(Degrees(turning.GetTransform().Forward(), Vector3::Right()), 2);
  EXPECT_LT(Degrees(fixed.GetTransform().Forward(), Vector3::Forward()), 0.01f);
}

TEST_F(NavMeshAgentTest, AgentsWalkingAtEachOtherPassWithoutOverlapping) {
  Floor();
  NavMeshAgent& a = Agent("A", {-6, 0, 0});
  // The 5 cm shift in z keeps the meeting from being perfectly head-on.
  NavMeshAgent& b = Agent("B", {6, 0, 0.05f});
  ASSERT_TRUE(a.SetDestination({6, 0, 0}));
  ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
  // Larger than any distance possible on the floor, whose diagonal is about 28 m, so the first
  // frame replaces it.
  float closest = 100;
  const bool arrived = RunUntil(
      [&] { return Arrived(a) && Arrived(b); }, 60 * 20,
      [&] { closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position())); });
  EXPECT_TRUE(arrived);
  // Allows the two to squeeze to 80 percent of their combined radii while passing, but no closer.
  EXPECT_GT(closest, 0.8f * (a.radius + b.radius));
  EXPECT_LT(FlatDistance(a.GetTransform().Position(), {6, 0, 0}), 0.2f);
  EXPECT_LT(FlatDistance(b.GetTransform().Position(), {-6, 0, 0}), 0.2f);
}

TEST_F(NavMeshAgentTest, BaseOffsetKeepsThePivotAboveTheMesh) {
  Floor();
  NavMeshAgent& agent = Agent("Tall", {0, 1, 0});
  // The pivot starts at y = 1, exactly this offset above the floor. It must stay there even though
  // the destination is given at y = 0.
  agent.baseOffset = 1;
  ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 5));
  EXPECT_NEAR(agent.GetTransform().Position().y, 1, 0.1f);
}

TEST_F(NavMeshAgentTest, AnObjectMovedByOtherCodeTakesItsAgentAlong) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {-5, 0, -5});
  ASSERT_TRUE(agent.SetDestination({5, 0, 5}));
  Frames(30);
  const float speed = agent.Velocity().Length();
  // Moves the object 10 m through its transform alone, without telling the agent.
  agent.GetTransform().SetPosition({5, 0, -5});
  Frames(1);
  // One frame of walking fits within 0.2 m, while being pulled back to the old place would show as
  // metres.
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {5, 0, -5}), 0.2f) << "not pulled back";
  EXPECT_GT(agent.Velocity().Length(), 0.8f * speed) << "still under way";
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 10)) << "the destination is kept";
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {5, 0, 5}), 0.1f);
}

// ------------------------------------------------------------- off the mesh

TEST_F(NavMeshAgentTest, AWarpOffTheMeshIsRefusedAndTheAgentCarriesOn) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {0, 0, 0});
  Frames(1);
  LogCapture log;
  // The floor ends 10 m from its centre, so this point is far outside it.
  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_TRUE(log.Contains("cannot be warped to (50.00, 0.00, 50.00)"));
  EXPECT_TRUE(log.Contains("'Walker'"));
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {0, 0, 0}), 0.01f);
  // The refused warp must leave the agent usable, so it is sent on a normal walk.
  ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 5));

  // A warp onto the mesh snaps to it and forgets the path.
  ASSERT_TRUE(agent.SetDestination({-4, 0, 0}));
  EXPECT_TRUE(agent.Warp({2, 0.5f, 2}));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), {2, 0, 2}), 0.1f);
}

TEST_F(NavMeshAgentTest, AnAgentStartingOffTheMeshStandsStillUntilWarpedOn) {
  Floor();
  LogCapture log;
  NavMeshAgent& agent = Agent("Lost", {50, 0, 50});
  Frames(10);
  EXPECT_EQ(log.Count("is off the navigation mesh at (50.00, 0.00, 50.00)"), 1);
  EXPECT_FALSE(agent.IsOnNavMesh());
  // An agent that is not on the mesh cannot take a destination, even one that lies on good ground.
  EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
  Frames(10);
  // Compared exactly: the agent must not be nudged towards the mesh at all.
  EXPECT_EQ(agent.GetTransform().Position(), (Vector3{50, 0, 50}));
  EXPECT_EQ(agent.Velocity(), Vector3::Zero());
  EXPECT_EQ(log.Count("off the navigation mesh"), 1) << "said once while nothing changes";

  // Warp is what brings a lost agent back; after it, destinations are accepted again.
  EXPECT_TRUE(agent.Warp({1, 0, 1}));
  EXPECT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({4, 0, 1}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 5));
}

TEST_F(NavMeshAgentTest, ATargetFarFromTheMeshIsRefusedAndThePathKept) {
  Floor();
  NavMeshAgent& agent = Agent("Walker", {0, 0, 0});
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  LogCapture log;
  // Directly above the floor but 30 m up, which is too far to be matched to the ground below.
  EXPECT_FALSE(agent.SetDestination({0, 30, 0}));
  EXPECT_TRUE(log.Contains("cannot go to (0.00, 30.00, 0.00)"));
  EXPECT_FALSE(agent.SetDestination({0, NAN, 0}));
  // Neither refused call, the far one nor the NaN one, has replaced the first destination.
  EXPECT_NEAR(agent.Destination().x, 5, 0.01f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 5));
}

TEST_F(NavMeshAgentTest, WithoutGroundOrSystemAgentsSaySoAndStandStill) {
  LogCapture log;
  // The fixture has a navigation system, but without a marked box there is nothing to walk on.
  NavMeshAgent& agent = Agent("Walker", {0, 0, 0});
  EXPECT_FALSE(agent.SetDestination({1, 0, 0}));
  Frames(5);
  // A single message covers the refused destination and the five frames together.
  EXPECT_EQ(log.Count("has no navigation mesh to walk on"), 1);
  EXPECT_FALSE(agent.Warp({1, 0, 0}));

  // A second world, this time without a navigation system, to tell the two causes apart by their
  // messages.
  World bare;
  SceneObject& object = bare.CreateObject("Stray");
  auto* stray = object.AddComponent<NavMeshAgent>();
  EXPECT_FALSE(stray->SetDestination({1, 0, 0}));
  EXPECT_TRUE(log.Contains("NavMeshAgent on 'Stray' cannot set a destination: the world has no navigation system"));
  EXPECT_EQ(stray->RemainingDistance(), 0);
  // A frame with such an agent in it must still run through.
  bare.Frame(FRAME);
}

TEST_F(NavMeshAgentTest, DisablingOrDestroyingAnAgentTakesItOutOfTheCrowd) {
  Floor();
  NavMeshAgent& walker = Agent("Walker", {-5, 0, 0});
  NavMeshAgent& other = Agent("Other", {5, 0, 0});
  ASSERT_TRUE(walker.SetDestination({5, 0, 3}));
  ASSERT_TRUE(other.SetDestination({-5, 0, 3}));
  Frames(5);
  walker.SetEnabled(false);
  EXPECT_FALSE(walker.HasPath());
  const Vector3 left = walker.GetTransform().Position();
  // `other` refers to a component of the destroyed object, so it must not be used from here on.
  world.Destroy(&other.Object());
  Frames(30);
  // Exact equality: a disabled agent gets no movement at all, not even leftover velocity.
  EXPECT_EQ(walker.GetTransform().Position(), left);
  // Moved while disabled (sent to a spawn point): it walks on from there.
  walker.GetTransform().SetPosition({-5, 0, -8});
  walker.SetEnabled(true);
  ASSERT_TRUE(walker.SetDestination({5, 0, 3}));
  // Checked before any frame runs: enabling and setting a destination must start from the new
  // place, not from where the agent was disabled.
  EXPECT_LT(FlatDistance(walker.GetTransform().Position(), {-5, 0, -8}), 0.01f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(walker); }, 60 * 10));
}

TEST_F(NavMeshAgentTest, ManyAgentsOutgrowTheFirstCrowd) {
  Floor();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 40; ++i) {
    // The agents stand in a row from x = -9 to 8.55. The spacing of 0.45 is just over their
    // diameter of 0.4, so none overlap at the start.
    NavMeshAgent& agent = Agent("Agent" + std::to_string(i), {-9.0f + 0.45f * static_cast<float>(i), 0, -8});
    agent.radius = 0.2f;
    agents.push_back(&agent);
  }
  for (NavMeshAgent* agent : agents)
    ASSERT_TRUE(agent->SetDestination(agent->GetTransform().Position() + Vector3{0, 0, 12}));
  // Eight seconds for 12 m, from z = -8 to 4; the check below accepts 0.5 m short of that.
  Frames(60 * 8);
  for (NavMeshAgent* agent : agents) EXPECT_GT(agent->GetTransform().Position().z, 3.5f) << agent->Name();
}

// Three rooms in a row whose doors zigzag; a chaser sets a fresh destination every frame.
TEST_F(NavMeshAgentTest, AChaseSettingItsTargetEveryFrameFindsItsWayThroughTheDoors) {
  Floor();
  // The left wall has its door at z = 6.4 to 7.6, the right one at z = -7.6 to -6.4, so the way
  // runs nearly the whole depth of the floor three times.
  for (float x : {-3.0f, 3.0f}) {
    const float door = x < 0 ? 7.0f : -7.0f;  // a 1.2 m door near one end, then near the other
    Wall("Wall", {x, 0, -10}, {x, 0, door - 0.6f});
    Wall("Wall", {x, 0, door + 0.6f}, {x, 0, 10});
  }
  NavMeshAgent& chaser = Agent("Chaser", {-8, 0, -8});
  float wobble = 0;
  bool everPending = false;
  float longest = 0;
  const bool caught = RunUntil(
      [&] {
        return FlatDistance(chaser.GetTransform().Position(), {8, 0, 8}) < 0.5f;
      },
      60 * 30,
      [&] {
        // Flips between 0.02 and -0.02, so each frame asks for a point that differs from the one
        // before.
        wobble = wobble > 0 ? -0.02f : 0.02f;
        chaser.SetDestination({8 + wobble, 0, 8});
        everPending = everPending || chaser.PathPending();
        longest = std::max(longest, chaser.RemainingDistance());
      });
  EXPECT_TRUE(caught) << "ended at " << chaser.GetTransform().Position().x << ", "
                      << chaser.GetTransform().Position().z;
  // Each new target gets its whole path at once, so the distance left is the way round.
  EXPECT_FALSE(everPending);
  // By way of the door centres the path is about 15.8 + 15.2 + 15.8 = 46.8 m, while the straight
  // line is only 22.6. More than 40 is possible only if the full route was known.
  EXPECT_GT(longest, 40);
}

}  // namespace
}  // namespace nav_test
