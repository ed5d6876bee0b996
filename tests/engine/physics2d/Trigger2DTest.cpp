#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Physics2DFixture.h"

using namespace engine;
using physics2d_test::Journal2D;
using physics2d_test::Physics2DFixture;

namespace {

// Flies straight up by a fixed distance each fixed step until it meets something, as a thrown knife does.
class Flyer : public Component, public TriggerListener2D {
 public:
  float speed = 0.2f;
  bool move = true;
  void FixedUpdate() override {
    if (move) GetTransform().Translate({0, speed, 0});
  }
  void OnTriggerEnter2D(Collider2D&) override { move = false; }
};

// Destroys the other side's object when it is entered, as a game resetting its coin does.
class Destroyer : public Component, public TriggerListener2D {
 public:
  void OnTriggerEnter2D(Collider2D& other) override { GetWorld().Destroy(&other.Object()); }
};

}  // namespace

using Trigger2D = Physics2DFixture;

TEST_F(Trigger2D, AFallingBodyEntersStaysAndLeavesOnceAndBothSidesHear) {
  SceneObject& zone = Box("Zone", {0, 0}, {4, 0.5f}, true);
  SceneObject& ball = Ball("Ball", {0, 1}, 0.25f);
  Body(ball);
  auto* zoneLog = zone.AddComponent<Journal2D>();
  auto* ballLog = ball.AddComponent<Journal2D>();
  Frames(60);
  ASSERT_LT(Position(ball).y, -2.0f) << "a trigger does not hold it";
  for (Journal2D* log : {zoneLog, ballLog}) {
    const std::string other = log == zoneLog ? "Ball" : "Zone";
    EXPECT_EQ(log->Count("trigger enter:" + other), 1);
    EXPECT_EQ(log->Count("trigger exit:" + other), 1);
    ASSERT_GE(log->own.size(), 3u);
    EXPECT_EQ(log->own.front(), "trigger enter:" + other);
    EXPECT_EQ(log->own.back(), "trigger exit:" + other);
    EXPECT_EQ(log->Count("trigger stay:" + other) + 2, static_cast<int>(log->own.size())) << "and nothing else";
  }
}

TEST_F(Trigger2D, ATriggerOnAChildRidesWithItsFallingParentAndCountsAsCarried) {
  SceneObject& slot = Box("Slot", {0, 0}, {2, 0.5f}, true);
  auto* slotLog = slot.AddComponent<Journal2D>();
  SceneObject& coin = Box("Coin", {0, 3}, {0.5f, 0.5f});
  Body(coin);
  SceneObject& sensor = world.CreateObject("Sensor", &coin);
  auto* circle = sensor.AddComponent<CircleCollider2D>();
  circle->radius = 0.2f;
  circle->isTrigger = true;
  Frames(60);
  EXPECT_LT(Position(sensor).y, -1.0f);
  EXPECT_EQ(slotLog->Count("trigger enter:Sensor"), 1);
  EXPECT_EQ(slotLog->Count("trigger exit:Sensor"), 1);
  EXPECT_EQ(slotLog->Count("trigger enter:Coin"), 1);
}

