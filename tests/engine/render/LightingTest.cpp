#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"

using namespace engine;

namespace render_test {
namespace {

// A grey floor and a table top above it, seen from above at a slant; the key
// light shines down on both.
class LightingTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    Transform& eye = world.Find("Eye")->GetTransform();
    eye.SetLocalPosition({0, 3, 0});
    eye.SetLocalRotation(Quaternion::Euler(45, 0, 0));
    Solid("Floor", {0, -0.1f, 5}, {12, 0.2f, 12}, {0.8f, 0.8f, 0.8f, 1});
    Solid("TableTop", {0, 0.8f, 5}, {1.2f, 0.08f, 1.2f}, {0.6f, 0.4f, 0.25f, 1});
  }

  MeshRenderer& Solid(const std::string& name, Vector3 position, Vector3 scale, Color color) {
    SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto* mesh = object.AddComponent<MeshRenderer>();
    mesh->Material().color = color;
    return *mesh;
  }

  Light& AddLight(LightType type, Vector3 position, float intensity, float range = 10) {
    SceneObject& object = world.CreateObject("Key");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
    auto* light = object.AddComponent<Light>();
    light->type = type;
    light->color = {1, 1, 1, 1};
    light->intensity = intensity;
    light->range = range;
    return *light;
  }

  // The brightness of the floor where `world` point lies, averaged over a few pixels.
  int FloorAt(Vector3 point) {
    const Vector3 screen = world.Find("Eye")->GetComponent<Camera>()->WorldToScreenPoint(point);
    const int x = static_cast<int>(screen.x), y = HEIGHT - 1 - static_cast<int>(screen.y);
    int sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Pixel p = At(x + dx, y + dy);
        sum += p.r + p.g + p.b;
      }
    return sum / 27;
  }
};

// Under a directional key light and under a lamp above it, the table darkens the
// floor beneath it, which the same frame without shadows leaves as bright as the
// floor beside it.
TEST_F(LightingTest, TheKeyLightShadowsTheFloorUnderATableOnlyWhenShadowsAreOn) {
  struct Case {
    const char* name;
    LightType type;
    Vector3 position;
  };
  const Case cases[] = {{"sun", LightType::Directional, {0, 10, 5}}, {"lamp", LightType::Point, {0, 2.6f, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Light& light = AddLight(c.type, c.position, 1.2f);
    const Vector3 under{0, 0, 5.1f}, beside{1.6f, 0, 5.1f};
    renderer.SetQuality(GraphicsQuality::Low);
    DrawFrame();
    const int plainUnder = FloorAt(under), plainBeside = FloorAt(beside);
    EXPECT_GT(plainUnder, 60) << "lit without shadows";
    EXPECT_NEAR(plainUnder, plainBeside, plainBeside * 0.25);
    renderer.SetQuality(GraphicsQuality::Medium);
    DrawFrame();
    EXPECT_LT(FloorAt(under), plainUnder * 0.75) << "in the table's shadow";
    EXPECT_NEAR(FloorAt(beside), plainBeside, 6) << "the open floor keeps its light";
    world.Destroy(&light.Object());
    world.Frame(1.0 / 60.0);
  }
}

// A white wall right beside a strong lamp rolls off below full white, and
// brightness still rises with the light on the way there.
TEST_F(LightingTest, AStrongLampBesideAWallDoesNotBlowItToWhite) {
  renderer.SetQuality(GraphicsQuality::Low);
  AddLight(LightType::Point, {0, 2.4f, 5}, 1.0f, 8);
  Light& lamp = *world.Find("Key")->GetComponent<Light>();
  world.Find("Floor")->GetComponent<MeshRenderer>()->Material().color = {1, 1, 1, 1};
  int previous = 0;
  for (const float intensity : {1.0f, 1.6f, 3.0f}) {
    SCOPED_TRACE(intensity);
    lamp.intensity = intensity;
    DrawFrame();
    const int brightest = FloorAt({1.4f, 0, 5});
    EXPECT_GT(brightest, previous);
    EXPECT_LT(brightest, 250);
    previous = brightest;
  }
}

// A box-mapped texture keeps its size in metres: a wall twice as wide shows twice
// the tiles, where the mesh's own coordinates stretch the same tiles across it.
TEST_F(LightingTest, ABoxMappedTextureRepeatsByMetresInsteadOfStretching) {
  renderer.SetQuality(GraphicsQuality::Low);
  Transform& eye = world.Find("Eye")->GetTransform();
  eye.SetLocalPosition({0, 0, 0});
  eye.SetLocalRotation(Quaternion::Identity());
  world.Destroy(world.Find("Floor"));
  world.Destroy(world.Find("TableTop"));
  AddLight(LightType::Directional, {0, 0, 0}, 1.0f).GetTransform().SetLocalRotation(Quaternion::Identity());
  MeshRenderer& wall = Solid("Wall", {0, 0, 5}, {2, 2, 0.1f}, {0.5f, 0.5f, 0.5f, 1});
  wall.Material().texture = "surfaces/tiles";  // four tiles a side a repeat, parted by dark grout
  // Grout lines crossed along the middle row, left to right.
  auto groutLines = [&] {
    int lines = 0, brightest = 0;
    bool inGrout = false;
    for (int x = 0; x < WIDTH; ++x) brightest = std::max(brightest, At(x, HEIGHT / 2 + 3).r);
    for (int x = 0; x < WIDTH; ++x) {
      const Pixel p = At(x, HEIGHT / 2 + 3);
      const bool grout = p.r > 20 && p.r < brightest * 0.9;
      if (grout && !inGrout) ++lines;
      inGrout = grout;
    }
    return lines;
  };
  struct Case {
    float width, tile;
  };
  std::vector<int> seen;
  for (const Case c : {Case{2, 0}, Case{4, 0}, Case{2, 2}, Case{4, 2}}) {
    wall.GetTransform().SetLocalScale({c.width, 2, 0.1f});
    wall.Material().textureTile = c.tile;
    DrawFrame();
    seen.push_back(groutLines());
  }
  EXPECT_EQ(seen[0], seen[1]) << "stretched: the same tiles whatever the width";
  EXPECT_GE(seen[3], seen[2] * 2 - 1) << "box-mapped: twice the width, twice the tiles";
  EXPECT_GE(seen[2], 3) << "two metres at two tiles a metre";
}

// Where a crate stands on the floor, the floor beside it sees less of the sky:
// with ambient occlusion it is darker there than the same frame without, and the
// open floor away from it keeps its light.
TEST_F(LightingTest, AmbientOcclusionDarkensTheFloorWhereACrateMeetsIt) {
  world.Destroy(world.Find("TableTop"));
  Solid("Crate", {0, 0.4f, 5}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.8f, 0.8f, 1});
  const Vector3 beside{0.5f, 0, 5.0f}, open{2.4f, 0, 6.5f};
  renderer.SetQuality(GraphicsQuality::Medium);
  DrawFrame();
  const int plainBeside = FloorAt(beside), plainOpen = FloorAt(open);
  ASSERT_GT(plainBeside, 20) << "the ambient light alone shows the floor";
  renderer.SetQuality(GraphicsQuality::High);
  DrawFrame();
  EXPECT_LT(FloorAt(beside), plainBeside * 0.9);
  EXPECT_NEAR(FloorAt(open), plainOpen, plainOpen * 0.05 + 2);
}

}  // namespace
}  // namespace render_test
