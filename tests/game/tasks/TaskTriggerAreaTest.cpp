/*
 * Walks a player into trigger areas and checks when an area advances its task, runs its script or
 * re-applies that script after a load. Each area gets a hidden object of its own that its script
 * shows, so the `shown` map tells which script took effect. The task files are written in the
 * constructor and the areas are built before the manager, so a test has only to seed the store and
 * set `onlyWhileAssigned` before StartScene(). Entering is a direct call to the area's handler,
 * with no physics step involved.
 */
#include "engine/physics/BoxCollider.h"
#include "game/interaction/ItemScript.h"
#include "game/tasks/InitInterestOfPoint.h"
#include "game/tasks/TaskHomeAreaFoundedScript.h"
#include "game/tasks/TaskTriggerArea.h"
#include "game/tasks/TaskTriggerManager.h"
#include "tests/game/tasks/TaskFixture.h"

namespace {

// Areas for tasks 4, 5 and 12 and one for any task, each with the script that
// shows the prologue's key, so each shows its own object.
class TaskTriggerAreaTest : public TaskFixture {
 protected:
  TaskTriggerAreaTest() {
    Task(4, R"("ObjectiveName": "four", "TotalAmount": 3)");
    Task(5, R"("ObjectiveName": "five", "isMaybeDoneNotInOrder": true)");
    Task(12, R"("ObjectiveName": "twelve", "isMaybeDoneNotInOrder": true)");
  }

  void BeforeManager() override {
    player = &world.CreateObject("Player");
    player->SetTag("Player");
    playerCollider = player->AddComponent<engine::BoxCollider>();
    stranger = world.CreateObject("Stranger").AddComponent<engine::BoxCollider>();
    triggers = world.CreateObject("Triggers").AddComponent<TaskTriggerManager>();
    // The id -1 stands for any task. That area shares its objective with task 4's area, so both
    // can advance the same task.
    for (auto [id, objective] : {std::pair{4, "four"}, {5, "five"}, {12, "twelve"}, {-1, "four"}})
      triggers->taskTriggerOrderedList.emplace_back(Area(id, objective));
    for (auto& [id, area] : areas) area->initOnlyIfTaskAssignedAndNotDone = onlyWhileAssigned;
  }

  TaskTriggerArea* Area(int id, const std::string& objective) {
    const std::string name = "Area" + std::to_string(id);
    engine::SceneObject& object = world.CreateObject(name);
    TaskTriggerArea* area = object.AddComponent<TaskTriggerArea>();
    area->_taskId = id;
    area->_objectiveName = objective;
    engine::SceneObject& shows = world.CreateObject("ShownBy" + name);
    shows.SetActive(false);
    // The object is filed under the area's id, so area -1 and area 4 can be told apart although
    // they serve one objective.
    shown[id] = &shows;
    TaskHomeAreaFoundedScript* script = object.AddComponent<TaskHomeAreaFoundedScript>();
    script->key = &shows;
    area->_taskScript = script;
    areas[id] = area;
    return area;
  }

  // Without a collider the player's own is used, which belongs to the object tagged "Player".
  void Enter(int id, engine::Collider* who = nullptr) { areas[id]->OnTriggerEnter(who ? *who : *playerCollider); }

  engine::SceneObject* player = nullptr;
  engine::Collider* playerCollider = nullptr;
  engine::Collider* stranger = nullptr;
  TaskTriggerManager* triggers = nullptr;
  std::map<int, TaskTriggerArea*> areas;
  std::map<int, engine::SceneObject*> shown;
  bool onlyWhileAssigned = false;  // the areas re-apply for assigned, undone tasks
};

}  // namespace

TEST_F(TaskTriggerAreaTest, AnAreaOfAnotherTaskDoesNothing) {
  StartScene();
  Assign(4);
  // Task 5 may be done out of order, so the task order is not what stops it; the area itself is
  // not available while task 4 is the assigned one.
  Enter(5);
  EXPECT_FALSE(areas[5]->IsAvailable());
  EXPECT_FALSE(manager->IsTaskDone(5));
  EXPECT_FALSE(shown[5]->ActiveSelf());
}

