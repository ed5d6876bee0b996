/*
 * Checks that a scanner's monitor shows and hides its screen and passes texts to its lines.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/hud/ScannerMonitor.h"
#include "tests/game/GameFixture.h"

namespace {

class ScannerMonitorTest : public GameFixture {
 protected:
  ScannerMonitorTest() {
    engine::SceneObject& object = world.CreateObject("Scanner");
    monitor = object.AddComponent<ScannerMonitor>();
    monitor->monitorCanvas = &world.CreateObject("Screen", &object);
    monitor->monitorCanvas->SetActive(false);
    // The bottom line is left unset, so that the test can write to a missing line and see that the
    // others keep their text.
    monitor->topText = Line("Top");
    monitor->middleText = Line("Middle");
  }
  engine::Text* Line(const char* name) {
    // Lines are children of the screen object, so monitorCanvas must be assigned before the first
    // call.
    return world.CreateObject(name, monitor->monitorCanvas.Get()).AddComponent<engine::Text>();
  }

  ScannerMonitor* monitor = nullptr;
};

TEST_F(ScannerMonitorTest, ShowsFillsAndHides) {
  monitor->ShowCanvas();
  EXPECT_TRUE(monitor->monitorCanvas->ActiveSelf());
  monitor->SetTopText("Waiting");
  monitor->SetMiddleText("02:59");
  EXPECT_EQ(monitor->topText->text, "Waiting");
  EXPECT_EQ(monitor->middleText->text, "02:59");
  monitor->SetBottomText("");  // not set on this monitor: logged, nothing else changes
  EXPECT_EQ(monitor->middleText->text, "02:59");
  monitor->HideCanvas();
  EXPECT_FALSE(monitor->monitorCanvas->ActiveSelf());
}

}  // namespace
