/*
 * Loads two small scenes from text into the fixture's world. The first is run to show that bodies
 * described by name move as their fields say, and the second holds an unknown body type and must
 * be refused without leaving its object behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Physics2DFixture.h"
#include "engine/EngineClasses.h"
#include "engine/content/ContentLibrary.h"

using namespace engine;
using physics2d_test::Physics2DFixture;

using Physics2DContent = Physics2DFixture;

TEST_F(Physics2DContent, AFileBuildsBodiesByNameAndRefusesAWrongBodyType) {
  // The scene names its components by class, so the classes have to be registered before it is
  // loaded.
  RegisterEngineClasses();
  ContentLibrary library(std::filesystem::path(RILO_SOURCE_DIR) / "content");
  ASSERT_TRUE(library.LoadSceneText(world, R"({"objects": [
    {"name": "Ramp", "position": [0, 0, 0], "components": [
      {"class": "EdgeCollider2D", "fields": {"points": [[-3, 3], [3, 0]], "friction": 0}}]},
    {"name": "Puck", "position": [-2, 4, 0], "components": [
      {"class": "CircleCollider2D", "fields": {"radius": 0.25}},
      {"class": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "mass": 3, "velocity": [1, 0]}}]}
  ]})",
                                    "ramp.json"));
  SceneObject* puck = world.Find("Puck");
  ASSERT_NE(puck, nullptr);
  Frames(50);
  // Fifty steps of 0.02 s at 1 unit a second: from -2 to -1.
  EXPECT_NEAR(Position(*puck).x, -1, 1e-3f) << "kinematic: it glides at its velocity, ignoring gravity";
  EXPECT_NEAR(Position(*puck).y, 4, 1e-5f);

  // Here the ramp's height is 2, so the puck at 4 drops onto it.
  puck->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
  Frames(100);
  EXPECT_GT(Position(*puck).x, 3) << "it fell onto the ramp and slid off its low end";

  // Capturing starts only now, so the messages checked below come from the second load.
  LogCapture log;
  EXPECT_FALSE(library.LoadSceneText(world, R"({"objects": [
    {"name": "Odd", "components": [{"class": "Rigidbody2D", "fields": {"bodyType": "Floating"}}]}]})",
                                     "odd.json"));
  EXPECT_TRUE(log.Contains("odd.json")) << "the error names the file";
  EXPECT_TRUE(log.Contains("bodyType"));
  EXPECT_EQ(world.Find("Odd"), nullptr);
}
