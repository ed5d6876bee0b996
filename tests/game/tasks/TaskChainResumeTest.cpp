// A chain left between one task's end and the next one's start is picked up again at
// load, and a task whose item was taken before it was given counts at once.
#include "engine/core/Log.h"
#include "game/tasks/TaskChainResume.h"
#include "game/tasks/TaskDoneIfGone.h"
#include "tests/game/tasks/TaskFixture.h"

namespace {

class TaskChainTest : public TaskFixture {
 protected:
  // Tasks 1 -> 2 -> 3, or a chain that loops back from 2 to 1.
  void Chain(bool loops = false) {
    Task(1, R"("ObjectiveName": "one", "NextTaskIDToAssign": 2)");
    Task(2, loops ? R"("ObjectiveName": "two", "NextTaskIDToAssign": 1)"
                  : R"("ObjectiveName": "two", "NextTaskIDToAssign": 3)");
    if (!loops) Task(3, R"("ObjectiveName": "three")");
  }
  void Stored(int id, bool done, bool assigned) {
    if (done) Store().SetInt("Task" + std::to_string(id), 1);
    if (assigned) Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  }
  void AfterManager() override {
    engine::SceneObject& chain = world.CreateObject("Chain");
    chain.AddComponent<TaskChainResume>()->firstTaskId = 1;
    guard = chain.AddComponent<TaskDoneIfGone>();
    guard->_taskId = 2;
    guard->_item = item;
  }
  std::vector<int> Shown() const {
    std::vector<int> ids;
    for (const auto& entry : manager->TaskUIs) ids.push_back(entry->ID);
    return ids;
  }

  engine::SceneObject* item = nullptr;
  TaskDoneIfGone* guard = nullptr;
};

// What the store held for tasks 1 and 2 (done, given) and the panel a second after the load.
struct Progress {
  bool oneDone, twoDone, twoAssigned;
  std::vector<int> shown;
};

class TaskChainResumeTest : public TaskChainTest, public testing::WithParamInterface<Progress> {};

}  // namespace

TEST_P(TaskChainResumeTest, ALoadGivesTheFirstTaskOfTheChainNotDoneOnce) {
  const Progress& stored = GetParam();
  Chain();
  Stored(1, stored.oneDone, true);
  Stored(2, stored.twoDone, stored.twoAssigned);
  StartScene(false, true);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_EQ(Shown(), stored.shown);
}

INSTANTIATE_TEST_SUITE_P(Chain, TaskChainResumeTest,
                         testing::Values(Progress{false, false, false, {1}},  // the first one still to do
                                         Progress{true, false, false, {2}},   // left between the two
                                         Progress{true, false, true, {2}},    // restored, not given twice
                                         Progress{true, true, true, {3}}));

TEST_F(TaskChainTest, AChainThatLoopsBackEndsTheSearch) {
  Chain(true);
  Stored(1, true, true);
  Stored(2, true, true);
  StartScene(false, true);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(TaskChainTest, ATaskWhoseItemIsGoneWhenItIsGivenCountsAtOnce) {
  item = &world.CreateObject("Key");
  Chain();
  StartScene(false, true);
  world.Destroy(item);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  ASSERT_TRUE(manager->CheckTaskByName("one"));
  EXPECT_FALSE(manager->IsTaskDone(2));
  Seconds(TaskManager::TICK_SHOWN + TaskManager::NEXT_TASK_DELAY + TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_TRUE(manager->IsTaskDone(2)) << "the key was taken before the task to take it";
}

// Still in the room, or never named (a fault of the scene, told in the log): the task waits for the player.
class TaskDoneIfGoneTest : public TaskChainTest, public testing::WithParamInterface<bool> {};

TEST_P(TaskDoneIfGoneTest, AnItemStillThereOrNeverSetLeavesTheTaskToThePlayer) {
  const bool itemSet = GetParam();
  if (itemSet) item = &world.CreateObject("Key");
  Chain();
  engine::LogCapture log;
  StartScene(false, true);
  EXPECT_EQ(log.Contains("_item is not set"), !itemSet);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  manager->CheckTaskByName("one");
  Seconds(TaskManager::TICK_SHOWN + TaskManager::NEXT_TASK_DELAY + TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_TRUE(manager->IsTaskAssign(2));
  EXPECT_FALSE(manager->IsTaskDone(2));
}

INSTANTIATE_TEST_SUITE_P(Item, TaskDoneIfGoneTest, testing::Values(true, false));
