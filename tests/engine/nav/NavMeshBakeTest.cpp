#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "NavFixture.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavClasses.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace nav_test {
namespace {

class NavMeshBakeTest : public NavFixture {
 protected:
  // The ground point within `reach` of `point`, or nothing.
  std::optional<Vector3> Ground(Vector3 point, float reach = 0.1f) {
    // The default reach is only 0.1, so a result means ground at the point itself and not
    // somewhere beside it.
    NavMeshHit hit;
    if (!nav.SamplePosition(point, reach, hit)) return std::nullopt;
    return hit.position;
  }

  // Carries only the mark and no collider, so any ground must come from colliders added to it or
  // to its children.
  SceneObject& Marked(const std::string& name, Vector3 position, SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    object.AddComponent<NavMeshStatic>();
    return object;
  }
};

// One shape to bake and a point that should lie on its walkable top.
struct GroundCase {
  const char* name;
  std::function<void(SceneObject&)> shape;  // on a marked object at the origin
  Vector3 top;                              // a point of the walkable top
};

TEST_F(NavMeshBakeTest, EveryColliderShapeGivesGroundOnItsTop) {
  const std::vector<GroundCase> cases = {
      {"box",
       [](SceneObject& o) {
         // The box is centred on its object, so a height of 1 puts the top at 0.5.
         o.AddComponent<BoxCollider>()->size = {6, 1, 6};
       },
       {1, 0.5f, 1}},
      {"mirrored box",
       [](SceneObject& o) {
         // A negative scale turns the winding of triangles around, and the top must count as
         // facing up all the same.
         o.GetTransform().SetLocalScale({-1, 1, 1});
         o.AddComponent<BoxCollider>()->size = {6, 1, 6};
       },
       {1, 0.5f, 1}},
      {"box off centre",
       [](SceneObject& o) {
         auto* box = o.AddComponent<BoxCollider>();
         box->size = {6, 1, 6};
         // The collider's own offset is added: 2 plus half the height gives 2.5.
         box->center = {0, 2, 0};
       },
       {1, 2.5f, 1}},
      {"plane", [](SceneObject& o) { o.AddComponent<MeshCollider>()->mesh = "plane"; }, {1, 0, 1}},
      {"capsule along x",
       [](SceneObject& o) {
         auto* capsule = o.AddComponent<CapsuleCollider>();
         capsule->radius = 3;
         capsule->height = 12;
         // Direction 0 lays the capsule along x, so its top is one radius up, at 3, and not at
         // half its height, 6.
         capsule->direction = 0;
       },
       {4, 3, 0}},
      {"sphere", [](SceneObject& o) { o.AddComponent<SphereCollider>()->radius = 6; }, {0, 6, 0}},
      {"ramp at 30 degrees",
       [](SceneObject& o) {
         // Half the thickness, 0.1, is measured across the slope. Straight up from the centre the
         // surface lies at 0.1 / cos 30 = 0.115.
         o.GetTransform().SetEulerAngles({-30, 0, 0});
         o.AddComponent<BoxCollider>()->size = {6, 0.2f, 6};
       },
       {0, 0.1f / std::cos(30 * DEG_TO_RAD), 0}},
  };
  for (const GroundCase& c : cases) {
    // A world for each case, because all shapes sit at the origin and ground from an earlier one
    // could answer for a later one. The system is declared after its world and so is destroyed
    // before it.
    World caseWorld;
    NavSystem caseNav(caseWorld);
    SceneObject& object = caseWorld.CreateObject(c.name);
    c.shape(object);
    object.AddComponent<NavMeshStatic>();
    NavMeshHit hit;
    // Searches within 0.3, but the height is then held to 0.15, so ground found well above or
    // below the top does not pass.
    ASSERT_TRUE(caseNav.SamplePosition(c.top, 0.3f, hit)) << c.name;
    EXPECT_NEAR(hit.position.y, c.top.y, 0.15f) << c.name;
  }
}

TEST_F(NavMeshBakeTest, SteepOrUnwalkableSurfacesGiveNoGround) {
  LogCapture log;
  SceneObject& steep = Box("Steep", {0, 0, 0}, {6, 0.2f, 6});
  // Twice the slope of the ramp that gives ground in the shape test.
  steep.GetTransform().SetEulerAngles({-60, 0, 0});
  Box("Table", {20, 0, 0}, {4, 1, 4}, /*walkable*/ false);
  // Neither object gives ground, so there is no mesh at all, rather than an empty one.
  EXPECT_EQ(nav.Mesh(), nullptr);
  EXPECT_TRUE(log.Contains("No navigation mesh: its colliders give no ground an agent can stand on"));
  NavMeshHit hit;
  // The point lies right on the table's top, so it is the mark and not the distance that rules it
  // out.
  EXPECT_FALSE(nav.SamplePosition({20, 0.5f, 0}, 1, hit));
}

TEST_F(NavMeshBakeTest, AMarkCoversItsChildrenButNotWhatMovesOrIsLeftOut) {
  SceneObject& house = Marked("House", {0, 0, 0});
  // Has no mark of its own; it becomes ground only through its parent's.
  SceneObject& floor = world.CreateObject("Floor", &house);
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->size = {20, 1, 20};
  // Builds an unmarked child of the house, 1.5 m wide and 2 m high. Raising the centre by 1 stands
  // it on the floor. A block that counts puts its middle 0.75 m from its sides, well beyond the
  // 0.1 reach used below.
  auto block = [&](const char* name, Vector3 at) -> SceneObject& {
    SceneObject& object = world.CreateObject(name, &house);
    object.GetTransform().SetPosition(at + Vector3{0, 1, 0});
    object.AddComponent<BoxCollider>()->size = {1.5f, 2, 1.5f};
    return object;
  };
  block("Pillar", {5, 0, 5});
  // A child's own mark takes precedence over the one it would get from the house.
  block("Door", {-5, 0, -5}).AddComponent<NavMeshStatic>()->ignoreFromBuild = true;
  block("Trigger", {5, 0, -5}).GetComponent<BoxCollider>()->isTrigger = true;
  block("Crate", {-5, 0, 5}).AddComponent<Rigidbody>();
  block("Companion", {0, 0, 5}).AddComponent<NavMeshAgent>();
  block("Hidden", {0, 0, -5}).SetActive(false);
  block("Table", {-5, 0, 0}).AddComponent<NavMeshStatic>()->walkable = false;

  const std::vector<std::pair<Vector3, bool>> groundAt = {
      {{5, 0, 5}, false},   // a child of the mark stands in the way
      {{-5, 0, -5}, true},  // left out of the build
      {{5, 0, -5}, true},   // a trigger is no obstacle
      {{-5, 0, 5}, true},   // a rigid body moves
      {{0, 0, 5}, true},    // so does an agent
      {{0, 0, -5}, true},   // inactive
      {{-5, 0, 0}, false},  // an unwalkable mark still stands in the way
      {{-5, 2, 0}, false},  // and cannot be stood on
      {{2, 0, 2}, true},
  };
  for (const auto& [point, ground] : groundAt)
    EXPECT_EQ(Ground(point).has_value(), ground) << point.x << ", " << point.y << ", " << point.z;
}

TEST_F(NavMeshBakeTest, AMarkComingOrGoingBakesAgainAndAgentsPlanAnew) {
  // West ends at x = -1 and East starts at x = 1. The bridge spans -1.5 to 1.5 and so overlaps
  // both, but it is switched off before the agent plans.
  Box("West", {-5, -0.5f, 0}, {8, 1, 4});
  Box("East", {5, -0.5f, 0}, {8, 1, 4});
  SceneObject& bridge = Box("Bridge", {0, -0.5f, 0}, {3, 1, 2});
  bridge.SetActive(false);
  NavMeshAgent& agent = Agent("Walker", {-7, 0, 0});
  ASSERT_TRUE(agent.SetDestination({7, 0, 0}));
  Frames(60 * 4);
  EXPECT_TRUE(agent.IsPathPartial());
  // The agent has gone no further than the edge of the gap, at x = -1.
  EXPECT_LT(agent.GetTransform().Position().x, -0.9f);

  bridge.SetActive(true);
  // No new destination is set: the agent must notice the changed ground and plan to the old target
  // by itself.
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 10));
  EXPECT_FALSE(agent.IsPathPartial());
  EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {7, 0, 0}), 0.1f);

  // The agent now stands on East, so the same break is tested from the other side, with the way
  // back cut off.
  world.Destroy(&bridge);
  Frames(2);
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({-7, 0, 0}));
  Frames(60 * 4);
  EXPECT_TRUE(agent.IsPathPartial());
  EXPECT_GT(agent.GetTransform().Position().x, 0.9f);
}

