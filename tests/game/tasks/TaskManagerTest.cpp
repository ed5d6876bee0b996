#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameModule.h"
#include "game/core/DueRewards.h"
#include "game/interaction/TaskReports.h"
#include "game/tasks/InitInterestOfPoint.h"
#include "game/tasks/TaskManager.h"
#include "tests/engine/core/StoppedChild.h"
#include "tests/game/tasks/TaskFixture.h"

namespace {

class TaskManagerTest : public TaskFixture {};

}  // namespace

TEST_F(TaskManagerTest, AThreeStepTaskCountsDownAndCompletesOnTheThirdStep) {
  Task(1, R"("TotalAmount": 3, "RemainingAmount": 3, "Description": "Find three boxes")");
  StartScene();
  Assign(1);
  ASSERT_NE(Entry(1), nullptr);
  EXPECT_EQ(Entry(1)->Description->text, "Find three boxes");  // no phrase of that name: shown as written
  EXPECT_TRUE(CounterShown(1));
  EXPECT_EQ(Counter(1), "3");
  // The result says whether this call completed the task, so the steps from 3 to 2 and from 2 to 1
  // give false and the third gives true.
  EXPECT_FALSE(manager->DoneTask(1, false));
  EXPECT_EQ(Counter(1), "2");
  EXPECT_FALSE(manager->DoneTask(1, false));
  EXPECT_EQ(Counter(1), "1");
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 1);
  EXPECT_TRUE(manager->DoneTask(1, false));
  EXPECT_TRUE(manager->IsTaskDone(1));
  EXPECT_EQ(Store().GetInt("Task1"), 1);
  EXPECT_EQ(Sent("task_done_1"), 1);
  EXPECT_FALSE(manager->DoneTask(1, false)) << "a done task is not completed twice";
}

TEST_F(TaskManagerTest, FullDoneCompletesAtOnceAndKeepsTheStoredAmount) {
  Task(1, R"("TotalAmount": 3)");
  StartScene();
  Assign(1);
  EXPECT_FALSE(manager->DoneTask(1, false));
  // The full completion skips the two steps left and does not write the amount, so the store keeps
  // the 2 of the step before instead of 0.
  EXPECT_TRUE(manager->DoneTask(1, true));
  EXPECT_EQ(Store().GetInt("Task1"), 1);
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 2);
}

TEST_F(TaskManagerTest, ASingleStepTaskShowsNoCounter) {
  Task(1);
  StartScene();
  Assign(1);
  // CounterShown() is also false for a missing entry, so the entry has to be proved present first.
  ASSERT_NE(Entry(1), nullptr);
  EXPECT_FALSE(CounterShown(1));
}

TEST_F(TaskManagerTest, ReportsForATaskThatIsNotTheCurrentOneWaitForTheEarlierTask) {
  Task(5, R"("ObjectiveName": "five")");
  Task(7, R"("ObjectiveName": "seven", "TotalAmount": 2)");
  // Stored assignments put both tasks on the panel during the start, without waiting for the
  // assignment delay.
  Store().SetInt("TaskAssigned5", 1);
  Store().SetInt("TaskAssigned7", 1);
  StartScene();
  ASSERT_NE(Entry(7), nullptr);
  EXPECT_FALSE(manager->CheckTaskByName("seven"));
  EXPECT_EQ(manager->GetTaskById(7)->RemainingAmount, 2);
  EXPECT_FALSE(Store().HasKey("Task_Amount7"));
  // Even a full completion is refused while task 5 is undone.
  EXPECT_FALSE(manager->DoneTask(7, true));
  manager->UnDoneTask(7);
  EXPECT_EQ(manager->GetTaskById(7)->RemainingAmount, 2) << "no step back either";
  EXPECT_TRUE(manager->CheckTaskByName("five"));
  // False has another meaning here than above: the step is taken, from 2 to 1, but does not finish
  // the task. The counter below tells the two cases apart.
  EXPECT_FALSE(manager->CheckTaskByName("seven"));
  EXPECT_EQ(Counter(7), "1");
}

TEST_F(TaskManagerTest, AnOutOfOrderTaskIsAdvancedWhileAnEarlierOneIsUndone) {
  Task(5, R"("ObjectiveName": "five")");
  Task(7, R"("ObjectiveName": "seven", "isMaybeDoneNotInOrder": true)");
  Store().SetInt("TaskAssigned5", 1);
  Store().SetInt("TaskAssigned7", 1);
  StartScene();
  EXPECT_TRUE(manager->CheckTaskByName("seven"));
  EXPECT_FALSE(manager->IsTaskDone(5));
}

