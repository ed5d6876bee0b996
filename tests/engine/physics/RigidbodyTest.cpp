#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

using PhysicsBody = PhysicsFixture;

TEST_F(PhysicsBody, ABoxRestingOnAFloorStaysPut) {
  Floor();
  SceneObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1});
  Falling(box);
  Frames(180);
  const Vector3 at = box.GetTransform().Position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.5f, 0.02f);
  EXPECT_NEAR(at.z, 0.0f, 1e-3f);
  EXPECT_LT(Quaternion::Angle(box.GetTransform().Rotation(), Quaternion::Identity()), 0.5f);
}

TEST_F(PhysicsBody, FourHundredBoxesLandTogetherOnOneFloor) {
  // More resting contacts than the world keeps ready-made: the rest come from the heap.
  Floor();
  std::vector<SceneObject*> boxes;
  for (int i = 0; i < 20; ++i)
    for (int k = 0; k < 20; ++k) {
      SceneObject& box =
          Box("Box", {-9.5f + static_cast<float>(i), 1, -9.5f + static_cast<float>(k)}, {0.5f, 0.5f, 0.5f});
      Falling(box);
      boxes.push_back(&box);
    }
  Frames(120);
  for (const SceneObject* box : boxes) ASSERT_NEAR(box->GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsBody, FallsUnderGravityAndLandsOnTheFloor) {
  Floor();
  SceneObject& box = Box("Box", {0, 5, 0}, {1, 1, 1});
  Rigidbody& body = Falling(box);
  Frames(6);  // 0.1 s, five fixed steps
  // One step of 0.02 s adds 0.196 m/s, about twice the tolerance, so a missing or an extra step
  // fails here.
  EXPECT_NEAR(body.velocity.y, -9.81f * 0.1f, 0.1f);
  // The drop of 4.5 m takes just under a second; the two seconds given here leave time to settle.
  Frames(120);
  EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, 10)) << "a ray finds it where it lies";
}

TEST_F(PhysicsBody, ForceModesChangeTheVelocityAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s along x after one step, mass 2, push 4
  };
  // Mass divides only the impulse and the force, and the step's length scales only the force and
  // the acceleration: 4 / 2 = 2, 4, 4 / 2 x 0.02 = 0.04 and 4 x 0.02 = 0.08.
  for (const Case c : {Case{ForceMode::Impulse, 2}, Case{ForceMode::VelocityChange, 4},
                       Case{ForceMode::Force, 4.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 4 * 0.02f}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SceneObject& ball = world.CreateObject("Ball");
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = Falling(ball);
    body.mass = 2;
    body.useGravity = false;
    body.AddForce({4, 0, 0}, c.mode);
    world.Frame(0.02);
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-4f);
    // The step moves the ball by its new velocity, not its old one of zero: the impulse case gives
    // 2 x 0.02 = 0.04.
    EXPECT_NEAR(ball.GetTransform().Position().x, c.expected * 0.02f, 1e-4f);
    // The next case's ball starts at the same spot, so this one must be gone or the two spheres
    // would push each other apart.
    world.Destroy(&ball);
    Frames(1);
  }
}

TEST_F(PhysicsBody, FrozenAxesDoNotMove) {
  SceneObject& ball = world.CreateObject("Ball");
  ball.AddComponent<SphereCollider>();
  Rigidbody& body = Falling(ball);
  body.constraints = FREEZE_POSITION_Y | FREEZE_ROTATION;
  body.velocity = {1, 0, 0};
  Frames(30);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.0f, 1e-5f) << "gravity cannot pull it";
  EXPECT_GT(ball.GetTransform().Position().x, 0.4f);
}

TEST_F(PhysicsBody, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Floor();
  SceneObject& pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  Rigidbody& kinematic = Falling(pusher);
  kinematic.isKinematic = true;
  SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Falling(crate);
  for (int frame = 0; frame < 90; ++frame) {
    // Each target starts from where the pusher stands now, so the moves add up: 90 of 0.05 take it
    // from -2 to 2.5 at most. The limit of 1 checked below leaves room for frames that run no
    // fixed step.
    kinematic.MovePosition(pusher.GetTransform().Position() + Vector3{0.05f, 0, 0});
    world.Frame(physics_test::FRAME);
  }
  EXPECT_GT(pusher.GetTransform().Position().x, 1.0f);
  EXPECT_NEAR(pusher.GetTransform().Position().y, 0.5f, 1e-4f) << "no gravity on a kinematic body";
  // The centres of two touching unit boxes are 1 apart; 0.9 allows for a little overlap.
  EXPECT_GT(crate.GetTransform().Position().x, pusher.GetTransform().Position().x + 0.9f) << "pushed ahead";
  // Switched to dynamic, it falls; back to kinematic, it holds still.
  pusher.GetTransform().SetPosition({5, 3, 5});
  kinematic.isKinematic = false;
  // Half a second of fall covers about 1.23, from 3 to 1.77.
  Frames(30);
  EXPECT_LT(pusher.GetTransform().Position().y, 2.0f);
  kinematic.isKinematic = true;
  const float held = pusher.GetTransform().Position().y;
  Frames(10);
  // Exact equality, since a kinematic body that nobody moves must not drift at all.
  EXPECT_EQ(pusher.GetTransform().Position().y, held);
}

TEST_F(PhysicsBody, AMovedChildColliderAndAMovedParentAreBothFollowed) {
  SceneObject& parent = world.CreateObject("Parent");
  SceneObject& child = Box("Child", {0, 0, 0}, {1, 1, 1});
  child.GetTransform().SetParent(&parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  // No frame runs between the move and the ray, so the query itself has to take in the new pose.
  // Only the parent moved, yet the child is now at (0, 10, 5) and must no longer be found at its
  // old place.
  parent.GetTransform().SetPosition({0, 10, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}, 100));
}

TEST_F(PhysicsBody, ASleepingBoxFallsWhenItsFloorGoes) {
  SceneObject& floor = Floor();
  SceneObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = Falling(box);
  Frames(240);
  // Stops the test here if the box is awake, because an awake box would fall anyway and prove
  // nothing about waking.
  ASSERT_TRUE(body.IsSleeping());
  floor.GetComponent<Collider>()->SetEnabled(false);
  Frames(30);
  EXPECT_LT(box.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsBody, AnImpulseWakesASleepingBoxAndAKinematicOneIgnoresIt) {
  Floor();
  SceneObject& box = Box("Box", {0, 0.5f, 0}, {1, 1, 1});
  Rigidbody& body = Falling(box);
  body.mass = 2;
  Frames(240);
  ASSERT_TRUE(body.IsSleeping());
  body.AddImpulse({0, 6, 0});
  world.Frame(0.02);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_NEAR(body.velocity.y, 3 - 9.81f * 0.02f, 0.05f) << "6 N s on 2 kg, less one step of gravity";
  Frames(120);
  body.isKinematic = true;
  // One frame with the new setting before the position is noted, so that the remaining motion of
  // the dynamic body cannot count against the kinematic one.
  Frames(1);
  const Vector3 held = box.GetTransform().Position();
  body.AddImpulse({0, 6, 0});
  Frames(10);
  EXPECT_EQ(box.GetTransform().Position(), held);
}
