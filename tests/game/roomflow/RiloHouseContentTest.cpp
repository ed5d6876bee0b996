// Rilo's house as content: the scene loads clean, its task chains hang together,
// and the first visit plays through from the arrival to the first morning.
#include <set>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/ui/Localization.h"
#include "game/core/AppSettings.h"
#include "game/core/GameData.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "game/daynight/DayNight.h"
#include "game/hud/TargetPointer.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/player/FirstPersonController.h"
#include "game/roomflow/GameManager.h"
#include "game/tasks/TaskItem.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTimer.h"
#include "game/tasks/TaskTriggerArea.h"
#include "game/tasks/TaskTriggerManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

constexpr int RILO_ROOM = 4;

class RiloHouse : public GameFixture {
 protected:
  void Load() {
    // An interstitial due during the visit would stand the clock still.
    world.CreateObject("AppSettings").AddComponent<AppSettings>()->isAdsEnabled = false;
    ASSERT_TRUE(world.Scenes().LoadNow(RILO_ROOM));
    Frames(1);
    tasks = TaskManager::Instance.Get();
    ASSERT_NE(tasks, nullptr);
  }
  bool Active(const char* path) const {
    SceneObject* object = FindObjectAt(world, path);
    return object && object->ActiveInHierarchy();
  }
  // The player walking into an area's volume, as the physics reports it.
  void Enter(const char* area) {
    SceneObject* object = FindObjectAt(world, area);
    ASSERT_NE(object, nullptr) << area;
    object->GetComponent<TaskTriggerArea>()->OnTriggerEnter(*world.Find("Player")->GetComponent<CharacterController>());
  }
  void Collect(SceneObject& battery) {
    world.Find("Player")->GetComponent<Inventory>()->CollectItem(battery.GetComponent<InventoryObject>(), true, true);
    Frames(1);
  }
  std::string Pointed() const {
    TargetPointer* pointer = TargetPointer::Instance.Get();
    return pointer && pointer->PointedTarget ? pointer->PointedTarget->Name() : "";
  }

  TaskManager* tasks = nullptr;
};

