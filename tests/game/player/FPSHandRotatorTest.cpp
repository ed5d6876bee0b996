/*
 * Checks which tool the player's hands show, which interactions make it swing and how a switch can
 * be delayed. The fixture hangs three hidden tools under one hands object, each with a short clip
 * of its own, and the tests drive them through FPSHandRotator. Results are read from the current
 * hand type, the tools' own active flags and their animations. Only the delayed switch needs the
 * world to run frames, since it is a routine that waits for game time; the other effects are
 * checked straight after the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Core.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/PlayerClasses.h"

using engine::SceneObject;

namespace {

class FPSHandRotatorTest : public testing::Test {
 protected:
  FPSHandRotatorTest() {
    RegisterPlayerClasses();  // so that its methods can be called by name
    // Creation is batched because the tools are assigned after the component is added, and its
    // start should find them in place.
    world.BeginCreationBatch();
    hands = handsObject.AddComponent<FPSHandRotator>();
    hands->Hands_Parent = &handsObject;
    hands->Wrench = &Tool("Wrench");
    hands->Hammer = &Tool("Hammer");
    hands->Broom = &Tool("Broom");
    world.EndCreationBatch();
  }

  SceneObject& Tool(const char* name) {
    SceneObject& tool = world.CreateObject(name, &handsObject);
    // Hidden from the outset, so a tool that shows was brought out by a switch.
    tool.SetActive(false);
    engine::AnimationClip swing;
    swing.name = std::string(name) + "Swing";
    swing.length = 0.5;
    tool.AddComponent<engine::Animation>()->clips.push_back(swing);
    return tool;
  }
  // Which tools show, in the order wrench, hammer, broom.
  std::vector<bool> Shown() const {
    // Reads each tool's own flag, which does not depend on whether the hands object above it is
    // active.
    return {hands->Wrench->ActiveSelf(), hands->Hammer->ActiveSelf(), hands->Broom->ActiveSelf()};
  }
  engine::Animation& AnimationOf(const engine::Ref<SceneObject>& tool) {
    return *tool->GetComponent<engine::Animation>();
  }

  // Must stay declared before handsObject, whose initializer already creates an object in it;
  // members are initialized in order of declaration.
  engine::World world;
  SceneObject& handsObject = world.CreateObject("Hands");
  FPSHandRotator* hands = nullptr;
};

}  // namespace

TEST_F(FPSHandRotatorTest, EachToolShowsAloneAndFreeHandsShowNone) {
  struct Case {
    Hand_Type from, to;
    std::vector<bool> shown;
  };
  const std::vector<Case> cases = {
      {Hand_Type::Free, Hand_Type::Repair, {true, false, false}},
      {Hand_Type::Repair, Hand_Type::Build, {false, true, false}},
      {Hand_Type::Build, Hand_Type::Free, {false, false, false}},
      {Hand_Type::Free, Hand_Type::Clean, {false, false, true}},
      {Hand_Type::Clean, Hand_Type::Any, {false, false, false}},
  };
  for (const Case& c : cases) {
    // From the second row on, `from` is where the row before ended. Setting it anyway keeps a row
    // valid if the table is reordered.
    hands->Switch_Hand(c.from);
    hands->Switch_Hand(c.to);
    EXPECT_EQ(hands->Current_HandType, c.to);
    EXPECT_EQ(Shown(), c.shown) << "to " << static_cast<int>(c.to);
  }
}

TEST_F(FPSHandRotatorTest, SwitchingToTheToolInHandChangesNothing) {
  hands->Switch_Hand(Hand_Type::Build);
  hands->Hammer->SetActive(false);  // whatever hid it, a repeated switch leaves it
  hands->Switch_Hand(Hand_Type::Build);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(FPSHandRotatorTest, OnlyTheInteractionsThatSuitTheToolAnimateIt) {
  struct Case {
    Hand_Type hand;
    InteractionType interaction;
    bool animates;
  };
  // InteractionType::None swings the wrench and the hammer but not the broom, and empty hands have
  // nothing to swing.
  const std::vector<Case> cases = {
      {Hand_Type::Repair, InteractionType::Repair, true}, {Hand_Type::Repair, InteractionType::None, true},
      {Hand_Type::Repair, InteractionType::Clean, false}, {Hand_Type::Build, InteractionType::Build, true},
      {Hand_Type::Build, InteractionType::None, true},    {Hand_Type::Build, InteractionType::Repair, false},
      {Hand_Type::Clean, InteractionType::Clean, true},   {Hand_Type::Clean, InteractionType::None, false},
      {Hand_Type::Free, InteractionType::Grab, false},    {Hand_Type::Any, InteractionType::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hand " << static_cast<int>(c.hand) << ", interaction "
                                    << static_cast<int>(c.interaction));
    hands->Switch_Hand(c.hand);
    // No frame runs between the rows, so a swing started by an earlier one would still be playing
    // and be counted here.
    for (auto* tool : {&hands->Wrench, &hands->Hammer, &hands->Broom}) AnimationOf(*tool).Stop();
    hands->AnimateHand(c.interaction);
    int playing = 0;
    // Counting over the three tools also catches a second one swinging along.
    for (auto* tool : {&hands->Wrench, &hands->Hammer, &hands->Broom}) playing += AnimationOf(*tool).IsPlaying();
    EXPECT_EQ(playing, c.animates ? 1 : 0);
  }
}

TEST_F(FPSHandRotatorTest, HidingTheHandsFreesThemAndShowingBringsBackOnlyTheHands) {
  hands->Switch_Hand(Hand_Type::Clean);
  hands->Hide_HandParent();
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);
  EXPECT_FALSE(handsObject.ActiveSelf());
  hands->Show_HandParent();
  EXPECT_TRUE(handsObject.ActiveSelf());
  // The flags are the tools' own, so this shows that the broom was put away and not merely hidden
  // along with its parent.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(FPSHandRotatorTest, SwitchInTimeWaitsGameSeconds) {
  SceneObject& placer = world.CreateObject("Placer");
  auto* owner = placer.AddComponent<engine::Animation>();  // any component can own the routine
  hands->Switch_Hand(Hand_Type::Build);
  owner->StartRoutine(hands->Switch_Hand_InTime(Hand_Type::Free, 1.5f));
  // 80 frames are about 1.33 s, short of the 1.5 s wait; the next 20 bring it to about 1.67 s.
  for (int i = 0; i < 80; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Build);
  for (int i = 0; i < 20; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);

  // By name, as a script calls it: the routine then runs on the hands themselves.
  std::string error;
  // The hand type is passed by its name and the delay as a plain number. After 25 frames, about
  // 0.42 s, the switch is still due; 10 more pass the half second.
  ASSERT_TRUE(engine::InvokeMethod(*hands, "Switch_Hand_InTime", {engine::Value("Repair"), engine::Value(0.5)}, error))
      << error;
  for (int i = 0; i < 25; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Repair);
}