TEST_F(Trigger2D, AKnifeMovedByCodeMeetsASegmentOfATurningWheelOnce) {
  // The segment's trigger rides on a child of the wheel, which code turns each frame.
  SceneObject& wheel = world.CreateObject("Wheel");
  wheel.GetTransform().SetPosition({0, 5, 0});
  SceneObject& segment = world.CreateObject("Segment", &wheel);
  segment.GetTransform().SetLocalPosition({0, -1.5f, 0});
  auto* shape = segment.AddComponent<BoxCollider2D>();
  shape->size = {1, 1};
  shape->isTrigger = true;
  SceneObject& knife = Box("Knife", {0, 1}, {0.1f, 0.8f});
  Body(knife, RigidbodyType2D::Kinematic);
  knife.AddComponent<Flyer>();
  auto* knifeLog = knife.AddComponent<Journal2D>();
  for (int frame = 0; frame < 15; ++frame) {
    wheel.GetTransform().Rotate({0, 0, 1});
    Frames(1);
  }
  EXPECT_EQ(knifeLog->Count("trigger enter:Segment"), 1);
  EXPECT_EQ(knifeLog->Count("trigger exit:Segment"), 0);
  EXPECT_FALSE(knife.GetComponent<Flyer>()->move);
  // The knife's tip reached the segment's lower side, turned a little by then: at
  // most one step of flight beyond it.
  EXPECT_NEAR(Position(knife).y + 0.4f, 3.0f, 0.25f);

  // Without a rigid body on either side, scenery does not report scenery.
  knifeLog->own.clear();
  knife.GetComponent<Rigidbody2D>()->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(knifeLog->own, std::vector<std::string>{"trigger exit:Segment"}) << "the pair ended when the body left";
}

TEST_F(Trigger2D, DisablingOrDestroyingEitherSideEndsThePairOnceAndTheGoingSideHearsNothing) {
  enum class End { DisableCollider, DeactivateVisitor, DestroyVisitor, DestroyZone };
  for (End end : {End::DisableCollider, End::DeactivateVisitor, End::DestroyVisitor, End::DestroyZone}) {
    SCOPED_TRACE(static_cast<int>(end));
    std::vector<std::string> journal;
    SceneObject& zone = Box("Zone", {0, 0}, {2, 2}, true);
    SceneObject& visitor = Box("Visitor", {0, 0}, {0.5f, 0.5f});
    const Ref<SceneObject> zoneRef(&zone), visitorRef(&visitor);
    Body(visitor).gravityScale = 0;
    zone.AddComponent<Journal2D>()->journal = &journal;
    visitor.AddComponent<Journal2D>()->journal = &journal;
    Frames(3);
    ASSERT_EQ(std::count(journal.begin(), journal.end(), "Zone trigger enter:Visitor"), 1);
    journal.clear();
    switch (end) {
      case End::DisableCollider:
        visitor.GetComponent<Collider2D>()->SetEnabled(false);
        break;
      case End::DeactivateVisitor:
        visitor.SetActive(false);
        break;
      case End::DestroyVisitor:
        world.Destroy(&visitor);
        break;
      case End::DestroyZone:
        world.Destroy(&zone);
        break;
    }
    Frames(3);
    std::vector<std::string> expected;
    switch (end) {
      case End::DisableCollider:
      case End::DeactivateVisitor:
        expected = {"Zone trigger exit:Visitor", "Visitor trigger exit:Zone"};
        break;
      case End::DestroyVisitor:
        expected = {"Zone trigger exit:Visitor"};
        break;
      case End::DestroyZone:
        expected = {"Visitor trigger exit:Zone"};
        break;
    }
    EXPECT_EQ(journal, expected);
    // Whichever is left goes before the next case.
    for (const Ref<SceneObject>& left : {zoneRef, visitorRef}) world.Destroy(left.Get());
    Frames(1);
  }
}

TEST_F(Trigger2D, AListenerThatDestroysWhatEntersLeavesNoCallToTheDestroyedSide) {
  // Two coins enter in the same step; the first call destroys the first coin, and the
  // rest of the step's reports must neither reach it nor crash.
  SceneObject& zone = Box("Zone", {0, 0}, {4, 1}, true);
  zone.AddComponent<Destroyer>();
  std::vector<std::string> journal;
  for (float x : {-1.0f, 1.0f}) {
    SceneObject& coin = Ball("Coin", {x, 0.9f}, 0.3f);
    Body(coin);
    coin.AddComponent<Journal2D>()->journal = &journal;
  }
  Frames(30);
  EXPECT_TRUE(journal.empty()) << "the coins went before they could hear: " << (journal.empty() ? "" : journal[0]);
  EXPECT_EQ(physics.Bodies().BodyCount(), 1) << "only the zone is left";
}