TEST_F(TaskManagerTest, AnEmptyNameAdvancesTheFirstAnyObjectiveTaskOnThePanelOnly) {
  Task(1, R"("ObjectiveName": "named", "isMaybeDoneNotInOrder": true)");
  Task(2, R"("AnyObjective": true, "isMaybeDoneNotInOrder": true)");
  Task(3, R"("AnyObjective": true, "isMaybeDoneNotInOrder": true)");
  // All three tasks may be done out of order, so the name matching alone decides which one
  // advances.
  for (int id : {1, 2, 3}) Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  StartScene();
  // The empty name passes over task 1, which has a name, and stops at the first match: task 2 is
  // completed and task 3 is left for the next call.
  EXPECT_TRUE(manager->CheckTaskByName(""));
  EXPECT_FALSE(manager->IsTaskDone(1));
  EXPECT_TRUE(manager->IsTaskDone(2));
  EXPECT_FALSE(manager->IsTaskDone(3));
  EXPECT_TRUE(manager->CheckTaskByName("anything")) << "an AnyObjective task takes any name";
  EXPECT_TRUE(manager->IsTaskDone(3));
  EXPECT_FALSE(manager->CheckTaskByName("")) << "only the named task is left";
  EXPECT_FALSE(manager->IsTaskDone(1));
}

TEST_F(TaskManagerTest, TagsAdvanceEveryUnnamedTaskOfTheTagAndKindsOnlyTasksWithoutNameOrTag) {
  Task(1, R"("ObjectiveTag": "Box", "TotalAmount": 2, "isMaybeDoneNotInOrder": true)");
  Task(2, R"("ObjectiveTag": "Box", "TotalAmount": 2, "isMaybeDoneNotInOrder": true)");
  Task(3, R"("ObjectiveTag": "Box", "ObjectiveName": "box", "isMaybeDoneNotInOrder": true)");
  Task(4, R"("InteractionType": "Clean", "isMaybeDoneNotInOrder": true)");
  Task(5, R"("InteractionType": "Clean", "ObjectiveTag": "Dirt", "isMaybeDoneNotInOrder": true)");
  for (int id : {1, 2, 3, 4, 5}) Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  StartScene();
  // One report takes both unnamed tasks from 2 to 1. Task 3 has the same tag but also a name, so
  // the tag does not advance it.
  manager->CheckTaskByTag("Box");
  EXPECT_EQ(Counter(1), "1");
  EXPECT_EQ(Counter(2), "1");
  EXPECT_FALSE(manager->IsTaskDone(3));
  manager->CheckTaskByTag("box");
  EXPECT_EQ(Counter(1), "1") << "tags compare case-sensitively";
  // Task 5 has the same kind but also a tag, which keeps it out of reports by kind.
  manager->CheckTaskByInteractionType(InteractionType::Clean);
  EXPECT_TRUE(manager->IsTaskDone(4));
  EXPECT_FALSE(manager->IsTaskDone(5));
}

TEST_F(TaskManagerTest, ReverseCheckTakesAStepBackAndTheNextStepClampsToTheTotal) {
  Task(1, R"("ObjectiveName": "plant", "TotalAmount": 2)");
  StartScene();
  Assign(1);
  // Steps back are not capped: the remaining amount goes from 2 to 3 and then to 4, above the
  // total.
  manager->ReverseCheckTask("plant");
  manager->ReverseCheckTask("plant");
  EXPECT_EQ(Counter(1), "4");
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 4);
  // From 4 a plain step would leave 3, but the amount lands on the total of 2.
  EXPECT_FALSE(manager->CheckTaskByName("plant"));
  EXPECT_EQ(Counter(1), "2");
}

// A script that leaves the scene as its task ends pays the coins first, once.
TEST_F(TaskManagerTest, PendingRewardsArePaidAtOnceWhenAScriptLeavesAndNotAgainAfterTheTick) {
  Task(1, R"("CoinAmount": 20)");
  StartScene();
  Assign(1);
  const int money = Store().GetInt("Money");
  ASSERT_TRUE(manager->DoneTask(1, false));
  manager->PayPendingRewards();
  EXPECT_EQ(Store().GetInt("Money"), money + 20);
  // This passes the moment at which the tick ends and the reward is normally paid, so a second
  // payment would show here.
  Seconds(TaskManager::TICK_SHOWN + 0.2);
  EXPECT_EQ(Store().GetInt("Money"), money + 20);
  manager->PayPendingRewards();
  EXPECT_EQ(Store().GetInt("Money"), money + 20);
}

