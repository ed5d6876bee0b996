#include <gtest/gtest.h>

#include <cstring>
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
  for (const Damage& damage : damages) {
    std::vector<char> bytes = whole;
    damage.apply(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The yard loaded afresh: a mesh in hand is never read again.
    World yard;
    NavSystem yardNav(yard);
    yard.Scenes().SetBuildList({{0, "Yard", "scenes/Yard.json"}});
    for (const auto& [center, size] :
         {std::pair<Vector3, Vector3>{{0, -0.5f, 0}, {20, 1, 20}}, {{0, 1, 0}, {20, 2, 0.4f}}}) {
      SceneObject& box = yard.CreateObject("Box");
      box.GetTransform().SetPosition(center);
      box.AddComponent<BoxCollider>()->size = size;
      box.AddComponent<NavMeshStatic>();
    }
    yardNav.AddStoreFolder(folder);
    LogCapture log;
    ASSERT_TRUE(yardNav.Mesh()) << damage.name;
    EXPECT_TRUE(log.Contains("is refused")) << damage.name;
    EXPECT_TRUE(log.Contains("baked in")) << damage.name;
    NavMeshHit hit;
    EXPECT_TRUE(yardNav.SamplePosition({3, 0, 3}, 0.1f, hit)) << damage.name;
  }
}

// Stored bytes that are cut short, run on, or hold a tile whose header claims more
// than the tile holds never reach Detour.
TEST(NavMeshData, DamagedStoredTilesAreRefused) {
  World world;
  NavSystem nav(world);
  SceneObject& floor = world.CreateObject("Floor");
  floor.AddComponent<BoxCollider>()->size = {10, 1, 10};
  floor.AddComponent<NavMeshStatic>();
  ASSERT_TRUE(nav.Mesh());
  ASSERT_GT(nav.Mesh()->TileCount(), 1) << "a 10 m floor spans tiles";
  const std::vector<unsigned char> whole = nav.Mesh()->Stored();
  const NavGeometry geometry = NavGeometry::Collect(world);
  std::string error;
  const auto read = NavMeshData::FromStored(whole, geometry, NavBakeSettings{}, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->PolygonCount(), nav.Mesh()->PolygonCount());
  // The first tile's header follows the layout (7 floats, 3 counts) and its size;
  // Detour's header starts with its magic, version, x, y, layer and user id, then the
  // polygon count.
  constexpr std::size_t FIRST_HEADER = 10 * 4 + 4;
  constexpr std::size_t POLYGON_COUNT = FIRST_HEADER + 6 * 4;
  std::int32_t magic = 0;
  std::memcpy(&magic, whole.data() + FIRST_HEADER, sizeof magic);
  ASSERT_EQ(magic, 'D' << 24 | 'N' << 16 | 'A' << 8 | 'V') << "Detour's tile where the layout ends";
  struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
  };
  const Damage damages[] = {
      {"cut short by 8 bytes", [](std::vector<unsigned char>& bytes) { bytes.resize(bytes.size() - 8); }},
      {"only 10 bytes", [](std::vector<unsigned char>& bytes) { bytes.resize(10); }},
      {"running on", [](std::vector<unsigned char>& bytes) { bytes.insert(bytes.end(), 4, 0); }},
      {"a tile claiming more polygons than it holds",
       [](std::vector<unsigned char>& bytes) {
         std::int32_t polygons = 0;
         std::memcpy(&polygons, bytes.data() + POLYGON_COUNT, sizeof polygons);
         polygons += 1000;
         std::memcpy(bytes.data() + POLYGON_COUNT, &polygons, sizeof polygons);
       }},
      {"another layout of tiles",
       [](std::vector<unsigned char>& bytes) {
         std::int32_t across = 0;
         std::memcpy(&across, bytes.data() + 7 * 4, sizeof across);
         ++across;
         std::memcpy(bytes.data() + 7 * 4, &across, sizeof across);
       }},
  };
  for (const Damage& damage : damages) {
    std::vector<unsigned char> bytes = whole;
    damage.apply(bytes);
    error.clear();
    EXPECT_FALSE(NavMeshData::FromStored(bytes, geometry, NavBakeSettings{}, error)) << damage.name;
    EXPECT_FALSE(error.empty()) << damage.name;
  }
}

}  // namespace
}  // namespace nav_test