TEST_F(NavMeshBakeTest, SamplePositionFindsTheNearestPointWithinReach) {
  Floor();
  NavMeshHit hit;
  // The point is 1 m above the floor, so a reach of 1.1 finds it and 0.8 does not.
  ASSERT_TRUE(nav.SamplePosition({2, 1, 3}, 1.1f, hit));
  EXPECT_NEAR(hit.position.x, 2, 0.01f);
  EXPECT_NEAR(hit.position.y, 0, 0.1f);
  EXPECT_NEAR(hit.position.z, 3, 0.01f);
  EXPECT_NEAR(hit.distance, 1, 0.1f);
  EXPECT_FALSE(nav.SamplePosition({2, 1, 3}, 0.8f, hit));
  // Beyond the floor's edge, less its agent radius.
  ASSERT_TRUE(nav.SamplePosition({11, 0, 0}, 2, hit));
  // The floor ends at 10 and the ground stops about 0.3 before that. From x = 11 this is 1.3 m
  // away, within the reach of 2.
  EXPECT_NEAR(hit.position.x, 9.7f, 0.15f);
  // A negative reach or a NaN coordinate finds nothing, even right over the floor.
  EXPECT_FALSE(nav.SamplePosition({2, 0, 3}, -1, hit));
  EXPECT_FALSE(nav.SamplePosition({NAN, 0, 3}, 1, hit));
}

