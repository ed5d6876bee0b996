/*
 * Checks that UiTween moves an Image's colour, alpha and fill over time, and that a tween dies
 * with its image. Tweens advance with the world's frames through the AnimSystem, at 60 frames to
 * the second. Linear easing makes the halfway values simple to work out.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Ease.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class UiTweenTest : public testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }

  World world;
  // Declared after world, which it takes by reference, so it is also destroyed before it.
  AnimSystem anim{world};
  Image* image = world.CreateObject("Fader").AddComponent<Image>();
};

TEST_F(UiTweenTest, ImageTweensMoveColourAlphaAndFillFromWhereTheyStart) {
  image->color = {1, 1, 1, 1};
  image->SetFillAmount(1);
  UiTween::Fade(*image, 0, 1).SetEase(Ease::Linear);
  UiTween::FillAmount(*image, 0.5f, 1).SetEase(Ease::Linear);
  // Half of each one-second tween: alpha goes from 1 to 0.5, and fill from 1 towards 0.5 reaches
  // 0.75.
  Frames(30);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(image->FillAmount(), 0.75f, 1e-4);
  Frames(30);
  EXPECT_NEAR(image->color.a, 0, 1e-4);
  EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4);

  // The start is {1, 1, 1, 0}, so halfway red is 0.5, blue stays 1 and alpha has climbed back to
  // 0.5.
  UiTween::Color(*image, {0, 0, 1, 1}, 1).SetEase(Ease::Linear);  // from the faded colour
  Frames(30);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
  EXPECT_NEAR(image->color.b, 1, 1e-4);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
}

TEST_F(UiTweenTest, ADestroyedImageEndsItsTweenQuietly) {
  int completed = 0;
  UiTween::Fade(*image, 0, 1).OnComplete([&] { ++completed; });
  Frames(10);
  world.Destroy(&image->Object());
  // With the first 10 this makes 70 frames, past the tween's 60, so a surviving tween would have
  // completed by now.
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(anim.TweenCount(), 0);
}

}  // namespace