TEST_F(TaskManagerTest, CompletionTicksPaysHidesCallsTheEndEventAndAssignsTheNextFourSecondsLater) {
  Task(1,
       R"("CoinAmount": 25, "NextTaskIDToAssign": 2, "End_SceneObject": "Ender", "End_Event_Name": "ShowHideObjects")");
  Task(2);
  StartScene();
  // These objects are made after the scene's start, so the task's "Ender" can only be found by its
  // name when the end event is raised.
  engine::SceneObject* shown = &world.CreateObject("Shown");
  shown->SetActive(false);
  world.CreateObject("Ender").AddComponent<InitInterestOfPoint>()->_objectToShow = {shown};
  Assign(1);
  // The pointer is kept because Entry(1) gives null once the entry leaves the panel, while its
  // object is still there to be checked as hidden.
  TaskItemUI* entry = Entry(1);
  ASSERT_NE(entry, nullptr);
  const int money = Store().GetInt("Money");

  ASSERT_TRUE(manager->DoneTask(1, false));
  EXPECT_EQ(entry->Image->sprite, "tick");
  EXPECT_EQ(entry->Description->color.g, 1);
  EXPECT_EQ(entry->Description->color.r, 0);
  // The reward and the entry's removal are bracketed: 0.1 s before the tick ends nothing has
  // changed, and 0.1 s after it both have happened.
  Seconds(TaskManager::TICK_SHOWN - 0.1);
  EXPECT_EQ(Store().GetInt("Money"), money);
  EXPECT_NE(Entry(1), nullptr);
  Seconds(0.2);
  EXPECT_EQ(Store().GetInt("Money"), money + 25);
  EXPECT_EQ(Entry(1), nullptr);
  EXPECT_FALSE(entry->Object().ActiveSelf());
  EXPECT_TRUE(shown->ActiveSelf());
  Seconds(1.8);  // 3.9 s after the call
  EXPECT_EQ(Entry(2), nullptr);
  // Now 4.05 s after the call, just past the tick, the pause before the next task and the
  // assignment delay together.
  Seconds(0.15);
  EXPECT_NE(Entry(2), nullptr);
  EXPECT_EQ(manager->AssignedTaskId, 2);
  EXPECT_EQ(Sent("task_assign_2"), 1);
}

TEST_F(TaskManagerTest, AReusableTaskIsAssignedAgainInAFreshSceneAndOnceItsEntryLeft) {
  Task(1, R"("isReusable": true, "TotalAmount": 2)");
  Store().SetInt("Task1", 1);
  Store().SetInt("Task_Amount1", 1);
  StartScene();
  ASSERT_TRUE(manager->IsTaskDone(1));
  Assign(1);
  ASSERT_NE(Entry(1), nullptr);
  // The default of -1 tells a stored 0 from a missing key: a new round overwrites the done mark
  // and does not delete it.
  EXPECT_EQ(Store().GetInt("Task1", -1), 0);
  EXPECT_FALSE(manager->IsTaskDone(1));
  EXPECT_EQ(Counter(1), "2") << "a new round needs every step";

  EXPECT_FALSE(manager->DoneTask(1, false));
  EXPECT_TRUE(manager->DoneTask(1, false));
  // The ticked entry blocks the new round, so this assignment changes nothing and the task stays
  // done.
  Assign(1);
  EXPECT_TRUE(manager->IsTaskDone(1)) << "its ticked entry is still on the panel";
  // Assign() has already used up more than the assignment delay, so this wait ends safely after
  // the tick does.
  Seconds(TaskManager::TICK_SHOWN);
  ASSERT_EQ(Entry(1), nullptr);
  Assign(1);
  EXPECT_NE(Entry(1), nullptr);
  EXPECT_FALSE(manager->IsTaskDone(1));
}