TEST_F(RiloHouse, TheSceneLoadsCleanWithEveryPieceItsChainsName) {
  LogCapture log;
  Load();
  for (const LogEntry& entry : log.Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;

  std::set<int> ids;
  for (const auto& task : tasks->LoadedTasks()) ids.insert(task->ID);
  EXPECT_EQ(ids, (std::set<int>{20, 21, 22, 23, 24, 25, 27, 30, 31, 32}));
  Localization& words = Localization::Instance();
  for (const auto& task : tasks->LoadedTasks()) {
    SCOPED_TRACE(task->ID);
    EXPECT_TRUE(task->NextTaskIDToAssign == 0 || ids.count(task->NextTaskIDToAssign));
    for (const char* language : {"en", "ru"}) {
      words.SetCurrentLanguage(language);
      EXPECT_TRUE(words.HasText(task->Description)) << language;
      if (!task->StartSpeech.SpeechText.empty()) {
        EXPECT_TRUE(words.HasText(task->StartSpeech.SpeechText)) << language;
        EXPECT_FALSE(words.VoiceClip(task->StartSpeech.voiceName).empty()) << language;
      }
    }
    for (const std::string* name : {&task->MarkerName, &task->Starting_SceneObject, &task->End_SceneObject})
      if (!name->empty()) {
        EXPECT_NE(world.Find(*name), nullptr) << *name;
      }
  }
  for (const auto& area : world.FindFirst<TaskTriggerManager>()->taskTriggerOrderedList) {
    ASSERT_TRUE(area);
    EXPECT_TRUE(ids.count(area->_taskId)) << area->Name();
  }
  // The night needs four different batteries (the charger takes each name once) and
  // more places than batteries; Rilo walks her route from B.
  const BatteryRandomSpawner* spawner = world.FindFirst<BatteryRandomSpawner>();
  std::set<std::string> kinds;
  for (const TemplateRef& battery : spawner->batteryTemplates) kinds.insert(battery.path);
  EXPECT_EQ(kinds.size(), 4u);
  EXPECT_GT(spawner->spawnPoints.size(), 4u);
  SceneObject* route = world.Find("RiloPatrolRoute");
  ASSERT_NE(route, nullptr);
  std::string order;
  for (Transform* point : route->GetTransform().Children()) order += point->Object().Name();
  EXPECT_EQ(order, "ABC");
  EXPECT_NE(world.FindFirst<GameManager>(), nullptr);
}

TEST_F(RiloHouse, TheFirstVisitLeadsThroughTheFirstNightToTheFirstMorning) {
  Load();
  Seconds(1.1);
  ASSERT_TRUE(tasks->IsTaskAssign(20));
  EXPECT_EQ(Pointed(), "RiloRoomDoor");
  EXPECT_FALSE(Active("Rilo/Default")) << "she shows herself only after the first night";

  Enter("StoryAreas/Hall");
  Seconds(4.1);
  ASSERT_TRUE(tasks->IsTaskAssign(21));
  Enter("StoryAreas/KitchenArea");
  Seconds(4.1);
  ASSERT_TRUE(tasks->IsTaskAssign(22));
  EXPECT_FALSE(Active("Night/FirstNightBatteries"));
  EXPECT_FALSE(Active("HUD/GameUI/HintButton"));

  // The strange light brings the first night behind the fade, and its batteries.
  Enter("Night/StrangeLight/Area");
  Seconds(8);
  const DayNight* dayNight = world.FindFirst<DayNight>();
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_TRUE(Active("Lamps/Night"));
  EXPECT_FALSE(Active("Night/StrangeLight"));
  ASSERT_TRUE(Active("Night/FirstNightBatteries"));
  ASSERT_TRUE(tasks->IsTaskAssign(23));
  EXPECT_TRUE(Active("HUD/GameUI/HintButton")) << "the hunt offers the hint that points at a battery";

  std::vector<SceneObject*> batteries;
  for (Transform* battery : FindObjectAt(world, "Night/FirstNightBatteries")->GetTransform().Children())
    batteries.push_back(&battery->Object());
  ASSERT_EQ(batteries.size(), 4u);
  for (SceneObject* battery : batteries) {
    EXPECT_TRUE(battery->GetComponent<InventoryObject>()->IsAvailable()) << battery->Name();
    Collect(*battery);
  }
  EXPECT_TRUE(tasks->IsTaskDone(23));
  Seconds(4.1);
  ASSERT_TRUE(tasks->IsTaskAssign(24));
  EXPECT_EQ(Pointed(), "BatteryKeeper");

  // The charger takes all four; its task's end opens the portal.
  FindObjectAt(world, "Night/BatteryKeeper")
      ->GetComponent<Inventory>()
      ->TakeNeededItems(world.Find("Player")->GetComponent<Inventory>());
  EXPECT_TRUE(tasks->IsTaskDone(24));
  Seconds(4.1);
  EXPECT_TRUE(Active("Night/Teleport/Glow"));
  ASSERT_TRUE(tasks->IsTaskAssign(25));

  Enter("Night/Teleport/FirstMorning");
  Seconds(7);
  EXPECT_TRUE(Active("Lamps/Day"));
  EXPECT_FALSE(Active("Night/Teleport/Glow"));
  EXPECT_FALSE(Active("Night/FirstNightBatteries"));
  EXPECT_TRUE(Active("Rilo/Default"));
  EXPECT_EQ(Store().GetInt("is_need_show_rilo", 0), 1);
  EXPECT_TRUE(TaskTimer::Instance().isRunning);
  EXPECT_TRUE(tasks->IsTaskAssign(27));
  EXPECT_FALSE(tasks->IsTaskDone(27));
}

// Every battery spot, the nights' and the first night's, is free space with something to
// stand on just below: no battery inside a shelf, none in the air.
TEST_F(RiloHouse, EveryBatteryLiesInTheOpenOnSomething) {
  Load();
  std::vector<SceneObject*> spots;
  for (const auto& point : world.FindFirst<BatteryRandomSpawner>()->spawnPoints) spots.push_back(point.Get());
  for (Transform* battery : FindObjectAt(world, "Night/FirstNightBatteries")->GetTransform().Children())
    spots.push_back(&battery->Object());
  const LayerMask solid = LayerBit(0);
  for (SceneObject* spot : spots) {
    ASSERT_NE(spot, nullptr);
    const Vector3 at = spot->GetTransform().Position();
    EXPECT_FALSE(Physics::CheckSphere(at, 0.04f, solid, QueryTriggers::Ignore))
        << spot->Name() << " is inside something";
    EXPECT_FALSE(Physics::RaycastAll(at, {0, -1, 0}, 0.3f, solid, QueryTriggers::Ignore).empty())
        << spot->Name() << " hangs in the air";
  }
}

// Her route's points, her home and the teleport stand on the walkable floor (her walk
// through the doors between them is the night scenario's).
TEST_F(RiloHouse, HerPointsLieOnOneWalkableFloor) {
  Load();
  std::vector<Vector3> points;
  for (Transform* point : world.Find("RiloPatrolRoute")->GetTransform().Children()) points.push_back(point->Position());
  points.push_back(world.Find("Rilo")->GetTransform().Position());
  points.push_back(FindObjectAt(world, "Night/Teleport")->GetTransform().Position() - Vector3{0, 1, 0});
  for (const Vector3& point : points) {
    NavMeshHit hit;
    ASSERT_TRUE(nav.SamplePosition(point, 0.3f, hit)) << point.x << ", " << point.z << " is off the mesh";
  }
  EXPECT_GT(nav.Mesh()->PolygonCount(), 0);
}

// A piece moved in one room bakes again only the tiles round it, and her ways
// still cross the house: every point of her route and her home lie on one walkable
// whole with each other.
TEST_F(RiloHouse, APieceMovedInOneRoomBakesAgainOnlyItsTiles) {
  Load();
  ASSERT_TRUE(nav.Mesh());
  const int tiles = nav.Mesh()->TileCount();
  EXPECT_GT(tiles, 8);
  SceneObject* crates = FindObjectAt(world, "House/Furniture/Crates");
  ASSERT_NE(crates, nullptr);
  crates->GetTransform().SetPosition(crates->GetTransform().Position() + Vector3{0.5f, 0, 0});
  nav.SourcesChanged();
  const NavMeshData* mesh = nav.Mesh();
  ASSERT_TRUE(mesh);
  EXPECT_GE(mesh->TilesBaked(), 1);
  EXPECT_LE(mesh->TilesBaked(), 4) << "of " << tiles;
  std::vector<Vector3> points;
  for (Transform* point : world.Find("RiloPatrolRoute")->GetTransform().Children()) points.push_back(point->Position());
  points.push_back(world.Find("Rilo")->GetTransform().Position());
  std::vector<NavMeshData::PolyRef> polys;
  for (const Vector3& point : points) {
    Vector3 onMesh;
    NavMeshData::PolyRef poly = 0;
    ASSERT_TRUE(mesh->Nearest(point, {0.3f, 0.3f, 0.3f}, onMesh, &poly)) << point.x << ", " << point.z;
    polys.push_back(poly);
  }
  for (std::size_t i = 1; i < polys.size(); ++i)
    EXPECT_TRUE(mesh->Connected(polys[0], polys[i])) << "from the first point of her route to point " << i;
}

// Loaded again after the first morning, the house is as the player left it: day, no
// strange light, no first-night batteries, Rilo at home and the countdown running.
TEST_F(RiloHouse, ALoadAfterTheFirstVisitRestoresItsEndState) {
  for (int id : {20, 21, 22, 23, 24, 25}) Store().SetInt("Task" + std::to_string(id), 1);
  Store().SetInt("TaskAssigned27", 1);
  Store().SetInt("is_need_show_rilo", 1);
  Load();
  EXPECT_FALSE(Active("Night/StrangeLight"));
  EXPECT_FALSE(Active("Night/FirstNightBatteries"));
  EXPECT_TRUE(Active("Lamps/Day"));
  EXPECT_TRUE(Active("Rilo/Default"));
  EXPECT_TRUE(TaskTimer::Instance().isRunning);
}

}  // namespace

