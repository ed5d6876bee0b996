/*
 * Checks that a tab is moved to the sibling index given by tabCount, whether it is passed as an
 * object or as a scene path through InvokeMethod, and that a missing tab is reported.
 */
#include "game/core/TabController.h"
#include "tests/game/core/SoundFixture.h"

using namespace engine;

TEST_F(SoundFixture, TabControllerBringsATabToItsPlaceInTheDrawingOrder) {
  SceneObject& panel = world.CreateObject("Panel");
  std::vector<SceneObject*> tabs;
  for (const char* name : {"Tab0", "Tab1", "Tab2", "Tab3"}) tabs.push_back(&world.CreateObject(name, &panel));
  auto* tabController = panel.AddComponent<TabController>();
  tabController->tabCount = 3;

  tabController->SetTabFront(tabs[0]);
  EXPECT_EQ(tabs[0]->GetTransform().SiblingIndex(), 3);
  std::string error;
  ASSERT_TRUE(InvokeMethod(*tabController, "SetTabFront", {Value("Panel/Tab1")}, error)) << error;
  EXPECT_EQ(tabs[1]->GetTransform().SiblingIndex(), 3);
  // Tab1 left index 0 for index 3, so Tab0 slid down from 3 to 2.
  EXPECT_EQ(tabs[0]->GetTransform().SiblingIndex(), 2);

  LogCapture log;
  tabController->SetTabFront(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(InvokeMethod(*tabController, "SetTabFront", {Value("Panel/Missing")}, error));
  EXPECT_NE(error.find("Panel/Missing"), std::string::npos) << error;
}
