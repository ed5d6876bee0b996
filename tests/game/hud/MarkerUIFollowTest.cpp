/*
 * Checks that a marker rectangle is laid over its target's screen point, hidden when the target is
 * behind the camera and left alone without a target. The comparison is made in screen pixels,
 * against the camera's own projection.
 */
#include <gtest/gtest.h>

#include "game/hud/MarkerUIFollow.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

class MarkerUIFollowTest : public MarkerFixture {
 protected:
  MarkerUIFollowTest() {
    // A canvas scaled down from its reference, so that screen and canvas pixels differ.
    canvas->referenceResolution = {3840, 2160};
    follow = world.CreateObject("Follow").AddComponent<MarkerUIFollow>();
    marker = Widget("Marker");
    // Both anchors sit at the canvas's top-left corner, so anchoredPosition is an offset from
    // there, with negative y going down.
    marker->anchorMin = marker->anchorMax = {0, 1};
    follow->markerUI = marker;
    Frames(1);
  }

  MarkerUIFollow* follow = nullptr;
  engine::UiRect* marker = nullptr;
};

TEST_F(MarkerUIFollowTest, SitsOnTheTargetsScreenPointWhileInFront) {
  const engine::Vector3 position{2, -1, 10};
  follow->target = &Target(position);
  Frames(1);
  EXPECT_TRUE(marker->Object().ActiveSelf());
  const engine::Vector3 expected = camera->WorldToScreenPoint(position);
  const engine::Vector2 centre = ScreenCentre(*marker);
  EXPECT_NEAR(centre.x, expected.x, 0.01f);
  EXPECT_NEAR(centre.y, expected.y, 0.01f);
}

TEST_F(MarkerUIFollowTest, ATargetBehindTheCameraHidesTheMarker) {
  follow->target = &Target({0, 0, 10});
  Frames(1);
  ASSERT_TRUE(marker->Object().ActiveSelf());
  follow->target->GetTransform().SetPosition({0, 0, -10});
  Frames(1);
  EXPECT_FALSE(marker->Object().ActiveSelf());
}

TEST_F(MarkerUIFollowTest, WithoutTargetTheMarkerIsNeitherMovedNorShownOrHidden) {
  // A hidden marker at an odd offset would betray either a move or a change of visibility.
  marker->anchoredPosition = {12, -34};
  marker->Object().SetActive(false);
  Frames(2);
  EXPECT_FALSE(marker->Object().ActiveSelf());
  EXPECT_EQ(marker->anchoredPosition, (engine::Vector2{12, -34}));
}

}  // namespace
