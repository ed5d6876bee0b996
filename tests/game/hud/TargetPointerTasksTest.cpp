// The pointer follows the scene's task manager: it turns to an assigned task's marker
// and lets it go when the task is completed, or reset while open (then nobody's task).
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/hud/TargetPointer.h"
#include "tests/game/tasks/TaskFixture.h"

namespace {

class TargetPointerTasksTest : public TaskFixture {
 protected:
  void AfterManager() override {
    world.CreateObject("Lamp");
    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.AddComponent<engine::Camera>();
    pointer = eye.AddComponent<TargetPointer>();
    pointer->arrow = "marker_arrow_right";
    pointer->SetEnabled(false);
  }

  TargetPointer* pointer = nullptr;
};

}  // namespace

TEST_F(TargetPointerTasksTest, TheMarkerGoesWhenItsTaskIsResetWhileOpenButNotForAnotherTask) {
  Task(1, R"("ShowMarker": true, "MarkerName": "Lamp", "TotalAmount": 2)");
  Task(2);
  StartScene();
  Assign(1);
  ASSERT_TRUE(pointer->PointedTarget);
  EXPECT_EQ(pointer->PointedTarget->Name(), "Lamp");
  manager->ResetTask(2);
  EXPECT_TRUE(pointer->PointedTarget) << "another task's reset leaves the marker";
  manager->ResetTask(1);
  EXPECT_FALSE(pointer->PointedTarget) << "the player is no longer sent to the lamp";
  Assign(1);
  EXPECT_TRUE(pointer->PointedTarget) << "assigned again, pointed at again";
}

TEST_F(TargetPointerTasksTest, ACompletionLetsTheMarkerGoAndAResetWhileTickedChangesNothing) {
  Task(1, R"("ShowMarker": true, "MarkerName": "Lamp")");
  StartScene();
  Assign(1);
  ASSERT_TRUE(manager->DoneTask(1, false));
  EXPECT_FALSE(pointer->PointedTarget);
  manager->ResetTask(1);
  EXPECT_EQ(manager->TaskUIs.size(), 1u) << "the ticked entry keeps its time";
}