TEST(NavClasses, ContentCanNameTheComponentsAndTheirMembers) {
  RegisterNavClasses();
  RegisterNavClasses();  // twice is harmless
  const ClassInfo* agent = ClassRegistry::Global().Find("NavMeshAgent");
  ASSERT_NE(agent, nullptr);
  for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "autoBraking", "radius",
                            "height", "baseOffset", "updateRotation", "isStopped"})
    EXPECT_NE(agent->FindField(field), nullptr) << field;
  std::vector<std::string> shown;
  // AllFields also lists the members that can only be read, which FindField does not return; the
  // loop below relies on that difference.
  for (const FieldInfo* field : agent->AllFields()) shown.push_back(field->name);
  for (const char* state :
       {"destination", "velocity", "pathPending", "hasPath", "isPathPartial", "remainingDistance", "isOnNavMesh"}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), state), shown.end()) << state;
    EXPECT_EQ(agent->FindField(state), nullptr) << state << " is read, not set";
  }
  for (const char* method : {"SetDestination", "ResetPath", "Warp", "SetVelocity"})
    EXPECT_TRUE(agent->HasMethod(method)) << method;
  const ClassInfo* mark = ClassRegistry::Global().Find("NavMeshStatic");
  ASSERT_NE(mark, nullptr);
  // An exact count, so a second registration that added the fields again would show up as 4.
  EXPECT_EQ(mark->fields.size(), 2u) << "walkable and ignoreFromBuild, described once";
}

