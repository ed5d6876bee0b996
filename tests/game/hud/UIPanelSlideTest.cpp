/*
 * Builds a banner that spans the top edge, gives it a slide component, and steps simulated time to
 * check its height at chosen moments. Build has to run before Y is read or slide is used, because
 * it creates both objects and runs the frame after which the positions are compared. The last test
 * skips Build on purpose, so that the component has no panel.
 */
#include <gtest/gtest.h>

#include "game/hud/UIPanelSlide.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

class UIPanelSlideTest : public MarkerFixture {
 protected:
  void Build(bool showOnStart) {
    banner = Widget("Banner");
    banner->anchorMin = {0, 1};
    banner->anchorMax = {1, 1};
    banner->sizeDelta = {0, 100};
    slide = banner->Object().AddComponent<UIPanelSlide>();
    // Both fields are set before the frame below runs, so that frame already sees the panel and
    // the start flag.
    slide->panel = banner;
    slide->isShowOnStart = showOnStart;
    Frames(1);
  }
  float Y() const { return banner->anchoredPosition.y; }

  engine::UiRect* banner = nullptr;
  UIPanelSlide* slide = nullptr;
};

TEST_F(UIPanelSlideTest, ABannerHundredPixelsHighSlidesInHoldsAndSlidesOut) {
  Build(true);
  EXPECT_EQ(slide->hiddenPos, (engine::Vector2{0, 200}));
  // The travel is 300 units, from 200 down to -100, so halfway is 50, the bound used below.
  EXPECT_EQ(slide->visiblePos, (engine::Vector2{0, -100}));
  EXPECT_TRUE(banner->Object().ActiveSelf());
  EXPECT_GT(Y(), -100);
  Seconds(0.25);
  EXPECT_LT(Y(), 50);  // cubic ease-out: well past halfway at half the time
  EXPECT_GT(Y(), -100);
  Seconds(0.3);  // 0.55 s
  EXPECT_FLOAT_EQ(Y(), -100);
  Seconds(1.9);  // 2.45 s: still held
  EXPECT_FLOAT_EQ(Y(), -100);
  Seconds(0.3);  // 2.75 s: cubic ease-in, still near the top of the screen
  EXPECT_GT(Y(), -100);
  EXPECT_LT(Y(), 50);
  Seconds(0.3);  // 3.05 s
  EXPECT_FLOAT_EQ(Y(), 200);
  EXPECT_TRUE(banner->Object().ActiveSelf());  // shown, out of view
}

TEST_F(UIPanelSlideTest, HiddenAtStartAndShowPanelSlidesInToStay) {
  Build(false);
  EXPECT_FALSE(banner->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Y(), 200);
  slide->ShowPanel();
  EXPECT_TRUE(banner->Object().ActiveSelf());
  Seconds(5);
  EXPECT_FLOAT_EQ(Y(), -100);
}

TEST_F(UIPanelSlideTest, WithoutPanelNothingHappens) {
  slide = world.CreateObject("Slide").AddComponent<UIPanelSlide>();
  Frames(1);
  slide->ShowAndHidePanel();
  slide->ShowPanel();
  Frames(1);
  EXPECT_EQ(slide->visiblePos, (engine::Vector2{}));
}

}  // namespace
