/*
 * Steps a world to check that a button's held state changes at once, while its press and release
 * edges are seen in the following frame alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/player/VirtualButton.h"

TEST(VirtualButton, EdgesReadTrueOnlyInTheFrameAfterThePressOrRelease) {
  engine::World world;
  VirtualButton button("Jump");
  EXPECT_FALSE(button.GetButtonDown()) << "never pressed";
  EXPECT_FALSE(button.GetButtonUp());
  EXPECT_EQ(button.LastPressedFrame(), -1);

  world.Frame(1.0 / 60);
  button.Press();
  EXPECT_TRUE(button.GetButton());
  EXPECT_FALSE(button.GetButtonDown()) << "not in the frame of the press";
  world.Frame(1.0 / 60);
  EXPECT_TRUE(button.GetButtonDown());
  button.Press();  // held: the recorded frame stays
  world.Frame(1.0 / 60);
  // Had the second press renewed the recorded frame, this would read true again.
  EXPECT_FALSE(button.GetButtonDown());

  button.Release();
  EXPECT_FALSE(button.GetButton());
  world.Frame(1.0 / 60);
  EXPECT_TRUE(button.GetButtonUp());
  world.Frame(1.0 / 60);
  EXPECT_FALSE(button.GetButtonUp());
}
