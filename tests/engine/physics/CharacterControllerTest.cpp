#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

class PhysicsCharacter : public PhysicsFixture {
 protected:
  // Initialised in declaration order: the controller is added to the player, so the player must
  // come first.
  SceneObject& player = world.CreateObject("Player");
  CharacterController* controller = player.AddComponent<CharacterController>();

  // Moves once per frame, as the player's controller does.
  std::uint8_t Walk(Vector3 perFrame, int frames) {
    // Only the last move's flags are returned, so a contact made and lost earlier in the walk goes
    // unseen; zero frames give zero.
    std::uint8_t flags = 0;
    for (int i = 0; i < frames; ++i) {
      flags = controller->Move(perFrame);
      world.Frame(physics_test::FRAME);
    }
    return flags;
  }
  Vector3 Feet() const { return player.GetTransform().Position(); }
};

}  // namespace

TEST_F(PhysicsCharacter, StandsOnAFloorAndIsGroundedOnlyWhileTouchingIt) {
  Floor();
  player.GetTransform().SetPosition({0, 1, 0});
  EXPECT_FALSE(controller->IsGrounded());
  // Up to 60 x 0.05 = 3 units down, from a height of 1.
  Walk({0, -0.05f, 0}, 60);  // the press of gravity, more than enough to land
  EXPECT_TRUE(controller->IsGrounded());
  EXPECT_NEAR(Feet().y, 0.0f, controller->skinWidth + 0.01f) << "on the floor, not in it";
  const float resting = Feet().y;
  Walk({0, -0.05f, 0}, 30);
  EXPECT_NEAR(Feet().y, resting, 1e-4f) << "it stays put";
  EXPECT_TRUE(controller->Move({0, 0.5f, 0}) == COLLIDED_NONE) << "a jump leaves the ground";
  EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(PhysicsCharacter, SlidesAlongAWallInsteadOfStopping) {
  Floor();
  Box("Wall", {0, 1.5f, 2}, {20, 3, 0.5f});  // its face at z = 1.75
  player.GetTransform().SetPosition({0, 0.08f, 0});
  // Diagonally into the wall: forward is blocked, sideways goes on.
  const std::uint8_t flags = Walk({0.05f, -0.03f, 0.05f}, 60);
  EXPECT_TRUE(flags & COLLIDED_SIDES);
  EXPECT_TRUE(flags & COLLIDED_BELOW);
  EXPECT_LE(Feet().z, 1.75f - controller->radius + 1e-3f) << "not into the wall";
  EXPECT_GT(Feet().z, 1.75f - controller->radius - controller->skinWidth - 0.02f) << "up against it";
  EXPECT_GT(Feet().x, 2.9f) << "slid along it nearly the whole sideways way (3)";
}

TEST_F(PhysicsCharacter, ClimbsStepsUpToStepOffsetAndNoHigher) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.stepHeight);
    for (SceneObject* object : world.AllObjects())
      if (object != &player) world.Destroy(object);
    // Destroyed objects go only at the end of a frame; without this one the previous case's step
    // would still stand beside the new one.
    Frames(1);
    Floor();
    Box("Step", {0, c.stepHeight / 2, 3}, {4, c.stepHeight, 2});  // from z = 2 to 4
    player.GetTransform().SetPosition({0, 0.02f, 0});
    // The way is 3 units long and the step begins at z = 2, so passing 2.5 means standing on it.
    Walk({0, -0.03f, 0.05f}, 60);
    if (c.climbs) {
      EXPECT_GT(Feet().z, 2.5f);
      EXPECT_NEAR(Feet().y, c.stepHeight, controller->skinWidth + 0.01f);
      EXPECT_TRUE(controller->IsGrounded());
    } else {
      EXPECT_LT(Feet().z, 2.0f - controller->radius + 1e-3f);
      EXPECT_LT(Feet().y, 0.1f);
    }
  }
}

TEST_F(PhysicsCharacter, ACeilingStopsItRisingAndReportsAbove) {
  Floor();
  Box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});  // underside at 2.4
  player.GetTransform().SetPosition({0, 0.05f, 0});
  // The head would rise to height + 1.05, so the controller must be taller than 1.35 for this move
  // to reach the ceiling.
  EXPECT_TRUE(controller->Move({0, 1, 0}) & COLLIDED_ABOVE);
  EXPECT_LE(Feet().y + controller->height, 2.4f + 1e-3f);
  EXPECT_GT(Feet().y + controller->height, 2.4f - controller->skinWidth - 0.02f);
}

TEST_F(PhysicsCharacter, WithoutPhysicsItMovesFreely) {
  // A second world to which no physics system is added; the fixture's own world has one.
  World bare;
  SceneObject& walker = bare.CreateObject("Walker");
  auto* free = walker.AddComponent<CharacterController>();
  EXPECT_EQ(free->Move({1, 0, 0}), COLLIDED_NONE);
  EXPECT_NEAR(walker.GetTransform().Position().x, 1.0f, 1e-6f);
}