TEST_F(TaskTriggerAreaTest, OnlyThePlayerCountsAndTheScriptRunsOnlyWhenTheTaskCompletes) {
  StartScene();
  Assign(4);
  // The stranger's object has no "Player" tag, so the count stays at 3.
  Enter(4, stranger);
  EXPECT_EQ(Counter(4), "3");
  Enter(4);
  EXPECT_EQ(Counter(4), "2");
  EXPECT_FALSE(shown[4]->ActiveSelf()) << "a step down is not a completion";
  Enter(-1);  // any task: counts the same objective
  EXPECT_EQ(Counter(4), "1");
  EXPECT_FALSE(shown[-1]->ActiveSelf());
  // The third step completes the task, and the script that runs is that of the area entered last,
  // not that of task 4's own area.
  Enter(-1);
  EXPECT_TRUE(manager->IsTaskDone(4));
  EXPECT_TRUE(shown[-1]->ActiveSelf());
  EXPECT_FALSE(shown[4]->ActiveSelf());
  // A single report shows that the script ran once in the three entries that counted.
  EXPECT_EQ(achievements->ReportedAchievements().size(), 1u);
}

TEST_F(TaskTriggerAreaTest, AnAreaWithoutAScriptStillCompletesItsTask) {
  StartScene();
  Assign(4);
  areas[4]->_taskScript = nullptr;
  // With one step left a single entry completes the task, so the missing script is met at the
  // moment it would run.
  manager->GetTaskById(4)->RemainingAmount = 1;
  Enter(4);
  EXPECT_TRUE(manager->IsTaskDone(4));
}

TEST_F(TaskTriggerAreaTest, ALoadedSceneReappliesTheScriptsOfDoneTasksWithoutRunningThemAgain) {
  // The stored mark has to be there before the start, when the areas decide whether to re-apply
  // their scripts.
  Store().SetInt("Task12", 1);
  StartScene();
  EXPECT_TRUE(shown[12]->ActiveSelf());
  EXPECT_FALSE(shown[4]->ActiveSelf());
  EXPECT_FALSE(shown[5]->ActiveSelf());
  EXPECT_FALSE(shown[-1]->ActiveSelf()) << "an area of any task has no task to be done";
  EXPECT_TRUE(manager->TaskUIs.empty());
}

TEST_F(TaskTriggerAreaTest, AnAreaForAssignedTasksReappliesOnlyWhileItsTaskIsAssignedAndUndone) {
  Store().SetInt("TaskAssigned5", 1);
  Store().SetInt("Task12", 1);
  Store().SetInt("TaskAssigned12", 1);
  // The flag is copied to the areas while the scene is built, so setting it after StartScene()
  // would have no effect.
  onlyWhileAssigned = true;
  StartScene();
  EXPECT_TRUE(shown[5]->ActiveSelf());
  // Task 12 is assigned too, but already done, and in this mode that keeps its area from
  // re-applying.
  EXPECT_FALSE(shown[12]->ActiveSelf());
  EXPECT_FALSE(shown[4]->ActiveSelf());
}

TEST_F(TaskTriggerAreaTest, ShownItemsAreSwitchedThroughTheirItemScriptAndBillboard) {
  StartScene();
  engine::SceneObject& item = world.CreateObject("Item");
  ItemScript* script = item.AddComponent<ItemScript>();
  // The script and the billboard start switched off while the item's object stays active, so the
  // change can only come from those two.
  script->SetEnabled(false);
  engine::SceneObject& billboard = world.CreateObject("CanvasBillboard", &item);
  billboard.SetActive(false);
  engine::SceneObject& plain = world.CreateObject("Plain");
  InitInterestOfPoint* reveal = world.CreateObject("Reveal").AddComponent<InitInterestOfPoint>();
  reveal->_objectToShow = {&item};
  reveal->_objectToHide = {&plain};
  reveal->AfterScriptEvent();
  EXPECT_TRUE(script->Enabled());
  EXPECT_TRUE(billboard.ActiveSelf());
  EXPECT_FALSE(plain.ActiveSelf());
  // The show list is emptied so that the second call only hides and does not switch the same item
  // on as well.
  reveal->_objectToShow = {};
  reveal->_objectToHide = {&item};
  reveal->AfterScriptEvent();
  EXPECT_FALSE(script->Enabled());
  EXPECT_FALSE(billboard.ActiveSelf());
  EXPECT_TRUE(item.ActiveSelf()) << "the item's object stays";
}
