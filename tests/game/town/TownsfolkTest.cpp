/*
 * Runs walkers on a small navigable street and checks their cycle of pausing, walking, talking and
 * going home, then checks how the town's clock sends them home and lets them out. The fixture lays
 * the floor and one point of each kind; each test adds its walkers and runs frames so that they
 * start before it gives them orders. Pauses and speeds are random within limits, so the waits are
 * chosen to hold for the shortest and the longest draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/town/CityPointsManager.h"
#include "game/town/CivilianController.h"
#include "game/town/DayNightManager.h"
#include "game/town/NPCManager.h"
#include "tests/game/GameFixture.h"

using engine::Vector3;

namespace {

// A walled square of street, 20 x 20, with the town's points: walkers spawn in the
// west, walk to a point in the east, and go home through a door in the north.
class TownsfolkTest : public GameFixture {
 protected:
  void SetUp() override {
    engine::Random::Seed(7);
    engine::SceneObject& floor = world.CreateObject("Street");
    // The box is 1 high and centred at -0.5, so its top lies at height 0, where the points are
    // placed.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    floor.AddComponent<engine::NavMeshStatic>();

    engine::SceneObject& town = world.CreateObject("CityPoints");
    points = town.AddComponent<CityPointsManager>();
    // With a single point in each list, a random choice can have only one result, and the tests
    // can name the place where a walker must end up.
    points->SpawnPoints = {&Point("Spawn", {-6, 0, 0})};
    points->TargetPoints = {&Point("Target", {6, 0, 0})};
    points->Doors = {&Point("Door", {0, 0, 8})};
  }

  engine::SceneObject& Point(const std::string& name, Vector3 at) {
    engine::SceneObject& point = world.CreateObject(name);
    point.GetTransform().SetPosition(at);
    return point;
  }

  CivilianController& Civilian() {
    engine::SceneObject& body = world.CreateObject("Walker");
    engine::NavMeshAgent* agent = body.AddComponent<engine::NavMeshAgent>();
    // The agent stops up to 0.5 short of its goal, which is why arrival is checked with limits of
    // 0.6 and 0.7 instead of an exact position.
    agent->stoppingDistance = 0.5f;
    agent->radius = 0.3f;
    CivilianController* civilian = body.AddComponent<CivilianController>();
    civilian->Name = "Walker";
    civilian->Conversations = {"town_walker_hello"};
    return *civilian;
  }

  engine::SceneObject& Player(Vector3 at) {
    engine::SceneObject& player = Point("Player", at);
    player.SetTag("Player");
    return player;
  }

  // Distance on the ground only; height is left out, so the agent's vertical placement cannot
  // affect a check.
  static float Distance(const engine::SceneObject& a, Vector3 b) {
    const Vector3 at = a.GetTransform().Position();
    return std::hypot(at.x - b.x, at.z - b.z);
  }

  engine::NavSystem nav{world};
  CityPointsManager* points = nullptr;
};

TEST_F(TownsfolkTest, AWalkerAppearsNearASpawnPointPausesThenWalksToATarget) {
  CivilianController& walker = Civilian();
  Frames(1);
  // The walker may be offset by up to 1.5 along both x and z, so the farthest corner is 1.5 *
  // sqrt(2), about 2.12, from the point.
  EXPECT_LE(Distance(walker.Object(), {-6, 0, 0}), 1.5f * std::sqrt(2.0f) + 0.01f);
  EXPECT_FALSE(walker.hasPath) << "it pauses before its first walk";

  Seconds(2.9);
  EXPECT_FALSE(walker.hasPath) << "a pause lasts at least 3 s";
  // About 9.1 s have now passed, beyond the longest pause. A walker that set off after only 3 s
  // must still be on its way, so the walk has to last more than 6.1 s.
  Seconds(6.2);
  ASSERT_TRUE(walker.hasPath) << "and at most 9 s";
  EXPECT_EQ(walker.target.Get(), world.Find("Target"));

  Seconds(12);
  EXPECT_LT(Distance(walker.Object(), {6, 0, 0}), 0.6f);
  EXPECT_FALSE(walker.hasPath) << "arrived, it pauses again";
}

TEST_F(TownsfolkTest, SpokenToItStopsFacesThePlayerAndWaitsUntilThePlayerLeaves) {
  CivilianController& walker = Civilian();
  Seconds(10);  // on its way east
  ASSERT_TRUE(walker.hasPath);
  const Vector3 stoppedAt = walker.GetTransform().Position();
  // The walk runs along x and the player stands along z, so a facing.z above 0.95, within about 18
  // degrees of north, shows a real turn and not the old heading.
  engine::SceneObject& player = Player(stoppedAt + Vector3{0, 0, 2});  // to its north

  walker.SpeakwithHero();
  Seconds(4);
  const Vector3 facing = walker.GetTransform().Rotation() * Vector3{0, 0, 1};
  EXPECT_GT(facing.z, 0.95f) << "it has turned towards the player";
  EXPECT_LT(Distance(walker.Object(), stoppedAt), 0.3f);

  Seconds(6);
  EXPECT_LT(Distance(walker.Object(), stoppedAt), 0.3f) << "after talking it stays until the player leaves";

  engine::Collider* playerBody = player.AddComponent<engine::SphereCollider>();
  // The callback is called directly and the player is not moved; the collider is there to be
  // passed as the body that left.
  walker.OnTriggerExit(*playerBody);
  Seconds(2.9);
  EXPECT_LT(Distance(walker.Object(), stoppedAt), 0.3f) << "then it pauses first";
  Seconds(20);  // a pause of up to 9 s, then the walk
  EXPECT_LT(Distance(walker.Object(), {6, 0, 0}), 0.6f) << "and walks on to a target";
}

TEST_F(TownsfolkTest, SentHomeItWalksToTheDoorAndHidesAndComesOutAgain) {
  CivilianController& walker = Civilian();
  Frames(1);  // in its first pause: sent home now, it must not walk on to a street target afterwards
  walker.GoToHome(world.Find("Door"));
  EXPECT_TRUE(walker.isGoingHome);
  EXPECT_GE(walker.agent->speed, 1.5f);
  EXPECT_LE(walker.agent->speed, 1.75f);
  // From the farthest spawn corner the door is about 12.1 away, roughly 8 s at the slowest speed
  // of 1.5, so 12 s is enough for any draw.
  Seconds(12);
  EXPECT_TRUE(walker.IsAtHome());
  EXPECT_LT(Distance(walker.Object(), {0, 0, 8}), 0.7f);

  walker.GoToHome(world.Find("Door"));
  Seconds(2);
  EXPECT_TRUE(walker.IsAtHome()) << "sent home again while hidden, it stays hidden";

  walker.OutFromHome();
  EXPECT_FALSE(walker.IsAtHome());
  EXPECT_FALSE(walker.isGoingHome);
  Seconds(25);
  EXPECT_LT(Distance(walker.Object(), {6, 0, 0}), 0.6f) << "out again, it wanders to the targets";
}

struct ClockCase {
  float time;    // the clock when the town checks
  bool wasHome;  // the town's phase before
  bool home;     // its phase after
};

class TownClockTest : public TownsfolkTest, public testing::WithParamInterface<ClockCase> {};

// The phase depends on the previous phase as well as on the hour, so each case first brings the
// town into its starting phase and then makes one decision.
TEST_P(TownClockTest, TheTownGoesHomeAfterItsHourAndComesOutBetweenItsHours) {
  const ClockCase& check = GetParam();
  engine::SceneObject& sky = world.CreateObject("DayNight");
  DayNightManager* clock = sky.AddComponent<DayNightManager>();
  NPCManager* town = world.CreateObject("Town").AddComponent<NPCManager>();
  town->GoingOutHour = 8;
  town->GoingHomeHour = 20;
  CivilianController& walker = Civilian();
  town->Civilians = {&walker};
  Frames(1);
  if (check.wasHome) {
    // One second past 20:00 (72000) sends the town home through the same decision that is under
    // test, so the walkers are sent home too.
    clock->time = 72001;
    town->CheckTimeAndDecide();
  }
  ASSERT_EQ(town->SendEveryoneToHome, check.wasHome);

  clock->time = check.time;
  town->CheckTimeAndDecide();
  EXPECT_EQ(town->SendEveryoneToHome, check.home);
  EXPECT_EQ(walker.isGoingHome, check.home);
}

// Both limits are strict: 72001 sends the town home but 72000 does not, and 28801 lets it out but
// 28800 does not. At 72000 the town keeps whichever phase it had, which is why that time appears
// twice with different results.
INSTANTIATE_TEST_SUITE_P(Hours, TownClockTest,
                         testing::Values(ClockCase{72000, false, false}, ClockCase{72001, false, true},
                                         ClockCase{28801, true, false}, ClockCase{28800, true, true},
                                         ClockCase{72000, true, true}, ClockCase{3600, true, true}));

TEST_F(TownsfolkTest, TheTownChecksItsClockEveryTenSeconds) {
  DayNightManager* clock = world.CreateObject("DayNight").AddComponent<DayNightManager>();
  NPCManager* town = world.CreateObject("Town").AddComponent<NPCManager>();
  town->Civilians = {&Civilian()};
  Frames(1);
  // The clock is not driven, so it stays at 80000, about 22:13. The checks then fall at about 9.8
  // s and 10.2 s, on either side of the town's first look at the clock.
  clock->time = 80000;
  Seconds(9.8);
  EXPECT_FALSE(town->SendEveryoneToHome);
  Seconds(0.4);
  EXPECT_TRUE(town->SendEveryoneToHome);
}

}  // namespace
