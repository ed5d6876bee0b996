/*
 * Exercises the Animator's state machine on a scene with a single object. A test loads a
 * controller from JSON, sets parameters or jumps to a state with Play, and steps the world so that
 * transitions are evaluated; it then checks the current state, the trigger flags, the pose or the
 * captured log. Setting a parameter does not change the state by itself: a frame has to follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Anim.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// The DoorOpen clip lasts 1 s, which is 60 of these frames.
constexpr double FRAME = 1.0 / 60.0;

// A cabinet that opens on a trigger, and a walker driven by a boolean.
constexpr const char* CONTROLLER = R"({
  "parameters": [ { "name": "Open", "type": "Trigger" }, { "name": "isWalking", "type": "Bool" },
                  { "name": "Speed", "type": "Float", "default": 0.5 } ],
  "clips": [ { "name": "DoorOpen", "channels": [ { "property": "rotation",
               "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 90, 0] } ] } ] } ],
  "states": [
    { "name": "Closed", "transitions": [ { "to": "Opening", "conditions": [ { "parameter": "Open" } ] } ] },
    { "name": "Opening", "clip": "DoorOpen", "transitions": [ { "to": "Opened", "exitTime": 1 } ] },
    { "name": "Opened" },
    { "name": "Walk" } ],
  "anyState": [ { "to": "Walk", "conditions": [ { "parameter": "isWalking", "mode": "If" },
                                                { "parameter": "Speed", "mode": "Greater", "threshold": 0.1 } ] } ],
  "defaultState": "Closed" })";

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() : library(std::string(RILO_SOURCE_DIR) + "/content") { RegisterAnimClasses(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  // The controller text is pasted in as the field's value, so it has to be a complete JSON object.
  bool Load(const std::string& controller) {
    return library.LoadSceneText(world,
                                 R"({ "objects": [ { "name": "Cabinet", "components": [ { "class": "Animator",
                                    "fields": { "controller": )" +
                                     controller + "} } ] } ] }",
                                 "test.json");
  }
  Animator& Cabinet() { return *world.Find("Cabinet")->GetComponent<Animator>(); }

  World world;
  AnimSystem anim{world};
  ContentLibrary library;
};

}  // namespace

TEST_F(AnimatorTest, TriggerIsTakenOnceByItsTransition) {
  ASSERT_TRUE(Load(CONTROLLER));
  Animator& animator = Cabinet();
  // The default state is current right after loading, before any frame has run.
  EXPECT_EQ(animator.CurrentState(), "Closed");
  Frames(5);
  EXPECT_EQ(animator.CurrentState(), "Closed");

  animator.SetTrigger("Open");
  EXPECT_TRUE(animator.GetTrigger("Open"));
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Opening");
  EXPECT_FALSE(animator.GetTrigger("Open"));  // consumed
  Frames(30);
  // Half of the 1 s clip has played, so the turn is half of 90 degrees.
  EXPECT_NEAR(animator.GetTransform().LocalEulerAngles().y, 45, 1e-2);
  Frames(30);
  EXPECT_EQ(animator.CurrentState(), "Opened");
  // Opened has no clip of its own; the pose stays where DoorOpen left it.
  EXPECT_NEAR(animator.GetTransform().LocalEulerAngles().y, 90, 1e-2);

  // A trigger no transition waits for stays set until one does, or it is reset.
  animator.SetTrigger("Open");
  Frames(10);
  EXPECT_TRUE(animator.GetTrigger("Open"));
  // Opened has no way out, so Play jumps to Closed, whose transition takes the trigger that is
  // still waiting on the next frame.
  animator.Play("Closed");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Opening");
  animator.SetTrigger("Open");
  animator.ResetTrigger("Open");
  animator.Play("Closed");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Closed");
}

TEST_F(AnimatorTest, ConditionsReadBooleansAndFloats) {
  ASSERT_TRUE(Load(CONTROLLER));
  Animator& animator = Cabinet();
  animator.SetBool("isWalking", true);
  Frames(1);
  // The any-state transition needs both conditions: the boolean is set, and 0.5 is greater than
  // the threshold 0.1.
  EXPECT_EQ(animator.CurrentState(), "Walk");  // Speed starts at its default, 0.5
  animator.Play("Closed");
  // isWalking stays true, but a Speed of 0 is not above 0.1. One condition alone must not lead
  // back to Walk.
  animator.SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "Closed");
  EXPECT_TRUE(animator.GetBool("isWalking"));
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnce) {
  ASSERT_TRUE(Load(CONTROLLER));
  Animator& animator = Cabinet();
  LogCapture log;
  // "Walk" is the name of a state here, not of a parameter; three tries must give a single
  // message.
  for (int i = 0; i < 3; ++i) animator.SetBool("Walk", true);
  animator.SetBool("Speed", true);
  EXPECT_FALSE(animator.Play("Flying"));
  EXPECT_EQ(log.Count("no parameter 'Walk'"), 1);
  EXPECT_TRUE(log.Contains("'Speed' is a Float, not a Bool"));
  EXPECT_TRUE(log.Contains("no state 'Flying'"));
  // A refused Play leaves the current state as it was.
  EXPECT_EQ(animator.CurrentState(), "Closed");
}

TEST_F(AnimatorTest, BrokenControllersAreRefusedWithTheirReason) {
  struct Case {
    const char* controller;
    const char* reason;
  };
  // Each controller breaks one rule. In the second it is only the mode that fails: a trigger
  // condition without a mode is valid, as in CONTROLLER above. The third would have nothing to
  // decide when its transition is taken.
  const Case cases[] = {
      {R"({ "states": [ { "name": "A", "transitions": [ { "to": "B", "exitTime": 1 } ] } ] })", "no state 'B'"},
      {R"({ "parameters": [ { "name": "Open", "type": "Trigger" } ],
            "states": [ { "name": "A", "transitions": [ { "to": "A",
              "conditions": [ { "parameter": "Open", "mode": "IfNot" } ] } ] } ] })",
       "mode IfNot does not fit parameter 'Open'"},
      {R"({ "states": [ { "name": "A", "transitions": [ { "to": "A" } ] } ] })", "needs conditions or an exit time"},
      {R"({ "states": [ { "name": "A", "clip": "Missing" } ] })", "no clip 'Missing'"},
      {R"({ "states": [] })", "needs at least one state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    LogCapture log;
    EXPECT_FALSE(Load(c.controller));
    EXPECT_TRUE(log.Contains(c.reason));
  }
}