TEST_F(TaskManagerTest, ANightTaskResetAfterCompletionGetsANewEntryOnlyOnceTheOldOneLeft) {
  Task(30, R"("isDay": false)");
  StartScene();
  Assign(30);
  ASSERT_TRUE(manager->DoneTask(30, false));
  manager->ResetTask(30);
  // Unlike a new round of a reusable task, which stores 0, a reset removes the keys.
  EXPECT_FALSE(Store().HasKey("Task30"));
  EXPECT_FALSE(Store().HasKey("TaskAssigned30"));
  Assign(30);
  EXPECT_EQ(manager->TaskUIs.size(), 1u) << "the ticked entry is still there";
  Seconds(TaskManager::TICK_SHOWN);
  EXPECT_TRUE(manager->TaskUIs.empty());
  Assign(30);
  ASSERT_EQ(manager->TaskUIs.size(), 1u);
  // Assigning a task whose entry is already shown adds no second one.
  Assign(30);
  EXPECT_EQ(manager->TaskUIs.size(), 1u);
  // Four assignments were asked for, but the second met the ticked entry and the fourth the live
  // one, so two events were sent.
  EXPECT_EQ(Sent("task_assign_30"), 2);
}

// Reset while open, a task is no longer assigned: reports pass it by, so an entry left on
// the panel would stand at its old count for good, and the task could not be assigned again.
TEST_F(TaskManagerTest, AnOpenTaskResetLeavesThePanelAndIsAssignedAgainFromItsFirstStep) {
  Task(1, R"("ObjectiveName": "Key", "TotalAmount": 3)");
  StartScene();
  Assign(1);
  EXPECT_FALSE(manager->CheckTaskByName("Key"));
  ASSERT_EQ(Counter(1), "2");
  TaskItemUI* old = Entry(1);
  manager->ResetTask(1);
  EXPECT_EQ(Entry(1), nullptr);
  EXPECT_FALSE(old->Object().ActiveSelf()) << "the stale entry is hidden";
  EXPECT_FALSE(manager->IsListed(1));
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 3);
  Assign(1);
  ASSERT_EQ(manager->TaskUIs.size(), 1u);
  EXPECT_EQ(Counter(1), "3");
  EXPECT_FALSE(manager->CheckTaskByName("Key"));
  EXPECT_EQ(Counter(1), "2") << "reports count towards it again";
}

TEST_F(TaskManagerTest, ARestoredTaskIsShownAtOnceWithItsCounterAndWithoutSoundOrAnalytics) {
  Task(1, R"("TotalAmount": 3, "StartSpeech": {"SpeakerName": "Me", "SpeechText": "line", "duration": 2})");
  Task(2);
  Store().SetInt("TaskAssigned1", 1);
  Store().SetInt("Task_Amount1", 2);
  StartScene(false, true);
  EXPECT_EQ(manager->AssignedTaskId, 1);
  ASSERT_NE(Entry(1), nullptr);
  // The counter comes from the stored amount of 2, not from the total of 3 in the task file.
  EXPECT_EQ(Counter(1), "2");
  EXPECT_EQ(sound->VoicesPlaying(), 0);
  Seconds(1.5);  // the start's own assignment of the lowest task finds it on the panel
  EXPECT_EQ(manager->TaskUIs.size(), 1u);
  EXPECT_EQ(sound->VoicesPlaying(), 0);
  EXPECT_EQ(Sent("task_assign_1"), 0);
}

TEST_F(TaskManagerTest, ANewAssignmentPlaysTheSoundStoresAndRaisesItsEvent) {
  Task(1, R"("Starting_SceneObject": "Starter", "Starting_Event_Name": "ShowHideObjects")");
  StartScene(true, true);
  engine::SceneObject* shown = &world.CreateObject("Shown");
  shown->SetActive(false);
  world.CreateObject("Starter").AddComponent<InitInterestOfPoint>()->_objectToShow = {shown};
  int assigned = 0;
  // Subscribing after the start is early enough, because the first assignment waits for the delay.
  manager->onNewTaskAssigned.Subscribe([&](TaskItem& task) { assigned = task.ID; });
  EXPECT_EQ(manager->AssignedTaskId, -1);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_EQ(assigned, 1);
  EXPECT_EQ(manager->AssignedTaskId, 1);
  EXPECT_TRUE(manager->IsTaskAssign(1));
  EXPECT_EQ(Store().GetInt("TaskAssigned1"), 1);
  EXPECT_GT(sound->VoicesPlaying(), 0);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(Sent("task_assign_1"), 1);
}

