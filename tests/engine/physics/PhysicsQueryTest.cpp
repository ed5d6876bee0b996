#include <gtest/gtest.h>

#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// A hit can outlive its object, so the object is tested before its name is read.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : hits) names.push_back(hit.object ? hit.object->Name() : "<gone>");
  return names;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> names;
  for (const Collider* collider : colliders) names.push_back(collider->Name());
  return names;
}

}  // namespace

using PhysicsQuery = PhysicsFixture;

TEST_F(PhysicsQuery, RaycastFindsTheNearestHitWithItsDetails) {
  Box("Far", {0, 0, 10}, {1, 1, 1});
  Box("Near", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // The direction has length 2, yet distances stay in world units: the near face is at 5 - 0.5 =
  // 4.5. Far was made first, so returning the first entry would fail.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "Near");
  EXPECT_EQ(hit.collider.Get(), hit.object->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Ends 0.1 short of the face.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100, hit)) << "no direction finds nothing";
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::UNLIMITED)) << "without hit details";
}

TEST_F(PhysicsQuery, RaycastAllComesNearestFirstAndEqualDistancesInEntryOrder) {
  // Two colliders share the face at z = 3.5: the one that entered physics first comes first.
  Box("Third", {0, 0, 9}, {1, 1, 1});
  Box("TwinA", {0, 0, 4}, {1, 1, 1});
  Box("TwinB", {0, 0, 4}, {2, 2, 1});
  Box("First", {0, 0, 2}, {1, 1, 1});
  // Near faces lie at 1.5, 3.5, 3.5 and 8.5, while the creation order is Third, TwinA, TwinB,
  // First. Only the tie between the twins may be settled by entry order.
  const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"First", "TwinA", "TwinB", "Third"}));
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100)), Names(hits)) << "the same again";
}

TEST_F(PhysicsQuery, MasksAndTriggersChooseWhatIsHit) {
  Box("Default", {0, 0, 2}, {1, 1, 1}, 0);
  Box("Walls", {0, 0, 4}, {1, 1, 1}, 8);
  Box("Zone", {0, 0, 6}, {1, 1, 1}, 9, true);
  struct Case {
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> hits;
  };
  const std::vector<Case> cases = {
      {ALL_LAYERS, QueryTriggers::Collide, {"Default", "Walls", "Zone"}},
      {ALL_LAYERS, QueryTriggers::Ignore, {"Default", "Walls"}},
      {LayerBit(8), QueryTriggers::Collide, {"Walls"}},
      {LayerBit(8) | LayerBit(9), QueryTriggers::Collide, {"Walls", "Zone"}},
      {LayerBit(9), QueryTriggers::Ignore, {}},
      {0, QueryTriggers::Collide, {}},
  };
  // Ray and sphere share one expected list because both meet the boxes in the same order, at 1.5,
  // 3.5 and 5.5. The radius of 5.6 is just enough to touch the last one.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers)), c.hits);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 5.6f, c.mask, c.triggers)), c.hits);
    EXPECT_EQ(Physics::CheckSphere({0, 0, 0}, 5.6f, c.mask, c.triggers), !c.hits.empty());
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask, c.triggers), !c.hits.empty());
    // The hit is read only when one is expected, as a miss gives no object to name.
    if (!c.hits.empty()) {
      EXPECT_EQ(hit.object->Name(), c.hits.front());
    }
  }
}

TEST_F(PhysicsQuery, QueriesSeeWhatChangedThisFrameWithoutAStep) {
  SceneObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  // No frame runs anywhere in this test, so each query below has to notice the change made just
  // before it.
  box.GetTransform().SetPosition({0, 10, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  EXPECT_TRUE(Physics::CheckSphere({0, 10, 5}, 0.1f));
  box.SetLayer(3);
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 5}, 0.1f, LayerBit(0)));
  box.GetComponent<Collider>()->isTrigger = true;
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 5}, 0.1f, ALL_LAYERS, QueryTriggers::Ignore));
  box.GetComponent<Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::CheckSphere({0, 10, 5}, 0.1f));
  // The box is still a trigger from above, so the last check also relies on CheckSphere including
  // triggers by default.
  box.GetComponent<Collider>()->SetEnabled(true);
  // Scaled to a depth of 10 about z = 5, the box spans 0 to 10; unscaled it began at 4.5, out of
  // the sphere's reach.
  box.GetTransform().SetLocalScale({1, 1, 10});  // now reaches z = 0
  EXPECT_TRUE(Physics::CheckSphere({0, 10, 0.2f}, 0.1f));
}