// The console's menu and the slicing board take the pointer: the player stands and
// looks still until they are left.
TEST_F(RiloHouse, TheConsoleAndTheCookingHoldThePlayerUntilLeft) {
  Load();
  GameManager* room = world.FindFirst<GameManager>();
  FirstPersonController* body = FirstPersonController::Instance.Get();
  ASSERT_TRUE(room && body);
  room->StartPlayStation();
  Seconds(3.1);
  EXPECT_TRUE(Active("ConsoleScreen/GameMenu"));
  EXPECT_FALSE(body->Enabled());
  EXPECT_TRUE(Input::CursorVisible());
  EXPECT_FALSE(TargetPointer::Instance->Enabled()) << "the task's arrow stays off the console's screen";
  room->ClosePlayStation();
  EXPECT_TRUE(body->Enabled());
  EXPECT_TRUE(TargetPointer::Instance->Enabled());
  EXPECT_FALSE(Input::CursorVisible());

  room->StartCookingGame();
  EXPECT_FALSE(body->Enabled());
  world.FindFirst<CookingGameManager>()->EndGame();
  EXPECT_TRUE(body->Enabled());
}

// Loaded in the middle of a night, the house is as the night switch left it at nightfall.
TEST_F(RiloHouse, ALoadDuringANightRestoresTheNight) {
  for (int id : {20, 21, 22, 23, 24, 25, 27, 30}) Store().SetInt("Task" + std::to_string(id), 1);
  for (int id : {27, 30, 31}) Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  Store().SetInt("is_need_show_rilo", 1);
  Load();
  EXPECT_TRUE(Active("Lamps/Night"));
  EXPECT_TRUE(Active("Night/LoopBatteryScannerZone"));
  EXPECT_TRUE(Active("Rilo/Crazy"));
  for (const char* path : {"RiloRoomThings/Console", "Kitchen/CookingSpot"})
    EXPECT_FALSE(FindObjectAt(world, path)->GetComponent<ItemScript>()->Enabled()) << path << " is of the day";
  EXPECT_FALSE(TaskTimer::Instance().isRunning);
  EXPECT_FALSE(Active("HUD/GameUI/HintButton")) << "the batteries are found";
  // After a catch the game restarts here: she wakes out of sight of where the player falls in.
  Seconds(5);
  EXPECT_TRUE(Active("HUD/GameUI")) << "caught at once after a load";
}

TEST_F(RiloHouse, TheNightsBatteryHuntOffersTheHint) {
  for (int id : {20, 21, 22, 23, 24, 25, 27}) Store().SetInt("Task" + std::to_string(id), 1);
  for (int id : {27, 30}) Store().SetInt("TaskAssigned" + std::to_string(id), 1);
  Store().SetInt("is_need_show_rilo", 1);
  Load();
  EXPECT_TRUE(Active("HUD/GameUI/HintButton"));
}