// A change that reaches a few tiles bakes only those again, and the mesh comes out
// as a whole bake of the changed geometry would.
TEST_F(NavMeshBakeTest, AChangeBakesAgainOnlyTheTilesItReaches) {
  Floor();
  Wall("Edge", {-10, 0, 9.8f}, {10, 0, 9.8f});  // the bounds' top, whatever blocks come and go below it
  ASSERT_TRUE(nav.Mesh());
  const int tiles = nav.Mesh()->TileCount();
  ASSERT_GE(tiles, 9) << "a 20 m floor spans tiles";
  SceneObject* block = nullptr;
  struct Change {
    const char* name;
    std::function<void()> apply;
    int most;  // tiles baked again
  };
  const Change changes[] = {
      {"a block placed",
       [&] {
         block = &Box("Block", {-6, 0.5f, -6}, {1, 1, 1}, false);
       },
       4},
      {"the block moved",
       [&] {
         block->GetTransform().SetPosition({-5.5f, 0.5f, -6});  // reaching two tiles each way at most
         nav.SourcesChanged();
       },
       4},
      {"nothing changed", [&] { nav.SourcesChanged(); }, 0},
      {"the block taken away", [&] { block->SetActive(false); }, 4},
  };
  for (const Change& change : changes) {
    change.apply();
    const NavMeshData* mesh = nav.Mesh();
    ASSERT_TRUE(mesh) << change.name;
    EXPECT_LE(mesh->TilesBaked(), change.most) << change.name;
    EXPECT_GE(mesh->TilesBaked(), std::min(change.most, 1)) << change.name;
    std::string error;
    const auto whole = NavMeshData::Bake(NavGeometry::Collect(world), NavBakeSettings{}, error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(mesh->PolygonCount(), whole->PolygonCount()) << change.name;
    for (float x = -9.75f; x < 10; x += 0.5f) {
      for (float z = -9.75f; z < 10; z += 0.5f) {
        Vector3 here, there;
        const bool onMesh = mesh->Nearest({x, 0, z}, {0.05f, 0.3f, 0.05f}, here);
        ASSERT_EQ(onMesh, whole->Nearest({x, 0, z}, {0.05f, 0.3f, 0.05f}, there))
            << change.name << " at " << x << ", " << z;
        if (onMesh) {
          EXPECT_NEAR(here.y, there.y, 1e-3f) << change.name << " at " << x << ", " << z;
        }
      }
    }
  }
  EXPECT_TRUE(Ground({-5.5f, 0, -6})) << "where the block stood last";
  NavMeshAgent& agent = Agent("Walker", {-9, 0, -9});
  agent.SetDestination({9, 0, 8});
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }, 60 * 30)) << "the way crosses the tiles";
}

// The nearest point on the mesh is Detour's own over the whole box asked about, near
// the ground and far from it, over steps, tops and the foot of walls.
TEST_F(NavMeshBakeTest, TheNearestPointIsDetoursOwnOverTheWholeBox) {
  Floor();
  Box("Step", {3, 0.15f, 3}, {3, 0.3f, 3});
  Box("Crate", {-4, 0.5f, 4}, {2, 1, 2});
  Wall("Wall", {-10, 0, -2}, {4, 0, -2});
  const NavMeshData* mesh = nav.Mesh();
  ASSERT_TRUE(mesh);
  const Vector3 boxes[] = {{2, 4, 2}, {1, 2, 1}, {0.6f, 3, 0.6f}, {0.3f, 0.3f, 0.3f}};
  int found = 0, checked = 0;
  for (const Vector3& box : boxes) {
    for (const float y : {-0.6f, 0.0f, 0.3f, 0.9f, 1.4f, 2.5f, 4.5f}) {
      for (float x = -10.4f; x < 10.5f; x += 0.37f) {
        for (float z = -10.4f; z < 10.5f; z += 0.41f) {
          const float center[3] = {x, y, z};
          const float extents[3] = {box.x, box.y, box.z};
          dtPolyRef expected = 0;
          float expectedPoint[3] = {};
          mesh->Query().findNearestPoly(center, extents, &mesh->Filter(), &expected, expectedPoint);
          Vector3 onMesh;
          NavMeshData::PolyRef poly = 0;
          const bool hit = mesh->Nearest({x, y, z}, box, onMesh, &poly);
          ++checked;
          ASSERT_EQ(hit, expected != 0) << x << ", " << y << ", " << z << " in " << box.x << ", " << box.y;
          if (!hit) continue;
          ++found;
          ASSERT_EQ(poly, expected) << x << ", " << y << ", " << z << " in " << box.x << ", " << box.y;
          ASSERT_EQ(onMesh, (Vector3{expectedPoint[0], expectedPoint[1], expectedPoint[2]}));
        }
      }
    }
  }
  EXPECT_GT(found, checked / 3);
  EXPECT_LT(found, checked) << "some points lie out of reach";
}

}  // namespace
}  // namespace nav_test