// Queries read transforms only when something moved: what the step moved, what rides
// on it, and what game code moves between two queries must all be seen.
TEST_F(PhysicsQuery, QueriesBetweenStepsSeeWhatTheStepAndGameCodeMoved) {
  Floor();
  SceneObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  Falling(crate);
  SceneObject& tag = Box("Tag", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 0, true);
  // The tag follows its parent, three units to the side. As a trigger it neither holds the crate
  // up nor gets in the way of its landing.
  tag.GetTransform().SetParent(&crate.GetTransform(), false);
  tag.GetTransform().SetLocalPosition({3, 0, 0});
  SceneObject& post = Box("Post", {5, 0.5f, 5}, {1, 1, 1});
  Frames(120);
  // At rest on the floor the crate's centre is near 0.5, so its top is near 1.
  const float top = crate.GetTransform().Position().y + 0.5f;
  ASSERT_LT(top, 1.1f);  // landed

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object, &crate);
  EXPECT_NEAR(hit.point.y, top, 0.05f);
  // Triggers are asked for explicitly, since the tag is one.
  ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20, hit, ALL_LAYERS, QueryTriggers::Collide));
  EXPECT_EQ(hit.object, &tag);
  EXPECT_NEAR(hit.point.y, tag.GetTransform().Position().y + 0.1f, 0.05f);

  ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object, &post);
  post.GetTransform().SetPosition({5, 0.5f, 8});
  // The ray still hits something, the floor under the old place, so the check is that it is no
  // longer the post.
  ASSERT_TRUE(Physics::Raycast({5, 10, 5}, {0, -1, 0}, 20, hit));
  EXPECT_NE(hit.object, &post);
  EXPECT_TRUE(Physics::Raycast({5, 10, 8}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object, &post);
}

// The sync reads again only the bodies whose object or an ancestor moved: a collider
// deep under a moved or reparented object must still follow it.
TEST_F(PhysicsQuery, QueriesFollowCollidersWhoseAncestorsMovedOrChanged) {
  SceneObject& cart = world.CreateObject("Cart");
  SceneObject& shelf = world.CreateObject("Shelf", &cart);
  SceneObject& box = Box("Box", {0, 0, 0}, {1, 1, 1});
  box.GetTransform().SetParent(&shelf.GetTransform(), false);
  SceneObject& dock = world.CreateObject("Dock");
  dock.GetTransform().SetPosition({-10, 0, 0});
  EXPECT_TRUE(Physics::CheckSphere({0, 0, 0}, 0.1f));

  cart.GetTransform().SetPosition({4, 0, 0});
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({4, 0, 0}, 0.1f)) << "the grandparent moved";

  shelf.GetTransform().SetParent(&dock.GetTransform(), false);
  EXPECT_FALSE(Physics::CheckSphere({4, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({-10, 0, 0}, 0.1f)) << "the parent was reparented";

  dock.GetTransform().SetLocalEulerAngles({0, 0, 90});
  shelf.GetTransform().SetLocalPosition({0, 3, 0});
  EXPECT_TRUE(Physics::CheckSphere({-13, 0, 0}, 0.1f)) << "turned and moved between two queries";
  Frames(1);
  EXPECT_TRUE(Physics::CheckSphere({-13, 0, 0}, 0.1f)) << "a step that moved nothing keeps it there";
}

// A pose written by the step is a move like any other for the objects riding on it.
TEST_F(PhysicsQuery, ChildrenOfAFallingBodyFollowItsStepWrittenPose) {
  Floor();
  SceneObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1});
  Falling(crate);
  SceneObject& lamp = world.CreateObject("Lamp", &crate);
  lamp.GetTransform().SetLocalPosition({0, 1, 0});
  const float start = lamp.GetTransform().Position().y;  // cached at the start
  Frames(120);
  const Vector3 crateAt = crate.GetTransform().Position();
  const Vector3 lampAt = lamp.GetTransform().Position();
  EXPECT_LT(lampAt.y, start - 3);
  EXPECT_NEAR(lampAt.y - crateAt.y, 1, 0.05f);
  EXPECT_NEAR(lampAt.x, crateAt.x, 0.05f);
}

