#include "engine/render/Light.h"
#include "game/daynight/DayNight.h"
#include "game/inventory/Inventory.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "game/roomflow/LoopTeleportGoToDayTaskScript.h"
#include "game/roomflow/TaskFindItemsScript.h"
#include "game/roomflow/TaskTeleportGoToDayScript.h"
#include "game/tasks/TaskKeyFoundedScript.h"
#include "game/tasks/TaskPlaceBatteriesScript.h"
#include "tests/game/tasks/TaskFixture.h"

namespace {

// The task scene with a sun, the day and night controller, a player and a portal.
class TaskScriptsTest : public TaskFixture {
 protected:
  void BeforeManager() override {
    engine::Light* sun = world.CreateObject("Sun").AddComponent<engine::Light>();
    dayNight = world.CreateObject("DayNight").AddComponent<DayNight>();
    dayNight->_directionalLight = sun;
    nightLamp = &world.CreateObject("NightLamp");
    dayNight->_nightLights = {nightLamp};
    engine::SceneObject& player = world.CreateObject("Player");
    hero = player.AddComponent<HeroPlayerScript>();
    controller = player.AddComponent<FirstPersonController>();
    hero->firstPersonController = controller;
    portal = &world.CreateObject("Portal");
    revealed = &world.CreateObject("Revealed");
    // It starts hidden, so finding it active later shows that the script reached its end state.
    revealed->SetActive(false);
  }
  // The manager does not exist yet in BeforeManager(), so the link to the day and night controller
  // is made here, still before the first frame.
  void AfterManager() override { manager->_dayNight = dayNight; }

  template <class Script>
  Script* MakeScript() {
    Script* script = world.CreateObject("Script").AddComponent<Script>();
    script->_portalEffect = portal;
    script->_objectToShow = {revealed};
    return script;
  }

  bool Reported(const std::string& id) const {
    // The id is searched for inside the reported text, so a report that holds more than the id
    // still matches.
    for (const std::string& reported : achievements->ReportedAchievements())
      if (reported.find(id) != std::string::npos) return true;
    return false;
  }

  DayNight* dayNight = nullptr;
  engine::SceneObject* nightLamp = nullptr;
  HeroPlayerScript* hero = nullptr;
  FirstPersonController* controller = nullptr;
  engine::SceneObject* portal = nullptr;
  engine::SceneObject* revealed = nullptr;
};

}  // namespace

TEST_F(TaskScriptsTest, NightFallHoldsThePlayerUntilTheLightHasChanged) {
  StartScene();
  TaskFindItemsScript* script = MakeScript<TaskFindItemsScript>();
  script->StartScript();
  EXPECT_TRUE(Reported(AchievementsController::DarkSide));
  // The player can still move at 0.9 s and is held by 1.1 s, so the hold does not begin with the
  // call but about a second later.
  Seconds(0.9);
  EXPECT_TRUE(controller->CanMove());
  Seconds(0.2);
  EXPECT_FALSE(controller->CanMove());
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  EXPECT_TRUE(nightLamp->ActiveSelf());
  Seconds(1.8);
  EXPECT_FALSE(controller->CanMove()) << "the scene has no fade image: the blend takes 2 s";
  EXPECT_TRUE(portal->ActiveSelf());
  // This reaches 3.2 s after the call: about 1 s before the hold and 2 s of blend have passed, so
  // the player must be free again.
  Seconds(0.3);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_TRUE(controller->CanMove());
  EXPECT_FALSE(portal->ActiveSelf());
  EXPECT_TRUE(revealed->ActiveSelf());
}

