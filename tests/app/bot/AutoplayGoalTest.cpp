// The goals --autoplay-until takes: a scene, a task or a night, each told back as the
// bot's log line names it; anything else is refused with what it should look like.
#include <gtest/gtest.h>

#include "app/bot/AutoplayGoal.h"

TEST(AutoplayGoal, ASceneATaskAndANightAreReadAndToldBack) {
  struct Case {
    const char* text;
    AutoplayGoal::Kind kind;
    const char* told;
  };
  for (const Case& c :
       {Case{"scene:PlayerRoom", AutoplayGoal::Kind::Scene, "scene PlayerRoom"},
        Case{"task:42", AutoplayGoal::Kind::Task, "task 42"}, Case{"night:3", AutoplayGoal::Kind::Night, "night 3"}}) {
    std::string error;
    const std::optional<AutoplayGoal> goal = ParseAutoplayGoal(c.text, error);
    ASSERT_TRUE(goal) << c.text << ": " << error;
    EXPECT_EQ(goal->kind, c.kind) << c.text;
    EXPECT_EQ(goal->Describe(), c.told);
  }
}

TEST(AutoplayGoal, WhatDoesNotFitIsRefusedWithTheForms) {
  for (const char* text : {"night", "night:0", "night:-1", "night:2x", "task:", "scene:", "day:1"}) {
    std::string error;
    EXPECT_FALSE(ParseAutoplayGoal(text, error)) << text;
    EXPECT_NE(error.find("night:N"), std::string::npos) << text;
  }
}
