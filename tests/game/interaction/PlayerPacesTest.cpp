// What runs by itself on the player: stamina coming back, hunger and thirst
// going down, and work steps repeated by the held touch button.
#include "tests/game/interaction/InteractionFixture.h"

TEST_F(InteractionFixture, StaminaComesBackTwentyTimesASecond) {
  BuildPlay();
  hero->Stamina = 500;
  Seconds(1.0);
  EXPECT_NEAR(hero->Stamina, 520, 1);
}

TEST_F(InteractionFixture, HungerAndThirstGoDownEveryThirtySecondsWhereTheSceneSwitchesThemOn) {
  BuildPlay(ControllerType::PC, true);  // 1.1 s have passed
  Seconds(28);
  EXPECT_FLOAT_EQ(hero->Fullness, 100);
  Seconds(1.5);
  EXPECT_FLOAT_EQ(hero->Fullness, 100 - manager->HungerSpeed);
  EXPECT_FLOAT_EQ(hero->Hydration, 100 - manager->ThirstSpeed);
}

TEST_F(InteractionFixture, HungerAndThirstStayWhereTheSceneLeavesThemOff) {
  BuildPlay(ControllerType::PC, false);
  Seconds(31);
  EXPECT_FLOAT_EQ(hero->Fullness, 100);
  EXPECT_FLOAT_EQ(hero->Hydration, 100);
}

TEST_F(InteractionFixture, TheHeldTouchButtonRepeatsWorkStepsAtTheirPace) {
  BuildPlay(ControllerType::Mobile);
  WorkSpot("Dirt", 1.0f, InteractionType::Clean, Hand_Type::Clean, 4);
  hands->Switch_Hand(Hand_Type::Clean);
  Frames(2);
  hero->PointerDown();
  Seconds(0.55);
  EXPECT_TRUE(world.Find("Dirt")) << "two or three steps so far";
  Seconds(0.6);
  EXPECT_FALSE(world.Find("Dirt"));
  hero->PointerUp();
}