TEST_F(TaskManagerTest, ResetOnStartForgetsTheStoredProgress) {
  Task(1, R"("TotalAmount": 2)");
  Store().SetInt("Task1", 1);
  Store().SetInt("TaskAssigned1", 1);
  StartScene(true, true);
  EXPECT_TRUE(manager->TaskUIs.empty()) << "nothing restored";
  EXPECT_FALSE(Store().HasKey("Task1"));
  // The amount is written back as the full total while the done mark is removed, so the task
  // begins again with both steps to do.
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 2);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_NE(Entry(1), nullptr);
}

TEST_F(TaskManagerTest, WhenTheLowestTaskIsDoneNothingIsAssignedAtStart) {
  // Task 2 is listed first on purpose: the start looks for the lowest ID, not the first in the
  // list, and does not move on to task 2 when task 1 is done.
  Task(2);
  Task(1);
  Store().SetInt("Task1", 1);
  StartScene(false, true);
  Seconds(1.5);
  EXPECT_TRUE(manager->TaskUIs.empty());
}

TEST_F(TaskManagerTest, ABrokenOrMissingTaskFileIsLoggedAndTheOthersLoad) {
  Task(1);
  // One field the task does not know makes the whole file fail, so task 2 is not loaded even in
  // part.
  Task(2, R"("Unknown": 1)");
  taskIds.push_back(9);  // no file at all
  // The capture has to exist before the start, since the files are read and the errors logged
  // there.
  engine::LogCapture log;
  StartScene();
  EXPECT_NE(manager->GetTaskById(1), nullptr);
  EXPECT_EQ(manager->GetTaskById(2), nullptr);
  EXPECT_EQ(manager->GetTaskById(9), nullptr);
  EXPECT_TRUE(log.Contains("Tasks/Test/2"));
  EXPECT_TRUE(log.Contains("Tasks/Test/9"));
}

TEST_F(TaskManagerTest, TheItemsReportsReachTheManager) {
  Task(1, R"("ObjectiveName": "Key")");
  StartScene();
  // With nothing assigned the reports give -1, as the manager does.
  EXPECT_EQ(TaskReports::AssignedTaskId(), -1);
  Assign(1);
  EXPECT_EQ(TaskReports::AssignedTaskId(), 1);
  TaskReports::CheckTaskByName("Key");
  EXPECT_TRUE(manager->IsTaskDone(1));
}

TEST_F(TaskManagerTest, AMissingPanelLogsAndTheTaskStaysUnshown) {
  Task(1);
  StartScene();
  // The panel is taken away only after the start, so it is the assignment that meets the null and
  // logs it.
  manager->Panel_Task = nullptr;
  engine::LogCapture log;
  Assign(1);
  EXPECT_TRUE(manager->TaskUIs.empty());
  EXPECT_TRUE(log.Contains("Panel_Task is not set"));
}

// The assigned tasks are the manager's own: a task whose entry never came (no panel)
// or went (destroyed) is still counted, completed, paid and followed by the next.
class TaskWithoutEntryTest : public TaskFixture, public testing::WithParamInterface<bool> {};

TEST_P(TaskWithoutEntryTest, StillCompletesAndLeadsToTheNext) {
  const bool destroyEntry = GetParam();  // else: no panel to put the entry on
  Task(1, R"("ObjectiveName": "Key", "CoinAmount": 15, "NextTaskIDToAssign": 2)");
  Task(2);
  StartScene();
  if (!destroyEntry) manager->Panel_Task = nullptr;
  Assign(1);
  if (destroyEntry) {
    ASSERT_NE(Entry(1), nullptr);
    world.Destroy(&Entry(1)->Object());
    Frames(1);
  }
  ASSERT_EQ(Entry(1), nullptr);
  const int money = Store().GetInt("Money");
  EXPECT_TRUE(manager->CheckTaskByName("Key"));
  EXPECT_TRUE(manager->IsTaskDone(1));
  Seconds(TaskManager::TICK_SHOWN + 0.05);
  EXPECT_EQ(Store().GetInt("Money"), money + 15);
  Seconds(TaskManager::NEXT_TASK_DELAY + TaskManager::ASSIGN_DELAY);
  EXPECT_EQ(manager->AssignedTaskId, 2);
  EXPECT_TRUE(manager->IsTaskAssign(2));
}

