/*
 * Loads scenes from JSON text into one world and checks that a navigation mesh comes and goes with
 * its scene. The fixture registers the engine classes and installs a content library; the test
 * then walks an agent across the first scene, unloads it, and samples the mesh before and after a
 * second scene is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "NavFixture.h"
#include "engine/EngineClasses.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace nav_test {
namespace {

// Scenes as content files write them: a marked house root over its floor and walls.
constexpr const char* CORRIDOR_SCENE = R"({"objects": [
  {"name": "House", "components": [{"class": "NavMeshStatic"}], "children": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"class": "BoxCollider", "fields": {"size": [20, 1, 4]}}]},
    {"name": "Door", "position": [0, 1, 0], "components": [
      {"class": "BoxCollider", "fields": {"size": [0.2, 2, 4]}},
      {"class": "NavMeshStatic", "fields": {"ignoreFromBuild": true}}]}]},
  {"name": "Walker", "position": [-8, 0, 0], "components": [
    {"class": "NavMeshAgent", "fields": {"speed": 1.5, "stoppingDistance": 1.5, "updateRotation": false}}]}
]})";

constexpr const char* SQUARE_SCENE = R"({"objects": [
  {"name": "Yard", "position": [30, -0.5, 30],
   "components": [{"class": "BoxCollider", "fields": {"size": [6, 1, 6]}}, {"class": "NavMeshStatic"}]}
]})";

class NavSceneTest : public NavFixture {
 protected:
  // Classes are registered before any scene is loaded, because the scenes name their components by
  // class.
  NavSceneTest() : library(std::filesystem::temp_directory_path()) {
    RegisterEngineClasses();
    library.Install(world);
  }
  ContentLibrary library;
};

TEST_F(NavSceneTest, EachLoadedSceneGetsItsOwnMesh) {
  ASSERT_TRUE(library.LoadSceneText(world, CORRIDOR_SCENE, "corridor.json"));
  SceneObject* found = world.Find("Walker");
  ASSERT_NE(found, nullptr);
  auto* walker = found->GetComponent<NavMeshAgent>();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->speed, 1.5f);
  // The door spans the floor's whole width, z from -2 to 2, so the only way from x = -8 to 8 leads
  // through it.
  ASSERT_TRUE(walker->SetDestination({8, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(*walker); }, 60 * 20)) << "through the door the bake leaves out";
  // The agent halts its stoppingDistance short of the goal: 8 - 1.5 = 6.5.
  EXPECT_NEAR(walker->GetTransform().Position().x, 6.5f, 0.1f);

  world.UnloadScene();
  NavMeshHit hit;
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 0.5f, hit)) << "the corridor went with its scene";
  ASSERT_TRUE(library.LoadSceneText(world, SQUARE_SCENE, "square.json"));
  EXPECT_TRUE(nav.SamplePosition({30, 0, 30}, 0.5f, hit));
}

}  // namespace
}  // namespace nav_test
