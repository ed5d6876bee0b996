/*
 * Puts boxes and a sprite in a small world with one camera, gathers them into a draw list and
 * compares the names in it with the expected order. The list is gathered afresh for each check, so
 * a test can change the world, ask again and see what that change did. Opaque and blended items
 * end up in one row of names with a bar between them, so a single comparison covers both
 * membership and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneDrawList.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class SceneDrawListTest : public ::testing::Test {
 protected:
  SceneObject& Box(const std::string& name, Vector3 position, bool transparent = false) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<MeshRenderer>()->Material().transparent = transparent;
    return object;
  }

  // Opaque names, then a '|', then the blended ones, as the camera would draw them.
  std::vector<std::string> Drawn() {
    list.Gather(world, *camera);
    std::vector<std::string> names;
    for (const MeshRenderer* renderer : list.Opaque()) names.push_back(renderer->Name());
    names.push_back("|");
    for (const SceneDrawList::Blended& entry : list.BlendedItems()) names.push_back(entry.item->Name());
    return names;
  }

  World world;
  // Must stay below world: members are initialised in order of declaration, and this one creates
  // its object in that world.
  Camera* camera = world.CreateObject("Eye").AddComponent<Camera>();
  SceneDrawList list;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(SceneDrawListTest, DestroyedDisabledDeactivatedAndCulledRenderersAreNotDrawn) {
  Box("A", {0, 0, 5});
  SceneObject& b = Box("B", {0, 0, 6});
  SceneObject& c = Box("C", {0, 0, 7});
  SceneObject& d = Box("D", {0, 0, 8});
  SceneObject& e = Box("E", {0, 0, 9});
  EXPECT_EQ(Drawn(), (Names{"A", "B", "C", "D", "E", "|"}));

  world.Destroy(&b);
  EXPECT_EQ(Drawn(), (Names{"A", "C", "D", "E", "|"}));  // at once, before the frame ends
  world.Frame(FRAME);
  EXPECT_EQ(Drawn(), (Names{"A", "C", "D", "E", "|"}));
  c.SetActive(false);
  d.GetComponent<MeshRenderer>()->SetEnabled(false);
  e.SetLayer(4);
  // Only E sits on layer 4, so clearing that one bit drops E and leaves A, while C and D are out
  // for their own reasons.
  camera->cullingMask = ALL_LAYERS & ~LayerBit(4);
  EXPECT_EQ(Drawn(), (Names{"A", "|"}));

  c.SetActive(true);
  d.GetComponent<MeshRenderer>()->SetEnabled(true);
  camera->cullingMask = ALL_LAYERS;
  EXPECT_EQ(Drawn(), (Names{"A", "C", "D", "E", "|"}));
  EXPECT_EQ(list.Count(), 4);
}

TEST_F(SceneDrawListTest, BlendedSurfacesAndSpritesComeFarthestFirst) {
  Box("Glass", {0, 0, 4}, true);
  Box("Wall", {0, 0, 10});
  // Created at z 4, 8 and 6, so creation order cannot pass for the sorted one. The sprite counts
  // as blended without any flag, and Wall, though farthest of all, stays in the opaque part.
  world.CreateObject("Sign").AddComponent<SpriteRenderer>()->GetTransform().SetPosition({0, 0, 8});
  Box("Window", {0, 0, 6}, true);
  EXPECT_EQ(Drawn(), (Names{"Wall", "|", "Sign", "Window", "Glass"}));
}
