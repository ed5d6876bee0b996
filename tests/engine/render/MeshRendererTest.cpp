/*
 * Loads small JSON scenes into a world and checks what reaches the MeshRenderer, Material and
 * RenderSettings they name. Each test goes through the fixture: Load parses the text into the
 * world, RendererOn fetches a component by object name, and the test reads fields back or calls
 * methods by name. Refused input is checked through the return value, the captured log and what is
 * left in the world.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class MeshRendererTest : public ::testing::Test {
 protected:
  // The scene texts name components by class string, so registration comes before a test body
  // calls Load.
  void SetUp() override { RegisterRenderClasses(); }
  bool Load(const std::string& text) { return content.LoadSceneText(world, text, "room.json"); }
  // Gives null for a missing object, so callers assert the pointer before they use it.
  MeshRenderer* RendererOn(const char* name) {
    SceneObject* object = world.Find(name);
    return object ? object->GetComponent<MeshRenderer>() : nullptr;
  }

  World world;
  ContentLibrary content{RILO_SOURCE_DIR "/content"};
};

}  // namespace

TEST_F(MeshRendererTest, ContentSetsTheMaterialAndEachObjectKeepsItsOwn) {
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Lamp", "components": [{"class": "MeshRenderer", "fields": {
      "mesh": "Sphere", "color": [1, 0.5, 0.25, 1], "emissionColor": "#FF8000FF", "emissionEnabled": true,
      "texture": "wood", "textureOffset": [0.5, 0], "transparent": true}}]},
    {"name": "Twin", "components": [{"class": "MeshRenderer", "fields": {"mesh": "Sphere", "color": [1, 0.5, 0.25, 1]}}]}
  ]})"));
  MeshRenderer* lamp = RendererOn("Lamp");
  MeshRenderer* twin = RendererOn("Twin");
  ASSERT_TRUE(lamp && twin);
  EXPECT_EQ(lamp->mesh, MeshPrimitive::Sphere);
  EXPECT_EQ(lamp->Material().color, (Color{1, 0.5f, 0.25f, 1}));
  // Hex channels are bytes: 80 is 128, which gives 128 / 255 = 0.502, not the 0.5 an array can
  // state exactly.
  EXPECT_EQ(lamp->Material().emissionColor, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_TRUE(lamp->Material().emissionEnabled);
  EXPECT_EQ(lamp->Material().texture, "wood");
  EXPECT_EQ(lamp->Material().textureOffset, (Vector2{0.5f, 0}));
  EXPECT_TRUE(lamp->Material().transparent);

  // Twin was loaded with the same mesh and colour, so a material shared between the two would turn
  // Twin green here. Its emission was never set and stays at opaque black.
  lamp->Material().SetColor(Material::EMISSION_COLOR, {1, 0, 0, 1});
  lamp->Material().color = {0, 1, 0, 1};
  lamp->Material().DisableKeyword(Material::EMISSION_KEYWORD);
  EXPECT_EQ(twin->Material().color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(twin->Material().emissionColor, (Color{0, 0, 0, 1}));
  EXPECT_FALSE(lamp->Material().IsKeywordEnabled(Material::EMISSION_KEYWORD));
}

TEST_F(MeshRendererTest, NamedMethodsReachTheMaterial) {
  MeshRenderer* renderer = world.CreateObject("Box").AddComponent<MeshRenderer>();
  std::string error;
  // Three numbers are enough for a colour: alpha comes out as 1.
  ASSERT_TRUE(InvokeMethod(*renderer, "SetEmissionColor", {Value(ValueList{0, 1, 0})}, error)) << error;
  ASSERT_TRUE(InvokeMethod(*renderer, "SetEmissionEnabled", {Value(true)}, error)) << error;
  EXPECT_EQ(renderer->Material().emissionColor, (Color{0, 1, 0, 1}));
  EXPECT_TRUE(renderer->Material().emissionEnabled);
}

TEST_F(MeshRendererTest, AFileWithAnUnknownShapeOrPropertyIsRefusedWhole) {
  LogCapture log;
  // The valid object stands first in the file, so its absence afterwards shows that a later error
  // leaves nothing behind. The log has to name both the object and the field.
  EXPECT_FALSE(Load(R"({"objects": [
    {"name": "Fine", "components": [{"class": "MeshRenderer", "fields": {"mesh": "Box"}}]},
    {"name": "Table", "components": [{"class": "MeshRenderer", "fields": {"mesh": "Cube"}}]}]})"));
  EXPECT_TRUE(log.Contains("Table"));
  EXPECT_TRUE(log.Contains("mesh"));
  EXPECT_EQ(world.Find("Fine"), nullptr);

  Material material;
  EXPECT_FALSE(material.SetColor("_Tint", {1, 0, 0, 1}));
  EXPECT_EQ(material.color, Color{});
  EXPECT_TRUE(log.Contains("_Tint"));
}

TEST_F(MeshRendererTest, RenderSettingsFogAndSkyAreSetByName) {
  ASSERT_TRUE(Load(R"({"objects": [{"name": "Settings", "components": [{"class": "RenderSettings",
    "fields": {"fog": true, "fogColor": [0.1, 0.1, 0.2, 1], "skyExposure": 0.5}}]}]})"));
  RenderSettings* settings = RenderSettings::Current();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->fog);
  std::string error;
  ASSERT_TRUE(InvokeMethod(*settings, "SetFog", {Value(false)}, error)) << error;
  // Angles wrap into the positive turn: -90 + 360 = 270.
  ASSERT_TRUE(InvokeMethod(*settings, "SetSkyRotation", {Value(-90)}, error)) << error;
  EXPECT_FALSE(settings->fog);
  EXPECT_FLOAT_EQ(settings->skyRotation, 270);
  EXPECT_FLOAT_EQ(settings->skyExposure, 0.5f);
}
