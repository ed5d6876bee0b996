/*
 * Loads the marker templates from content and checks that their references are wired and their
 * components work together. The constructor places the templates in a world that already has the
 * fixture's camera at the origin, and runs one frame. The tests then find components by object
 * name, give them a target or a text, and look at the result.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/hud/FloatingArrow.h"
#include "game/hud/MarkerUIFollow.h"
#include "game/hud/OffScreenIndicator.h"
#include "game/hud/ScannerMonitor.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

// The markers' templates as a scene would place them, beside the fixture's camera.
class MarkerTemplatesTest : public MarkerFixture {
 protected:
  MarkerTemplatesTest() {
    // A fatal assertion returns from its function, which a constructor does not allow, so a failed
    // load is reported with EXPECT.
    EXPECT_TRUE(content.LoadSceneText(world, R"({ "objects": [
        { "template": "Markers/HintMarkers" },
        { "template": "Markers/ScannerMonitor" },
        { "template": "Markers/FloatingArrow", "position": [0, 1, 5] } ] })",
                                      "markers"));
    Frames(1);
  }
  template <class T>
  T* Find(const char* name) {
    // Gives null both for a missing object and for a missing component, so callers assert before
    // use.
    engine::SceneObject* object = world.Find(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
};

TEST_F(MarkerTemplatesTest, TheHintPairPointsAtATargetBehindAndHidesTheMarker) {
  auto* indicator = Find<OffScreenIndicator>("HintMarkers");
  auto* follow = Find<MarkerUIFollow>("HintMarkers");
  ASSERT_TRUE(indicator && follow);
  ASSERT_TRUE(indicator->arrowUI && follow->markerUI);
  engine::SceneObject& target = Target({0, 0, 10});
  // Both components follow the same target, and in each position checked exactly one of arrow and
  // marker is visible.
  indicator->target = follow->target = &target;
  Frames(1);
  EXPECT_FALSE(indicator->arrowUI->Object().ActiveSelf());
  EXPECT_TRUE(follow->markerUI->Object().ActiveSelf());
  target.GetTransform().SetPosition({-40, 0, -10});
  Frames(1);
  EXPECT_TRUE(indicator->arrowUI->Object().ActiveSelf());
  EXPECT_FALSE(follow->markerUI->Object().ActiveSelf());
}

TEST_F(MarkerTemplatesTest, TheScannerMonitorAndTheFloatingArrowAreWired) {
  auto* monitor = Find<ScannerMonitor>("ScannerMonitor");
  ASSERT_TRUE(monitor);
  ASSERT_TRUE(monitor->monitorCanvas && monitor->topText && monitor->middleText && monitor->bottomText);
  EXPECT_FALSE(monitor->monitorCanvas->ActiveSelf());
  monitor->ShowCanvas();
  monitor->SetMiddleText("02:59");
  EXPECT_TRUE(monitor->monitorCanvas->ActiveSelf());
  EXPECT_EQ(monitor->middleText->text, "02:59");

  ASSERT_TRUE(Find<FloatingArrow>("FloatingArrow"));
  // The arrow rests at y = 1, so half a cycle after the constructor's frame it is at 1 + 0.5.
  Seconds(1.5);
  EXPECT_NEAR(world.Find("FloatingArrow")->GetTransform().Position().y, 1.5f, 0.02f);
}

}  // namespace
