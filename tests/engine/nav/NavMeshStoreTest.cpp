#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshStore.h"

using namespace engine;

namespace nav_test {
namespace {

// A yard with a wall across it, as scene 0 "Yard" of a build list, and a store
// folder of its own.
class NavMeshStoreTest : public NavFixture {
 protected:
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("rilo-navstore-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::path file = folder / "Yard.navmesh";

  NavMeshStoreTest() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    world.Scenes().SetBuildList({{0, "Yard", "scenes/Yard.json"}});
    Floor();
  }
  ~NavMeshStoreTest() override { std::filesystem::remove_all(folder); }

  // Bakes the world as it stands into the store, as the content build does.
  void StoreTheBake() {
    const NavGeometry geometry = NavGeometry::Collect(world);
    std::string error;
    const auto mesh = NavMeshData::Bake(geometry, NavBakeSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_TRUE(NavMeshStore::Write(file, NavMeshStore::Fingerprint(geometry, NavBakeSettings{}), *mesh, error))
        << error;
  }

  bool Walkable(Vector3 point) {
    NavMeshHit hit;
    return nav.SamplePosition(point, 0.1f, hit);
  }
};

TEST_F(NavMeshStoreTest, AStoredMeshOfTheSameGeometryIsReadInsteadOfBaked) {
  Wall("Wall", {-10, 0, 0}, {10, 0, 0});
  StoreTheBake();
  nav.AddStoreFolder(folder / "elsewhere");  // missing folders are passed over
  nav.AddStoreFolder(folder);
  LogCapture log;
  ASSERT_TRUE(nav.Mesh());
  EXPECT_TRUE(log.Contains("read from its store"));
  EXPECT_TRUE(Walkable({3, 0, 3}));
  EXPECT_FALSE(Walkable({3, 2, 0})) << "the wall's top is narrower than an agent";
  NavMeshAgent& agent = Agent("Walker", {0, 0, -5});
  agent.SetDestination({0, 0, 5});
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 30)) << "the stored mesh links round the wall's ends";
}

TEST_F(NavMeshStoreTest, AStoredMeshOfOtherGeometryIsBakedAgainWithANote) {
  SceneObject& wall = Wall("Wall", {-10, 0, 0}, {10, 0, 0});
  StoreTheBake();
  wall.GetTransform().SetPosition({0, 1, 6});  // the scene's file moved it since the content was built
  nav.AddStoreFolder(folder);
  LogCapture log;
  ASSERT_TRUE(nav.Mesh());
  EXPECT_TRUE(log.Contains("was baked from other geometry"));
  EXPECT_TRUE(log.Contains("baked in"));
  EXPECT_TRUE(Walkable({3, 0, 0})) << "where the wall stood";
  EXPECT_FALSE(Walkable({3, 0, 6}));
  nav.SourcesChanged();
  ASSERT_TRUE(nav.Mesh());
  EXPECT_EQ(log.Count("was baked from other geometry"), 1) << "noted once a scene";
}

TEST_F(NavMeshStoreTest, ADamagedStoreIsRefusedAndTheMeshBaked) {
  Wall("Wall", {-10, 0, 0}, {10, 0, 0});
  StoreTheBake();
  std::vector<char> whole;
  {
    std::ifstream in(file, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(whole.size(), 100u);
  struct Damage {
    const char* name;
    std::function<void(std::vector<char>&)> apply;
  };
  const Damage damages[] = {
      {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
      {"cut short", [](std::vector<char>& bytes) { bytes.resize(bytes.size() / 2); }},
      {"a byte of the tile changed", [](std::vector<char>& bytes) { bytes[bytes.size() - 40] ^= 0x5a; }},
      {"another file's magic", [](std::vector<char>& bytes) { bytes[0] = 'X'; }},
      {"overlong", [](std::vector<char>& bytes) { bytes.insert(bytes.end(), 16, '\0'); }},
  };
  nav.AddStoreFolder(folder);
  for (const Damage& damage : damages) {
    std::vector<char> bytes = whole;
    damage.apply(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    LogCapture log;
    nav.SourcesChanged();
    ASSERT_TRUE(nav.Mesh()) << damage.name;
    EXPECT_TRUE(log.Contains("is refused")) << damage.name;
    EXPECT_TRUE(log.Contains("baked in")) << damage.name;
    EXPECT_TRUE(Walkable({3, 0, 3})) << damage.name;
  }
}

// A tile whose header claims more than the tile holds never reaches Detour.
TEST(NavMeshData, AStoredTileShorterThanItsHeaderIsRefused) {
  World world;
  NavSystem nav(world);
  SceneObject& floor = world.CreateObject("Floor");
  floor.AddComponent<BoxCollider>()->size = {10, 1, 10};
  floor.AddComponent<NavMeshStatic>();
  ASSERT_TRUE(nav.Mesh());
  const std::span<const unsigned char> tile = nav.Mesh()->Tile();
  std::string error;
  EXPECT_TRUE(NavMeshData::FromStored(tile, NavBakeSettings{}, error)) << error;
  EXPECT_FALSE(NavMeshData::FromStored(tile.first(tile.size() - 8), NavBakeSettings{}, error));
  EXPECT_FALSE(NavMeshData::FromStored(tile.first(10), NavBakeSettings{}, error));
}

}  // namespace
}  // namespace nav_test
