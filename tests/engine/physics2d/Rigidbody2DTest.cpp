/*
 * Runs bodies through free fall, pushes, contacts, sleep and scaled edges, then checks class
 * registration and a system that joins a world late. The fixture's tests set component fields,
 * advance the world in steps of 0.02 s and read the result from transforms or from the journals
 * that listeners keep. Tests that loop over cases reuse one world, so each round destroys its
 * objects and runs a frame before the next. The last two tests use no fixture, because one needs
 * only the class registry and the other must create its system after the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Physics2DFixture.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics2d/Physics2DClasses.h"

using namespace engine;
using physics2d_test::Journal2D;
using physics2d_test::Physics2DFixture;

using Rigidbody2DTest = Physics2DFixture;

TEST_F(Rigidbody2DTest, GravityScaleVelocityAndImpulsesMoveADynamicBody) {
  struct Case {
    const char* name;
    float gravityScale;
    // Divided by the mass it becomes a velocity: 6 / 2 = 3 units a second sideways, and 19.62 / 2
    // = 9.81 upwards, which less the 4.905 of fall leaves 4.905.
    Vector2 impulse;   // given before the first step, to a body of 2 kg
    Vector2 expected;  // where it is after one second, from the origin
    // Adding gravity to the velocity before each move gives 9.81 x 0.02 x 0.02 x 1275 = 5.003
    // after 50 steps, 0.098 beyond the exact 4.905. Double gravity doubles the gap to 0.196, hence
    // its wider tolerance.
    float tolerance;
  };
  // Free fall covers g/2 in a second (a little more in discrete steps).
  const std::vector<Case> cases = {
      {"falls", 1, {0, 0}, {0, -4.905f}, 0.15f},
      {"falls twice as fast", 2, {0, 0}, {0, -9.81f}, 0.3f},
      {"floats", 0, {0, 0}, {0, 0}, 1e-5f},
      {"pushed sideways", 0, {6, 0}, {3, 0}, 1e-3f},
      {"thrown up against gravity", 1, {0, 19.62f}, {0, 4.905f}, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& ball = Ball("Ball", {0, 0}, 0.5f);
    Rigidbody2D& body = Body(ball);
    body.mass = 2;
    body.gravityScale = c.gravityScale;
    // Comes after the mass is set, because the impulse has to be divided by 2 kg.
    body.AddImpulse(c.impulse);
    Frames(50);
    EXPECT_NEAR(Position(ball).x, c.expected.x, c.tolerance);
    EXPECT_NEAR(Position(ball).y, c.expected.y, c.tolerance);
    world.Destroy(&ball);
    Frames(1);
  }
}

TEST_F(Rigidbody2DTest, ABodyTurnsItsTransformAboutZAndKeepsItsDepthAndTilt) {
  SceneObject& plank = Box("Plank", {1, 2}, {2, 0.2f});
  // Box places its object at depth 0, so the depth to be kept is set here.
  plank.GetTransform().SetPosition({1, 2, 7});
  plank.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));  // tilted out of the plane
  Rigidbody2D& body = Body(plank);
  body.gravityScale = 0;
  // Drag would slow the spin, and both the quarter turn after one second and the final 90 degrees
  // a second depend on a steady one.
  body.angularDrag = 0;
  body.angularVelocity = 90;
  Frames(50);
  const Vector3 position = plank.GetTransform().Position();
  EXPECT_NEAR(position.x, 1, 1e-4f);
  EXPECT_NEAR(position.y, 2, 1e-4f);
  EXPECT_FLOAT_EQ(position.z, 7);
  // The turn stands on the left, so it is about the world's z axis after the tilt; the other order
  // would turn the plank about its own tilted axis.
  const Quaternion expected = Quaternion::AngleAxis(90, {0, 0, 1}) * Quaternion::Euler(0, 30, 0);
  EXPECT_LT(Quaternion::Angle(plank.GetTransform().Rotation(), expected), 0.5f);
  EXPECT_NEAR(body.angularVelocity, 90, 1e-3f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesMovedByCodePushDynamicOnes) {
  enum class Drive { Velocity, MovePosition };
  for (Drive drive : {Drive::Velocity, Drive::MovePosition}) {
    SCOPED_TRACE(static_cast<int>(drive));
    SceneObject& floor = Box("Floor", {0, -0.5f}, {40, 1});
    SceneObject& crate = Box("Crate", {0, 0.5f}, {1, 1});
    Body(crate);
    // At 0.6 its underside is 0.1 above the floor, so the crate is all it can touch.
    SceneObject& pusher = Box("Pusher", {-3, 0.6f}, {1, 1});
    Rigidbody2D& kinematic = Body(pusher, RigidbodyType2D::Kinematic);
    Frames(10);
    ASSERT_NEAR(Position(crate).x, 0, 1e-3f) << "at rest before the push";
    for (int frame = 1; frame <= 100; ++frame) {
      if (drive == Drive::Velocity) kinematic.velocity = {4, 0};
      // The targets advance by 0.08 a frame, which is 4 units a second, so both ways of driving
      // end at -3 + 8 = 5.
      if (drive == Drive::MovePosition) kinematic.MovePosition({-3 + 0.08f * static_cast<float>(frame), 0.6f});
      Frames(1);
    }
    // The pusher went 8 units whatever stood in its way, and the crate went before it.
    EXPECT_NEAR(Position(pusher).x, 5, 1e-3f);
    EXPECT_NEAR(Position(pusher).y, 0.6f, 1e-4f) << "no gravity, no push back";
    // Touching unit boxes have centres 1 apart, so the crate should be near 6; 0.1 is left for
    // overlap.
    EXPECT_GE(Position(crate).x, 5.9f);
    if (drive == Drive::MovePosition) {
      EXPECT_EQ(kinematic.velocity, Vector2{}) << "a move leaves no velocity behind";
    }
    for (SceneObject* object : {&floor, &crate, &pusher}) world.Destroy(object);
    Frames(1);
  }
}

TEST_F(Rigidbody2DTest, SolidContactsEnterOnceWithNormalsThatPointAwayFromTheOtherSide) {
  SceneObject& floor = Box("Floor", {0, -0.5f}, {10, 1});
  SceneObject& ball = Ball("Ball", {0, 2}, 0.5f);
  Body(ball);
  auto* ballLog = ball.AddComponent<Journal2D>();
  auto* floorLog = floor.AddComponent<Journal2D>();
  Frames(100);
  EXPECT_NEAR(Position(ball).y, 0.5f, 0.02f) << "it rests on the floor";
  EXPECT_EQ(ballLog->Count("collision enter:Floor"), 1);
  EXPECT_EQ(floorLog->Count("collision enter:Ball"), 1);
  // The ball lands after about 0.55 s, which leaves some 70 steps of contact, so the limit is a
  // loose one.
  EXPECT_GT(ballLog->Count("collision stay:Floor"), 10);
  // Guards the index in the next check, and shows that a resting contact does not enter again.
  ASSERT_EQ(ballLog->normals.size(), 1u);
  EXPECT_NEAR(ballLog->normals[0].y, 1, 1e-3f) << "from the floor up to the ball";
  EXPECT_NEAR(floorLog->normals[0].y, -1, 1e-3f);

  // Taken off by code, the ball parts from the floor once.
  ball.GetTransform().SetPosition({0, 5, 0});
  // In two steps the ball falls only about a centimetre, so it cannot reach the floor again and
  // start a second contact.
  Frames(2);
  EXPECT_EQ(ballLog->Count("collision exit:Floor"), 1);
  EXPECT_EQ(floorLog->Count("collision exit:Ball"), 1);
}

TEST_F(Rigidbody2DTest, ASleepingBodyWakesWhenWhatHoldsItIsMovedOrGoes) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    SceneObject& shelf = Box("Shelf", {0, -0.5f}, {4, 1});
    SceneObject& crate = Box("Crate", {0, 0.5f}, {1, 1});
    Rigidbody2D& body = Body(crate);
    Frames(100);
    // An awake crate would fall without being woken, so the case means something only from here.
    ASSERT_TRUE(body.IsSleeping());
    if (destroy)
      world.Destroy(&shelf);
    else
      shelf.GetTransform().SetPosition({10, -0.5f, 0});
    Frames(25);
    // From 0.5 the crate drops about 1.25 in 25 steps, to roughly -0.75.
    EXPECT_LT(Position(crate).y, -0.5f) << "half a second of free fall";
    world.Destroy(&crate);
    // In the destroy case the shelf has gone already and its reference must not be used again.
    if (!destroy) world.Destroy(&shelf);
    Frames(1);
  }
}

TEST_F(Rigidbody2DTest, ASolidChildOverlappingItsMovingParentDoesNotPushIt) {
  SceneObject& cart = Box("Cart", {0, 0}, {2, 1});
  Body(cart).gravityScale = 0;
  SceneObject& bumper = world.CreateObject("Bumper", &cart);
  bumper.GetTransform().SetLocalPosition({0.8f, 0, 0});
  // The circle spans x from 0.3 to 1.3 and the cart ends at 1, so they overlap. The bumper has no
  // rigid body of its own and moves as part of the cart's; treated as a separate solid it would
  // push the cart and fill the journal.
  bumper.AddComponent<CircleCollider2D>()->radius = 0.5f;
  auto* log = cart.AddComponent<Journal2D>();
  Frames(20);
  EXPECT_NEAR(Position(cart).x, 0, 1e-5f);
  EXPECT_NEAR(Position(cart).y, 0, 1e-5f);
  EXPECT_TRUE(log->own.empty());
}

TEST_F(Rigidbody2DTest, EdgesHoldOnBothSidesAndFollowTheObjectsScale) {
  SceneObject& ground = world.CreateObject("Ground");
  ground.GetTransform().SetLocalScale({2, 1, 1});
  // Scaling doubles only x, so the ends lie at -4 and 4. The ball released at x = 3 lands on the
  // edge only if the scale is applied, since the unscaled one stops at 2.
  ground.AddComponent<EdgeCollider2D>()->points = {{-2, 0}, {0, -1}, {2, 0}};  // a valley, 8 wide once scaled
  SceneObject& below = Ball("Below", {0, -3}, 0.25f);
  Body(below).gravityScale = -1;  // falls up into the valley's underside
  SceneObject& above = Ball("Above", {3, 2}, 0.25f);
  // Slows the ball, so that it comes to rest at the bottom instead of rolling from side to side.
  Body(above).drag = 2;
  Frames(200);
  // The valley's lowest point is at -1, and the ball's centre stops one radius below it.
  EXPECT_NEAR(Position(below).y, -1.25f, 0.05f);
  EXPECT_NEAR(Position(above).x, 0, 0.3f) << "it rolled down to the bottom of the scaled valley";
  EXPECT_LT(Position(above).y, -0.5f);
}

TEST_F(Rigidbody2DTest, ShapesAndFieldsThatBox2DCannotTakeAreReportedAndLeftOut) {
  LogCapture log;
  SceneObject& flat = Box("Flat", {0, 0}, {1, 0});
  Body(flat);
  SceneObject& point = world.CreateObject("Point");
  point.AddComponent<EdgeCollider2D>()->points = {{1, 1}};
  SceneObject& weightless = Ball("Weightless", {5, 0}, 0.5f);
  Body(weightless).mass = 0;
  Frames(3);
  EXPECT_TRUE(log.Contains("Object 'Flat': BoxCollider2D field 'size'"));
  EXPECT_TRUE(log.Contains("Object 'Point': EdgeCollider2D field 'points' needs two or more distinct points"));
  EXPECT_TRUE(log.Contains("Object 'Weightless': Rigidbody2D field 'mass' must be above 0, not 0; using 1"));
  EXPECT_LT(Position(weightless).y, 0) << "it falls as 1 kg";
  // Point is counted too although it has no Rigidbody2D: a collider alone also gives its object a
  // body.
  EXPECT_EQ(physics.Bodies().BodyCount(), 3) << "the objects keep their bodies, without the shapes";

  // A shape changed in place is rebuilt at the next step.
  flat.GetComponent<BoxCollider2D>()->size = {1, 1};
  Frames(1);
  // The frame before this one takes in the new size; clearing the log after it means that the next
  // frame has to be free of errors by itself.
  log.Clear();
  Frames(1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(Physics2DClasses, ContentCanSetEveryFieldByName) {
  RegisterPhysics2DClasses();
  RegisterPhysics2DClasses();  // twice is harmless
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"BoxCollider2D", {"size", "isTrigger", "offset", "friction", "bounciness"}},
      {"CircleCollider2D", {"radius", "isTrigger", "offset"}},
      {"EdgeCollider2D", {"points", "isTrigger", "offset"}},
      {"Rigidbody2D",
       {"bodyType", "mass", "gravityScale", "drag", "angularDrag", "freezeRotation", "velocity", "angularVelocity"}},
  };
  for (const auto& [className, fields] : expected) {
    const ClassInfo* info = ClassRegistry::Global().Find(className);
    ASSERT_NE(info, nullptr) << className;
    // Without a create function a class could be described but not built by name.
    ASSERT_TRUE(info->create) << className;
    for (const std::string& field : fields) EXPECT_NE(info->FindField(field), nullptr) << className << "." << field;
  }
  const ClassInfo* body = ClassRegistry::Global().Find("Rigidbody2D");
  const std::vector<const FieldInfo*> shown = body->AllFields();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const FieldInfo* f) { return f->name == "isSleeping"; }));
  for (const char* method : {"AddForce", "AddImpulse", "MovePosition", "MoveRotation", "SetBodyType", "WakeUp"})
    EXPECT_TRUE(body->HasMethod(method)) << method;
  // Only size belongs to the box itself; isTrigger, offset and the others are found through its
  // base. A second registration that added fields again would make this 2.
  EXPECT_EQ(ClassRegistry::Global().Find("BoxCollider2D")->fields.size(), 1u) << "described once";
}

TEST(Physics2DSystemTest, TakesInTheBodiesTheWorldAlreadyHasAndIsFoundThroughIt) {
  World world;
  SceneObject& floor = world.CreateObject("Floor");
  floor.AddComponent<BoxCollider2D>()->size = {10, 1};
  SceneObject& ball = world.CreateObject("Ball");
  ball.GetTransform().SetPosition({0, 3, 0});
  ball.AddComponent<CircleCollider2D>();
  ball.AddComponent<Rigidbody2D>();
  SceneObject& idle = world.CreateObject("Idle");
  // Disabled before the system exists, so the system must check this when it takes in the world's
  // colliders.
  idle.AddComponent<BoxCollider2D>()->SetEnabled(false);
  {
    Physics2DSystem physics(world);
    world.AddSystem(&physics);
    EXPECT_EQ(Physics2DSystem::Of(world), &physics);
    // No frame has run yet: the floor and the ball are taken in as soon as the system joins.
    EXPECT_EQ(physics.Bodies().BodyCount(), 2) << "the disabled collider stays out";
    for (int frame = 0; frame < 100; ++frame) world.Frame(0.02);
    // The floor's top is at 0.5 and the ball's radius adds another 0.5.
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.02f) << "it fell onto the floor";
    // The world outlives this block, so it must let go of the system before the system is
    // destroyed.
    world.RemoveSystem(&physics);
  }
  EXPECT_EQ(Physics2DSystem::Of(world), nullptr);
  ball.GetComponent<Rigidbody2D>()->SetEnabled(false);  // no system: nothing to tell, and no crash
  EXPECT_FALSE(ball.GetComponent<Rigidbody2D>()->IsSleeping());
}