TEST_F(PhysicsCharacter, WalksUpSlopesWithinSlopeLimitOnly) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{25, true}, Case{65, false}}) {
    SCOPED_TRACE(c.degrees);
    for (SceneObject* object : world.AllObjects())
      if (object != &player) world.Destroy(object);
    Frames(1);
    Floor();
    // A long slab tilted about x, its low edge meeting the floor at z = 2.
    SceneObject& ramp = Box("Ramp", {0, 0, 0}, {4, 0.2f, 12});
    const float radians = c.degrees * DEG_TO_RAD;
    ramp.GetTransform().SetRotation(Quaternion::Euler(-c.degrees, 0, 0));
    // The centre is half the length, 6, up the slope from the low edge, then lowered by half the
    // thickness so that the top surface, not the middle, meets y = 0. At 25 degrees that gives y
    // of about 2.45 and z of about 7.44.
    ramp.GetTransform().SetPosition({0, 6 * std::sin(radians) - 0.1f * std::cos(radians), 2 + 6 * std::cos(radians)});
    player.GetTransform().SetPosition({0, 0.02f, 0});
    // The way is 4 units, about 2 of them past the ramp's foot; at 25 degrees that can lift the
    // feet by about 0.93, so 0.5 leaves room for slower climbing.
    Walk({0, -0.03f, 0.05f}, 80);
    if (c.climbs) {
      EXPECT_GT(Feet().y, 0.5f);
      EXPECT_TRUE(controller->IsGrounded());
    } else {
      EXPECT_LT(Feet().y, 0.35f);
    }
  }
}

TEST_F(PhysicsCharacter, WalksUnderALintelLowerThanItsHeightPlusTheStep) {
  Floor();
  controller->height = 1.8f;
  controller->center = {0, 0.9f, 0};
  controller->stepOffset = 0.3f;
  // A doorway: the lintel's underside at 2.0 m, above the body (1.8 m) but below
  // the body raised by its step (2.1 m).
  Box("Lintel", {0, 2.5f, 2}, {2, 1, 0.2f});
  player.GetTransform().SetPosition({0, 0.08f, 0});
  // The way is 3.6 units, and the lintel ends at z = 2.1. A move that insisted on the full step's
  // headroom would stop in front of it.
  Walk({0, -0.03f, 0.06f}, 60);
  EXPECT_GT(Feet().z, 3.0f) << "went through the doorway";
}

// Plain boxes are met in closed form; a box that is one part of a body of several goes
// through Bullet's own sweep. Walking into either, turned about the vertical, against a
// face or round a corner, the character ends where the other leaves it.
TEST_F(PhysicsCharacter, StopsAtAPlainBoxWhereBulletsOwnSweepStopsIt) {
  struct Case {
    const char* name;
    float turn;        // degrees about the vertical
    Vector3 perFrame;  // the walk
  };
  const Case cases[] = {
      {"square on", 0, {0, -0.03f, 0.05f}},
      {"turned, sliding along", 30, {0.02f, -0.03f, 0.05f}},
      {"round a corner", 45, {0.04f, -0.03f, 0.04f}},
      {"a step onto it", 10, {0, -0.03f, 0.05f}},
  };
  for (const Case& c : cases) {
    Vector3 ends[2];
    for (int compound = 0; compound < 2; ++compound) {
      World scene;
      PhysicsSystem system{scene};
      scene.AddSystem(&system);
      SceneObject& floor = scene.CreateObject("Floor");
      floor.GetTransform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>()->size = {20, 1, 20};
      SceneObject& block = scene.CreateObject("Block");
      const bool step = c.name[0] == 'a';
      block.GetTransform().SetPosition({0.4f, step ? 0.1f : 1, 2});
      block.GetTransform().SetEulerAngles({0, c.turn, 0});
      block.AddComponent<BoxCollider>()->size = {1.5f, step ? 0.2f : 2, 1};
      if (compound) {
        // A second part far off makes the block's body compound: Bullet's narrow phase.
        auto* far = block.AddComponent<BoxCollider>();
        far->center = {0, 40, 0};
        block.AddComponent<Rigidbody>()->isKinematic = true;
      }
      SceneObject& walker = scene.CreateObject("Walker");
      walker.GetTransform().SetPosition({0, 0.08f, 0});
      auto* body = walker.AddComponent<CharacterController>();
      for (int i = 0; i < 60; ++i) {
        body->Move(c.perFrame);
        scene.Frame(physics_test::FRAME);
      }
      ends[compound] = walker.GetTransform().Position();
      scene.RemoveSystem(&system);
    }
    EXPECT_LT(Vector3::Distance(ends[0], ends[1]), 5e-3f)
        << c.name << ": (" << ends[0].x << ", " << ends[0].y << ", " << ends[0].z << ") against (" << ends[1].x << ", "
        << ends[1].y << ", " << ends[1].z << ")";
  }
}
