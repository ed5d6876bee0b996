/*
 * Checks which trigger events listeners hear, how often and in what order. A journal component on
 * either side of a pair writes down each event it receives; tests run frames, since events arrive
 * while the world advances, and then count or compare the entries. The cases cover falling,
 * carried and thrown bodies, a walking controller, pairs ended by disabling or destroying a side,
 * and static colliders that should stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/TriggerListener.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// Writes "enter:Other", "stay:Other", "exit:Other" into a journal shared by the test.
class TriggerJournal : public Component, public TriggerListener {
 public:
  // Optional; when set, the vector must outlive this component, because events can arrive until
  // the component is gone.
  std::vector<std::string>* journal = nullptr;
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(own.begin(), own.end(), entry)); }
  std::vector<std::string> own;

 private:
  void Note(const char* what, Collider& other) {
    // Recorded in own first, because the shared line is built from that entry, for example "Zone
    // enter:Visitor".
    own.push_back(std::string(what) + ":" + other.Name());
    if (journal) journal->push_back(Name() + " " + own.back());
  }
};

}  // namespace

using PhysicsTrigger = PhysicsFixture;

TEST_F(PhysicsTrigger, AFallingBodyEntersStaysAndLeavesOnceAndBothSidesHear) {
  // A ball falls through a thin trigger slab: in at once, out some steps later.
  SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 0.5f, 4}, 0, true);
  SceneObject& ball = world.CreateObject("Ball");
  // The ball's underside starts at 0.35 and the slab's top is at 0.25, so the pair begins apart
  // and the enter comes from movement.
  ball.GetTransform().SetPosition({0, 0.6f, 0});
  ball.AddComponent<SphereCollider>()->radius = 0.25f;
  Falling(ball);
  auto* zoneLog = zone.AddComponent<TriggerJournal>();
  auto* ballLog = ball.AddComponent<TriggerJournal>();
  Frames(60);
  ASSERT_LT(ball.GetTransform().Position().y, -1.0f) << "it fell through: a trigger does not hold it";
  for (TriggerJournal* log : {zoneLog, ballLog}) {
    const std::string other = log == zoneLog ? "Ball" : "Zone";
    EXPECT_EQ(log->Count("enter:" + other), 1);
    EXPECT_EQ(log->Count("exit:" + other), 1);
    ASSERT_FALSE(log->own.empty());
    EXPECT_EQ(log->own.front(), "enter:" + other);
    EXPECT_EQ(log->own.back(), "exit:" + other);
    EXPECT_GE(log->Count("stay:" + other), 1);
    // One enter, one exit and the stays must account for all entries, so no event about anything
    // else slipped in.
    EXPECT_EQ(log->Count("stay:" + other) + 2, static_cast<int>(log->own.size()));
  }
}

TEST_F(PhysicsTrigger, DisablingOrDestroyingEitherSideEndsThePairOnce) {
  enum class End { DisableCollider, DeactivateVisitor, DestroyVisitor, DestroyZone };
  for (End end : {End::DisableCollider, End::DeactivateVisitor, End::DestroyVisitor, End::DestroyZone}) {
    SCOPED_TRACE(static_cast<int>(end));
    std::vector<std::string> journal;
    SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    SceneObject& visitor = Box("Visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    // Weightless, so the visitor stays inside the zone until the case itself ends the pair.
    Falling(visitor).useGravity = false;
    zone.AddComponent<TriggerJournal>()->journal = &journal;
    visitor.AddComponent<TriggerJournal>()->journal = &journal;
    Frames(3);
    // The pair must exist before it can be ended. The journal is then cleared, so what follows
    // belongs to the ending alone.
    ASSERT_EQ(std::count(journal.begin(), journal.end(), "Zone enter:Visitor"), 1);
    journal.clear();
    switch (end) {
      case End::DisableCollider:
        visitor.GetComponent<Collider>()->SetEnabled(false);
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
    // Both sides are expected to hear the exit, even the one being destroyed, so it has to be
    // delivered while that listener still exists.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Zone exit:Visitor"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Visitor exit:Zone"), 1);
    // A destruction takes effect at the end of the frame: that frame's step still reports a stay.
    const auto exit = std::find_if(journal.begin(), journal.end(),
                                   [](const std::string& line) { return line.find("exit") != std::string::npos; });
    // Counted from the first exit to the end of the journal: exactly two entries means the two
    // exits stand last.
    EXPECT_EQ(journal.end() - exit, 2) << "nothing after the exits";
    // The listeners point to this iteration's journal, so they must be gone, after one more frame,
    // before it leaves scope. This also clears the scene for the next case.
    for (SceneObject* object : world.AllObjects()) world.Destroy(object);
    Frames(1);
  }
}

TEST_F(PhysicsTrigger, OneBodyOfTwoCollidersCountsEachColliderOnce) {
  SceneObject& zone = Box("Zone", {0, 0, 0}, {4, 4, 4}, 0, true);
  auto* log = zone.AddComponent<TriggerJournal>();
  SceneObject& body = world.CreateObject("Body");
  body.AddComponent<BoxCollider>()->center = {-0.5f, 0, 0};
  body.AddComponent<SphereCollider>()->center = {0.5f, 0, 0};
  Falling(body).useGravity = false;
  Frames(5);
  EXPECT_EQ(log->Count("enter:Body"), 2) << "one enter per collider of the body";
  // Two enters plus an even number of stays, with no exit. The halving catches an odd count: 7
  // stays would give 9 entries against 2 + 6 = 8.
  EXPECT_EQ(log->own.size(), 2u + 2u * static_cast<std::size_t>(log->Count("stay:Body") / 2));
}

TEST_F(PhysicsTrigger, ACharacterControllerWalkingThroughATriggerIsReported) {
  Floor();
  SceneObject& zone = Box("Zone", {0, 1, 3}, {2, 2, 1}, 0, true);
  auto* log = zone.AddComponent<TriggerJournal>();
  SceneObject& player = world.CreateObject("Player");
  auto* controller = player.AddComponent<CharacterController>();
  auto* playerLog = player.AddComponent<TriggerJournal>();
  for (int frame = 0; frame < 120; ++frame) {
    // The way is 12 units, while the zone fills only z from 2.5 to 3.5, so the player walks in and
    // out well before the end.
    controller->Move({0, -0.05f, 0.1f});
    world.Frame(physics_test::FRAME);
  }
  EXPECT_GT(player.GetTransform().Position().z, 8.0f) << "a trigger does not stop it";
  EXPECT_EQ(log->Count("enter:Player"), 1);
  EXPECT_EQ(log->Count("exit:Player"), 1);
  EXPECT_EQ(playerLog->Count("enter:Zone"), 1);
  EXPECT_EQ(playerLog->Count("exit:Zone"), 1);
}

TEST_F(PhysicsTrigger, StaticCollidersMeetingATriggerAreNotReported) {
  // None of the three boxes has a body, so both a trigger with a solid and a trigger with a
  // trigger are covered.
  SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  Box("OtherZone", {0.5f, 0, 0}, {1, 1, 1}, 0, true);
  auto* log = zone.AddComponent<TriggerJournal>();
  Frames(3);
  EXPECT_TRUE(log->own.empty());
}

TEST_F(PhysicsTrigger, AListenerThatDisablesTheOtherSideGetsNoStayAfterItsExit) {
  // The zone switches the visitor's collider off on enter: exit follows, and nothing else.
  class Switcher : public Component, public TriggerListener {
   public:
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override {
      heard.push_back("enter");
      // Changes the pair from inside its own callback, so the remaining frames must deal with a
      // collider that went off midway through the reporting.
      other.SetEnabled(false);
    }
    void OnTriggerStay(Collider&) override { heard.push_back("stay"); }
    void OnTriggerExit(Collider&) override { heard.push_back("exit"); }
  };
  SceneObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
  auto* switcher = zone.AddComponent<Switcher>();
  SceneObject& visitor = Box("Visitor", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Falling(visitor).useGravity = false;
  Frames(4);
  EXPECT_EQ(switcher->heard, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(PhysicsTrigger, ACarriedKinematicBoxAndAThrownDynamicOneBothEnterABinAndLeaveIt) {
  // AddImpulse is called by name further down, which needs the class descriptions.
  RegisterPhysicsClasses();
  Floor();
  SceneObject& bin = Box("Bin", {0, 0.5f, 2.4f}, {1.5f, 1, 1.5f}, 0, true);
  auto* log = bin.AddComponent<TriggerJournal>();
  // The box rides on a camera at eye height, kinematic, as a carried box does.
  SceneObject& eye = world.CreateObject("Eye");
  eye.GetTransform().SetPosition({0, 1.2f, -3});
  SceneObject& box = Box("Box", {0, 0, 0}, {0.3f, 0.3f, 0.3f});
  box.GetTransform().SetParent(&eye.GetTransform(), false);
  box.GetTransform().SetLocalPosition({0, -0.3f, 0.4f});
  Rigidbody& body = Falling(box);
  body.isKinematic = true;
  body.useGravity = false;

  struct Walk {
    float z;
    int enters, exits;
  };
  // The box sits 0.4 ahead of the eye at y = 0.9, so its z goes from -2.6 to 2.4, 2.6 and 5.4,
  // while the bin spans 1.65 to 3.15. The counts are totals so far: the small move inside the bin
  // must not add an enter.
  for (const Walk step : {Walk{-3, 0, 0}, Walk{2, 1, 0}, Walk{2.2f, 1, 0}, Walk{5, 1, 1}}) {
    SCOPED_TRACE(step.z);
    eye.GetTransform().SetPosition({0, 1.2f, step.z});
    Frames(3);
    EXPECT_EQ(log->Count("enter:Box"), step.enters);
    EXPECT_EQ(log->Count("exit:Box"), step.exits);
  }

  // Thrown from in front of the bin: dynamic again, let go, pushed forward and up.
  eye.GetTransform().SetPosition({0, 1.2f, -0.4f});
  // Lets the carried box reach its starting place, z = 0 and y = 0.9, before it is let go; the
  // journal is cleared afterwards so that the throw is counted alone.
  Frames(1);
  log->own.clear();
  body.isKinematic = false;
  body.useGravity = true;
  box.GetTransform().SetParent(nullptr);
  std::string error;
  ASSERT_TRUE(InvokeMethod(body, "AddImpulse", {Value(ValueList{0, 3, 3})}, error)) << error;
  Frames(2);
  // Two frames of gravity take a little off the upward speed, hence the lower limit for y.
  EXPECT_GT(body.velocity.z, 2.5f);
  EXPECT_GT(body.velocity.y, 2.0f);
  Frames(90);
  EXPECT_EQ(log->Count("enter:Box"), 1) << "it landed in the bin";
  // The tolerance is half the bin's width, so the box's centre must lie within the bin.
  EXPECT_NEAR(box.GetTransform().Position().z, 2.4f, 0.75f);
  // Moved directly, without a push, a dynamic body must still end its pair with the bin.
  box.GetTransform().SetPosition({5, 0.5f, 5});
  Frames(2);
  EXPECT_EQ(log->Count("exit:Box"), 1);
}
