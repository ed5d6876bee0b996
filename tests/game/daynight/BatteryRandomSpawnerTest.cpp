#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// A template that makes one empty object named after its path.
class NamedTemplate final : public ObjectTemplate {
 public:
  explicit NamedTemplate(std::string path) : _path(std::move(path)) {}
  const std::string& Path() const override { return _path; }
  SceneObject* Instantiate(World& world, SceneObject* parent) const override {
    return &world.CreateObject(_path, parent);
  }

 private:
  std::string _path;
};

class BatteryRandomSpawnerTest : public GameFixture {
 protected:
  BatteryRandomSpawnerTest() {
    // The source answers for whatever path is asked, so the four template names need no content
    // behind them.
    world.Templates().SetSource(
        [](const std::string& path, std::string&) { return std::make_shared<const NamedTemplate>(path); });
    // A fixed seed makes the random choices the same in each run, which the bounds of the shuffle
    // test rely on.
    Random::Seed(11);
    spawner = world.CreateObject("Spawner").AddComponent<BatteryRandomSpawner>();
    spawner->batteryTemplates = {{"BatteryA"}, {"BatteryB"}, {"BatteryC"}, {"BatteryD"}};
  }

  void AddPoints(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& point = world.CreateObject("Point" + std::to_string(i));
      // The x coordinate equals the point's index, so a battery's position tells which point it
      // took. The turn of 30 degrees per index gives the points different rotations to compare.
      point.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
      point.GetTransform().SetEulerAngles({0, 30.0f * i, 0});
      spawner->spawnPoints.push_back(&point);
    }
  }

  // Every battery made so far, by template name.
  std::vector<SceneObject*> Batteries() const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : world.AllObjects())
      if (object->Name().starts_with("Battery")) found.push_back(object);
    return found;
  }

  BatteryRandomSpawner* spawner = nullptr;
};

}  // namespace

TEST_F(BatteryRandomSpawnerTest, SixPointsGetFourDistinctPointsEachWithItsOwnTemplate) {
  AddPoints(6);
  spawner->SpawnAllBatteries();
  const std::vector<SceneObject*> batteries = Batteries();
  ASSERT_EQ(batteries.size(), 4u);
  std::set<std::string> names;
  std::set<float> xs;
  for (SceneObject* battery : batteries) {
    names.insert(battery->Name());
    const Transform& pose = battery->GetTransform();
    EXPECT_EQ(pose.Parent(), nullptr);
    // Adding 0.5 before the cast rounds to the nearest index, so an x of 2.9999 still gives 3 and
    // not 2.
    const int index = static_cast<int>(pose.Position().x + 0.5f);
    const Transform& point = spawner->spawnPoints[index]->GetTransform();
    EXPECT_EQ(pose.Position(), point.Position());
    EXPECT_NEAR(pose.EulerAngles().y, point.EulerAngles().y, 1e-3);
    xs.insert(pose.Position().x);
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(xs.size(), 4u);
}

TEST_F(BatteryRandomSpawnerTest, EachCallAddsFourMoreAndLeavesTheEarlierOnes) {
  AddPoints(4);
  spawner->SpawnAllBatteries();
  spawner->SpawnAllBatteries();
  EXPECT_EQ(Batteries().size(), 8u);
}

TEST_F(BatteryRandomSpawnerTest, AWrongSetupIsLoggedAndPlacesNothing) {
  struct Case {
    int templates;
    int points;
    const char* message;
  };
  // The last case breaks both rules and expects the template message alone, so the templates have
  // to be checked before the points, with a return after the first error.
  for (const Case& c :
       {Case{4, 3, "Нужно минимум 4 позиции для спавна!"}, Case{3, 6, "Нужно ровно 4 префаба батареек!"},
        Case{5, 6, "Нужно ровно 4 префаба батареек!"}, Case{0, 0, "Нужно ровно 4 префаба батареек!"}}) {
    // The list is carried over from the case before: resize cuts it, or fills it up with BatteryA.
    // From 3 to 5, for instance, it gains two entries.
    spawner->batteryTemplates.resize(c.templates, TemplateRef{"BatteryA"});
    spawner->spawnPoints.clear();
    AddPoints(c.points);
    LogCapture log;
    spawner->SpawnAllBatteries();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.templates << " templates, " << c.points << " points";
    EXPECT_TRUE(log.Contains(c.message)) << c.templates << " templates, " << c.points << " points";
    EXPECT_TRUE(Batteries().empty());
  }
}

TEST_F(BatteryRandomSpawnerTest, AMissingPointIsLoggedAndTheOtherBatteriesArePlaced) {
  AddPoints(4);
  world.Destroy(spawner->spawnPoints[2].Get());
  // A frame passes between the destruction and the spawn, so the spawner meets a reference whose
  // object is gone, while the list still has its four entries.
  Frames(1);
  LogCapture log;
  spawner->SpawnAllBatteries();
  EXPECT_TRUE(log.Contains("a spawn point is missing"));
  EXPECT_EQ(Batteries().size(), 3u);
}

TEST_F(BatteryRandomSpawnerTest, TheShuffleMakesEveryOrderEquallyLikely) {
  std::map<std::array<int, 3>, int> orders;
  constexpr int RUNS = 6000;
  for (int run = 0; run < RUNS; ++run) {
    std::vector<int> items{0, 1, 2};
    BatteryRandomSpawner::Shuffle(items);
    ++orders[{items[0], items[1], items[2]}];
  }
  ASSERT_EQ(orders.size(), 6u);
  // A biased shuffle (swapping with any element) gives 888 or 1111 of 6000 to some orders.
  for (const auto& [order, count] : orders) {
    // Six orders in 6000 runs make 1000 expected for each, and the bounds allow 80 either way.
    // Swapping with any element has 27 equally likely paths, which cannot be shared evenly among
    // six orders.
    EXPECT_GT(count, 920);
    EXPECT_LT(count, 1080);
  }
}

TEST_F(BatteryRandomSpawnerTest, TheBatteryTemplateOfTheRoomIsPlacedAsAnItem) {
  content.Install(world);
  AddPoints(4);
  spawner->batteryTemplates = {{"InventoryItems/Battery"},
                               {"InventoryItems/BatteryBlue"},
                               {"InventoryItems/Battery"},
                               {"InventoryItems/BatteryBlue"}};
  LogCapture log;
  spawner->SpawnAllBatteries();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(Batteries().size(), 4u);
}