TEST_F(PhysicsQuery, OverlapSphereTouchesEachColliderOnceAndCountsOnlyRealContact) {
  Box("A", {0, 0, 0}, {1, 1, 1});
  Box("B", {3, 0, 0}, {1, 1, 1});
  Box("Big", {0, 0, 0}, {8, 8, 8});  // the sphere lies wholly inside it
  // The sphere spans x from 0.4 to 2. A's face at 0.5 is 0.7 from its centre and so within reach;
  // B's at 2.5 is 1.3 away. Big was made last yet comes first, because the centre lies inside it.
  EXPECT_EQ(Names(Physics::OverlapSphere({1.2f, 0, 0}, 0.8f)), (std::vector<std::string>{"Big", "A"}));
  // Off a corner: the bounds overlap, the shapes do not.
  Box("Corner", {10, 0, 0}, {1, 1, 1});
  // The nearest corner is at (10.5, 0.5, 0.5), 0.4 away on each axis, which makes about 0.69: more
  // than 0.5 but less than 0.8.
  EXPECT_EQ(Names(Physics::OverlapSphere({10.9f, 0.9f, 0.9f}, 0.5f)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere({10.9f, 0.9f, 0.9f}, 0.8f)), std::vector<std::string>{"Corner"});
}

TEST_F(PhysicsQuery, OverlapSphereComesNearestSurfaceFirstAndEqualDistancesInEntryOrder) {
  // Made far to near, so that entry order alone would be wrong. Surfaces from the
  // origin: Near 1.5, Pair's box 1.7, Wide 2 (its centre is farther than Right's),
  // Right and Left 2.5 each, Pair's sphere 5, Far 5.5.
  Box("Far", {0, 0, 6}, {1, 1, 1});
  Box("Right", {3, 0, 0}, {1, 1, 1});
  Box("Left", {-3, 0, 0}, {1, 1, 1});
  Box("Wide", {4, 0, -2.5f}, {8, 1, 1});
  Box("Near", {0, 0, 2}, {1, 1, 1});
  SceneObject& pair = world.CreateObject("Pair");
  pair.GetTransform().SetPosition({0, -4, 0});
  // Offsets are from the object at y = -4: the sphere's centre lands at -5.5 and the box's at
  // -2.2. Half a unit nearer to the origin gives the surfaces at 5 and 1.7.
  pair.AddComponent<SphereCollider>()->center = {0, -1.5f, 0};
  pair.AddComponent<BoxCollider>()->center = {0, 1.8f, 0};
  // Being kinematic also keeps the pair from falling during the frames below, so the same order
  // can be expected again.
  Falling(pair).isKinematic = true;  // one body of two colliders, each placed by its own surface
  const std::vector<std::string> expected{"Near", "Pair", "Wide", "Right", "Left", "Pair", "Far"};
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 6.2f)), expected);
  Frames(3);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 6.2f)), expected) << "the same after steps";
}

TEST_F(PhysicsQuery, RaysFromInsideAColliderDoNotHitIt) {
  Box("Around", {0, 0, 0}, {2, 2, 2});
  Box("Ahead", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // The ray leaves Around through its face at z = 1, and that way out must not count as a hit
  // either.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.object->Name(), "Ahead");
}

TEST_F(PhysicsQuery, DestroyedCollidersLeaveTheWorldAndTheirHitsStaySafe) {
  SceneObject& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  world.Destroy(&box);
  // The destruction takes effect at the end of this frame. After it the handles in the old hit
  // read as empty, and the count shows that the physics side has let go of its object too.
  Frames(1);
  EXPECT_FALSE(hit.collider);
  EXPECT_FALSE(hit.object);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100));
  EXPECT_EQ(physics.Bodies().BulletObjectCount(), 0);
}

TEST_F(PhysicsQuery, MeshCollidersTakeTheirPrimitiveShapeAndRefuseUnknownNames) {
  SceneObject& ground = world.CreateObject("Ground");
  ground.GetTransform().SetLocalScale({0.5f, 1, 0.5f});  // the plane is 10 x 10: now 5 x 5
  ground.AddComponent<MeshCollider>()->mesh = "plane";
  RaycastHit hit;
  // The scaled plane reaches 2.5 from its centre, so (2, 2) lies on it and x = 3 does not.
  ASSERT_TRUE(Physics::Raycast({2, 3, 2}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_TRUE(Physics::Raycast({2, -3, 2}, {0, 1, 0}, 10)) << "both sides of the triangles";
  EXPECT_FALSE(Physics::Raycast({3, 3, 0}, {0, -1, 0}, 10)) << "beyond its scaled edge";

  // Capturing starts before the bad name is set, so the message is caught whenever the collider
  // reads its mesh.
  LogCapture log;
  SceneObject& odd = world.CreateObject("Odd");
  odd.AddComponent<MeshCollider>()->mesh = "teapot";
  Frames(2);
  EXPECT_TRUE(log.Contains("Object 'Odd': MeshCollider field 'mesh' names no primitive: 'teapot'"));
  // Odd sits at the origin as well, so its absence here shows that the unknown name left it
  // without a shape.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f)), std::vector<std::string>{"Ground"});
}