TEST_F(TaskScriptsTest, EveryMorningResetsTheNightTasksAndAssignsTheDayTaskAgain) {
  Task(27, R"("isReusable": true)");
  // The three night tasks are stored as both done and assigned, so the checks below fail if either
  // mark survives the morning.
  for (int id : {30, 31, 32}) {
    Task(id, R"("isDay": false)");
    Store().SetInt("Task" + std::to_string(id), 1);
    Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  }
  Store().SetInt("Task27", 1);
  Store().SetInt("is_night_started", 1);
  StartScene();
  engine::LogCapture log;
  MakeScript<LoopTeleportGoToDayTaskScript>()->StartScript();
  EXPECT_TRUE(Reported(AchievementsController::Survivor));
  EXPECT_EQ(Store().GetInt("is_night_started"), 0);
  EXPECT_TRUE(log.Contains("HideCrazyRilo")) << "the companion's absence is noted";
  // The hold is bracketed around the 2 s blend: still on at 1.9 s, over at 2.1 s.
  Seconds(1.9);
  EXPECT_FALSE(controller->CanMove());
  Seconds(0.2);
  EXPECT_TRUE(controller->CanMove());
  for (int id : {30, 31, 32}) {
    EXPECT_FALSE(manager->IsTaskDone(id)) << id;
    EXPECT_FALSE(manager->IsTaskAssign(id)) << id;
    EXPECT_FALSE(Store().HasKey("TaskAssigned" + std::to_string(id))) << id;
  }
  // The night tasks are reset by now, but the day task still has the assignment delay ahead of it.
  EXPECT_EQ(Entry(27), nullptr);
  Seconds(TaskManager::ASSIGN_DELAY + 0.05);
  EXPECT_NE(Entry(27), nullptr);
  EXPECT_FALSE(manager->IsTaskDone(27));
  EXPECT_TRUE(log.Contains("_nightSwitcher is not set"));
  EXPECT_TRUE(revealed->ActiveSelf());
}

TEST_F(TaskScriptsTest, TheFirstMorningStoresThatTheCompanionIsShownFromNowOn) {
  StartScene();
  dayNight->SetNight(false);
  // The change to night has to finish first, so that the script starts from a settled night and
  // the lamp's going out is its doing.
  Seconds(2.1);
  MakeScript<TaskTeleportGoToDayScript>()->StartScript();
  EXPECT_TRUE(Reported(AchievementsController::FirstNight));
  Seconds(2.2);
  EXPECT_FALSE(nightLamp->ActiveSelf());
  EXPECT_EQ(Store().GetInt("is_need_show_rilo"), 1);
  EXPECT_FALSE(portal->ActiveSelf());
  EXPECT_TRUE(controller->CanMove());
}

TEST_F(TaskScriptsTest, PlacedBatteriesEmptyThePlayersInventoryAndOpenThePortal) {
  // The scene reads its content from the test's directory, so the battery template has to be there
  // before the stored items are loaded.
  std::filesystem::create_directories(root / "templates" / "InventoryItems");
  std::filesystem::copy_file(content.Root() / "templates" / "InventoryItems" / "Battery.json",
                             root / "templates" / "InventoryItems" / "Battery.json");
  Store().SetString("inventory0", "Battery;Battery;");
  StartScene();
  Inventory* inventory = world.CreateObject("PlayerInventory").AddComponent<Inventory>();
  // One frame lets the new inventory start and read the two batteries from the store.
  Frames(1);
  // Without this check an inventory that had loaded nothing would pass the emptiness checks below.
  ASSERT_EQ(inventory->_storage.size(), 2u);
  // The portal starts active, so it is closed here to make its opening visible.
  portal->SetActive(false);
  TaskPlaceBatteriesScript* script = MakeScript<TaskPlaceBatteriesScript>();
  script->_playerInventory = inventory;
  script->StartScript();
  EXPECT_EQ(inventory->StoredValue(), "");
  EXPECT_EQ(Store().GetString("inventory0"), "");
  EXPECT_TRUE(portal->ActiveSelf());
  EXPECT_FALSE(revealed->ActiveSelf()) << "the end state comes with a later load";
}

TEST_F(TaskScriptsTest, ARestoredNightTaskStartsTheSceneAtNightWithoutAFade) {
  Task(30, R"("isDay": false)");
  Store().SetInt("TaskAssigned30", 1);
  StartScene();
  EXPECT_TRUE(nightLamp->ActiveSelf());
  // The lamp is on at once, but the light is still blending, which takes the next 2 s.
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  Seconds(2.1);
  EXPECT_TRUE(dayNight->IsTransitionEnded) << "no fade: the blend alone";
}

class TaskKeyFoundedScriptTest : public GameFixture {};

TEST_F(TaskKeyFoundedScriptTest, TheKeyFoundPassesTheIntroAndLoadsThePlayersRoom) {
  world.BeginCreationBatch();
  world.CreateObject("Services").AddComponent<GameData>();
  TaskKeyFoundedScript* script = world.CreateObject("Script").AddComponent<TaskKeyFoundedScript>();
  world.EndCreationBatch();
  script->StartScript();
  // The scene change is not expected to be done when StartScript() returns; a few frames are run
  // before the active scene is checked.
  Frames(3);
  EXPECT_EQ(Store().GetInt("player_passed_intro"), 1);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 2);
}
