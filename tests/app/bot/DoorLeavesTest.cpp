// The bot's routes round open door leaves: a leg that crosses a leaf is led round its free
// end, first on the side it comes from, then on the side it goes to; one that keeps to a side,
// passes well beyond the end or crosses behind the hinge is left as it is.
#include <gtest/gtest.h>

#include "app/bot/DoorLeaves.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"

using engine::Vector3;

namespace {

constexpr float CLEARANCE = 0.5f;
const DoorLeaf LEAF{{0, 0, 0}, {1, 0, 0}};  // from the hinge along +x; its way round at x = 1.5

void ExpectRoute(const std::vector<Vector3>& route, const std::vector<Vector3>& expected, const char* what) {
  ASSERT_EQ(route.size(), expected.size()) << what;
  for (std::size_t i = 0; i < route.size(); ++i) {
    EXPECT_NEAR(route[i].x, expected[i].x, 1e-4f) << what << ", corner " << i;
    EXPECT_NEAR(route[i].y, expected[i].y, 1e-4f) << what << ", corner " << i;
    EXPECT_NEAR(route[i].z, expected[i].z, 1e-4f) << what << ", corner " << i;
  }
}

}  // namespace

TEST(DoorLeaves, ALegAcrossALeafGoesRoundItsFreeEndFromSideToSide) {
  struct Case {
    const char* what;
    Vector3 from;
    std::vector<Vector3> route;
    std::vector<Vector3> expected;
  };
  const Case cases[] = {
      {"across the leaf", {0.5f, 0, -2}, {{0.5f, 0, 2}}, {{1.5f, 0, -0.5f}, {1.5f, 0, 0.5f}, {0.5f, 0, 2}}},
      {"the other way across", {0.2f, 0, 1}, {{0.8f, 0, -1}}, {{1.5f, 0, 0.5f}, {1.5f, 0, -0.5f}, {0.8f, 0, -1}}},
      {"just past its end, nearer than the clearance",
       {1.2f, 0, -1},
       {{1.2f, 0, 1}},
       {{1.5f, 0, -0.5f}, {1.5f, 0, 0.5f}, {1.2f, 0, 1}}},
      {"already out past its end", {1.4f, 0, -0.2f}, {{0.5f, 0, 1}}, {{1.5f, 0, 0.5f}, {0.5f, 0, 1}}},
      {"on the second leg, at the corners' height",
       {-2, 0.05f, -1},
       {{0.5f, 0.05f, -1}, {0.5f, 0.05f, 1}},
       {{0.5f, 0.05f, -1}, {1.5f, 0.05f, -0.5f}, {1.5f, 0.05f, 0.5f}, {0.5f, 0.05f, 1}}},
      {"along one side", {0.5f, 0, -2}, {{0.5f, 0, -0.2f}, {2, 0, -0.1f}}, {{0.5f, 0, -0.2f}, {2, 0, -0.1f}}},
      {"well beyond its end", {2, 0, -2}, {{2, 0, 2}}, {{2, 0, 2}}},
      {"behind the hinge, in the wall", {-0.5f, 0, -1}, {{-0.5f, 0, 1}}, {{-0.5f, 0, 1}}},
  };
  for (const Case& c : cases) ExpectRoute(RouteRoundLeaves(c.from, c.route, {LEAF}, CLEARANCE), c.expected, c.what);
}

TEST(DoorLeaves, EachLeafCrossedIsGoneRoundOnceAndNoLeafLeavesTheRouteAsItIs) {
  const DoorLeaf far{{5, 0, 0}, {5, 0, 1}};  // along +z; its way round at z = 1.5
  const std::vector<Vector3> route =
      RouteRoundLeaves({0.5f, 0, -1}, {{0.5f, 0, 1}, {6, 0, 0.5f}}, {LEAF, far}, CLEARANCE);
  ExpectRoute(route, {{1.5f, 0, -0.5f}, {1.5f, 0, 0.5f}, {0.5f, 0, 1}, {4.5f, 0, 1.5f}, {5.5f, 0, 1.5f}, {6, 0, 0.5f}},
              "two leaves");
  ExpectRoute(RouteRoundLeaves({0.5f, 0, -1}, {{0.5f, 0, 1}}, {}, CLEARANCE), {{0.5f, 0, 1}}, "no leaf");
}

TEST(DoorLeaves, ALeafReachesFromItsHingeAlongItsBoxTurnedAsTheDoorStands) {
  engine::World world;
  engine::SceneObject& door = world.CreateObject("KitchenDoor");
  door.GetTransform().SetPosition({3, 1, -0.55f});
  door.GetTransform().SetRotation(engine::Quaternion::Euler(0, -180, 0));  // opened, into the hall
  auto* box = door.AddComponent<engine::BoxCollider>();
  box->center = {0.55f, 0, 0};
  box->size = {1.1f, 2.15f, 0.06f};
  std::optional<DoorLeaf> leaf = LeafOf(door);
  ASSERT_TRUE(leaf);
  EXPECT_NEAR(Vector3::Distance(leaf->hinge, {3, 1, -0.55f}), 0, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(leaf->end, {1.9f, 1, -0.55f}), 0, 1e-4f);
  box->center = {-0.5f, 0, 0};  // a leaf hung the other way reaches along -x
  box->size = {1, 2, 0.06f};
  leaf = LeafOf(door);
  ASSERT_TRUE(leaf);
  EXPECT_NEAR(Vector3::Distance(leaf->end, {4, 1, -0.55f}), 0, 1e-4f);
  EXPECT_FALSE(LeafOf(world.CreateObject("NoBox"))) << "a door without a box has no leaf to go round";
}