INSTANTIATE_TEST_SUITE_P(NoPanelOrEntryDestroyed, TaskWithoutEntryTest, testing::Bool());

namespace {

// Reports a pick-up from its start step, which runs before the manager's own.
class ReportsAtStart : public engine::Component {
 public:
  void Start() override { TaskReports::CheckTaskByName("Key"); }
};

class EarlyReportTest : public TaskFixture {
 protected:
  void BeforeManager() override { world.CreateObject("Reporter").AddComponent<ReportsAtStart>(); }
};

}  // namespace

TEST_F(EarlyReportTest, AReportBeforeARestoredTasksEntryIsShownStillCounts) {
  Task(1, R"("ObjectiveName": "Key", "TotalAmount": 2)");
  Task(2, R"("ObjectiveName": "Key")");
  Store().SetInt("TaskAssigned1", 1);
  Store().SetInt("TaskAssigned2", 1);
  StartScene();
  EXPECT_EQ(manager->GetTaskById(1)->RemainingAmount, 1) << "the first match only";
  EXPECT_EQ(Store().GetInt("Task_Amount1"), 1);
  EXPECT_FALSE(manager->IsTaskDone(2));
  ASSERT_NE(Entry(1), nullptr);
  EXPECT_FALSE(CounterShown(1)) << "shown with the one step left";
}

// A finished task's coins through a kill -9 at each step: the completion and the coins it owes
// are one commit, the payment and the clearing of the debt another; a quit between the two is
// paid at the next start, and a plain quit by the exit save.
TEST_F(TaskManagerTest, ATaskAndItsRewardSurviveAKillOrAQuitAtEveryStep) {
  struct Case {
    const char* name;
    const char* stopAt;
    bool waitForTheTick;
    bool exitSave;  // a quit: the game's exit save instead of the kill
    int done, due, money;
  };
  const Case cases[] = {
      {"killed between the tick and the debt", "task_done", false, false, 0, 0, 0},
      {"quit during the tick", nullptr, false, true, 1, 0, 20},
      {"killed between the money and the debt", "task_reward_paid", true, false, 1, 20, 0},
      {"paid after the tick", nullptr, true, false, 1, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rilo-task-reward-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    const ChildEnd end = RunChild(c.stopAt, [&] {
      if (!Store().Open(file)) _exit(3);
      Task(1, R"("CoinAmount": 20)");
      StartScene();
      Assign(1);
      Store().Save();
      if (!manager->DoneTask(1, false)) _exit(4);
      if (c.waitForTheTick) Seconds(TaskManager::TICK_SHOWN + 0.2);
      if (c.exitSave && !game::SaveBeforeExit(std::chrono::milliseconds(0))) _exit(5);
      Store().Save();
    });
    EXPECT_EQ(end, c.stopAt ? ChildEnd::StoppedAtPoint : ChildEnd::Finished);
    engine::SettingsStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt("Task1"), c.done);
    EXPECT_EQ(after.GetInt("task_reward_due_1"), c.due);
    EXPECT_EQ(after.GetInt("Money"), c.money);
    // The next start pays what is still due, once.
    EXPECT_EQ(DueRewards::PayAll(after), c.due);
    EXPECT_EQ(DueRewards::PayAll(after), 0);
    EXPECT_EQ(after.GetInt("Money"), c.done * 20);
    EXPECT_EQ(after.GetInt("money_total_count") > 0, c.done == 1);
    after.Close();
    std::filesystem::remove(file);
  }
}

TEST_F(TaskManagerTest, AReusableTaskDoneTwiceBeforeItsCoinsArePaidOwesBoth) {
  DueRewards::Owe(Store(), 27, 15);
  DueRewards::Owe(Store(), 27, 15);
  DueRewards::Owe(Store(), 28, 0);  // nothing owed, nothing stored
  EXPECT_EQ(DueRewards::Owed(Store(), 27), 30);
  EXPECT_FALSE(DueRewards::Owed(Store(), 28));
  Store().SetInt("task_reward_due_29", -50);  // edited by hand: takes nothing away
  Store().SetInt("Money", 7);
  EXPECT_EQ(DueRewards::PayAll(Store()), 30);
  EXPECT_EQ(Store().GetInt("Money"), 37);
  EXPECT_TRUE(Store().KeysStartingWith(DueRewards::KEY_PREFIX).empty());
}
