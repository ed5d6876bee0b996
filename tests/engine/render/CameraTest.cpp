/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, the choice
 * of the main camera and the reading of its fields from content. Expected values are worked out by
 * hand from a field of view of 90 degrees, where half the visible height equals the depth.
 * Viewport coordinates run from 0 to 1 from the lower left and screen coordinates are in pixels,
 * while z in both is the distance along the view direction. The screen size is shared by the whole
 * program, so the fixture sets it before each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderClasses.h"

using namespace engine;

namespace {

constexpr float ASPECT = 1280.0f / 720.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A 1280 x 720 screen and one camera, 90 degrees tall so that tan(fov / 2) = 1.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    camera = world.CreateObject("Eye").AddComponent<Camera>();
    camera->fieldOfView = 90;
    camera->nearClipPlane = 0.5f;
  }
  void TearDown() override { Screen::SetSize(1280, 720); }

  World world;
  // Points to a component of an object in the world above, which keeps it alive.
  Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraTest, PerspectiveProjectsByHandComputedCases) {
  // Half the height at depth z is z, so viewport y is 0.5 + 0.5 x y / z, and x is also divided by
  // the aspect. The lower left case has y / z = -2 / 4, which gives 0.25, or 180 of 720 pixels.
  struct Case {
    const char* what;
    Vector3 world;
    Vector3 viewport;
    Vector3 screen;
  };
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}, {640, 360, 10}},
      {"top edge", {0, 5, 5}, {0.5f, 1, 5}, {640, 720, 5}},
      {"right edge", {ASPECT * 5, 0, 5}, {1, 0.5f, 5}, {1280, 360, 5}},
      {"lower left quarter", {-ASPECT * 2, -2, 4}, {0.25f, 0.25f, 4}, {320, 180, 4}},
      // Behind the camera x and y come out mirrored and depth is negative.
      {"behind", {1, 1, -2}, {0.5f - 0.5f / ASPECT * 0.5f, 0.25f, -2}, {640 - 320 / ASPECT, 180, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    // Pixels magnify rounding errors by the size of the screen, hence the wider tolerance.
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f);
    // The way back is tried only for points in front of the camera.
    if (c.world.z > 0) ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 0.01f);
  }
}

TEST_F(CameraTest, ProjectionFollowsTheCamerasPose) {
  // Turned 90 degrees to the right, a camera at (1, 2, 3) looks along +x and its right is -z.
  camera->GetTransform().SetPosition({1, 2, 3});
  camera->GetTransform().SetEulerAngles({0, 90, 0});
  ExpectNear(camera->WorldToScreenPoint({11, 2, 3}), {640, 360, 10});
  // Five units towards -z are five to the right at depth 10, so x is 0.5 + 0.5 x 5 / 17.78, about
  // 0.64.
  ExpectNear(camera->WorldToViewportPoint({11, 2, -2}), {0.5f + 0.5f * 5 / (ASPECT * 10), 0.5f, 10});
  // Pitched 45 degrees down (positive x), a camera sees a point level with it on its top edge.
  camera->GetTransform().SetEulerAngles({45, 0, 0});
  camera->GetTransform().SetPosition({0, 0, 0});
  // Seen from the pitched camera the point is 7.07 ahead and 7.07 up; equal distances mean the top
  // edge.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 1, 10 * std::sqrt(0.5f)});
}

TEST_F(CameraTest, OrthographicAndPartialViewports) {
  camera->orthographic = true;
  camera->orthographicSize = 5;
  // Half the height is 5 units and half the width 5 x 16/9, whatever the depth.
  ExpectNear(camera->WorldToViewportPoint({4, -2.5f, 7}), {0.5f + 0.5f * 4 / (5 * ASPECT), 0.25f, 7});
  // Ten times the depth changes nothing but z: without perspective, distance does not shrink the
  // offsets.
  ExpectNear(camera->WorldToViewportPoint({4, -2.5f, 70}), {0.5f + 0.5f * 4 / (5 * ASPECT), 0.25f, 70});

  // The right half of the screen: its own aspect, its own pixel origin.
  camera->orthographic = false;
  camera->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(camera->PixelWidth(), 640);
  EXPECT_EQ(camera->PixelHeight(), 720);
  EXPECT_NEAR(camera->Aspect(), 640.0f / 720.0f, 1e-5f);
  // The middle of a 640 pixel view that starts at pixel 640 is 640 + 320 = 960.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 3}), {960, 360, 3});
  ExpectNear(camera->WorldToScreenPoint({640.0f / 720.0f * 3, 3, 3}), {1280, 720, 3});
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  const Ray centre = camera->ScreenPointToRay({640, 360, 0});
  ExpectNear(centre.origin, {0, 0, 0.5f});
  ExpectNear(centre.direction, {0, 0, 1});

  const Ray corner = camera->ScreenPointToRay({1280, 720, 0});
  ExpectNear(corner.direction, Vector3{ASPECT, 1, 1}.Normalized());
  // The near distance is measured along the view direction, not along the ray, so the corner's
  // origin has z = 0.5 and lies more than 0.5 from the eye.
  ExpectNear(corner.origin, Vector3{ASPECT, 1, 1} * 0.5f);
  // Every point along the ray lands back on the same pixel.
  ExpectNear(camera->WorldToScreenPoint(corner.GetPoint(7)), {1280, 720, 7 * corner.direction.z + 0.5f}, 0.05f);

  camera->GetTransform().SetPosition({0, 1.6f, -2});
  camera->GetTransform().SetEulerAngles({20, 30, 0});
  const Ray ahead = camera->ScreenPointToRay({640, 360, 0});
  ExpectNear(ahead.direction, camera->GetTransform().Forward());

  camera->orthographic = true;
  camera->orthographicSize = 4;
  camera->GetTransform().SetEulerAngles({0, 0, 0});
  const Ray flat = camera->ScreenPointToRay({1280, 0, 0});
  ExpectNear(flat.direction, {0, 0, 1});
  // The lower right corner is 4 x 16 / 9 = 7.11 to the right and 4 below the eye at 1.6, and the
  // near plane is at -2 + 0.5.
  ExpectNear(flat.origin, {4 * ASPECT, 1.6f - 4, -1.5f});
  EXPECT_EQ(flat.ToString(), "Origin: (7.11, -2.40, -1.50), Dir: (0.00, 0.00, 1.00)");
}

TEST_F(CameraTest, ProjectionsFollowTheScreenSize) {
  Screen::SetSize(1080, 1920);  // a phone held upright
  // The camera was set up on the wide screen, so it must work out its aspect again: 1080 / 1920 x
  // 4 = 2.25 is now the right edge at depth 4.
  ExpectNear(camera->WorldToScreenPoint({1080.0f / 1920.0f * 4, 4, 4}), {1080, 1920, 4});
}

TEST_F(CameraTest, PointsOnTheCameraPlaneGiveFiniteAnswers) {
  // At depth 0 the perspective division would divide by zero; x and y need only be finite.
  const Vector3 beside = camera->WorldToViewportPoint({1, 1, 0});
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
  EXPECT_EQ(beside.z, 0);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  // The fixture's camera is enabled but carries no tag, so it does not count as the main one.
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& map = world.CreateObject("Map");
  Camera* mapCamera = map.AddComponent<Camera>();
  mapCamera->depth = 5;
  SceneObject& player = world.CreateObject("Player");
  player.SetTag("MainCamera");
  Camera* playerCamera = player.AddComponent<Camera>();
  playerCamera->depth = -1;
  EXPECT_EQ(Camera::Main(), playerCamera);

  const std::vector<Camera*> order = Camera::AllCameras();
  // The fixture's camera is the third. The list runs from low depth to high, -1 first and 5 last,
  // although the map's camera was created earlier.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order.front(), playerCamera);
  EXPECT_EQ(order.back(), mapCamera);

  playerCamera->SetEnabled(false);
  // Two cameras are still enabled, but neither stands in for the tagged one.
  EXPECT_EQ(Camera::Main(), nullptr);
  EXPECT_EQ(Camera::AllCameras().size(), 2u);
}

TEST(CameraContent, FieldsReadFromContent) {
  RegisterRenderClasses();
  World world;
  const ClassInfo* info = ClassRegistry::Global().Find("Camera");
  ASSERT_NE(info, nullptr);
  auto* camera = static_cast<Camera*>(world.CreateObject("C").AddComponent(*info));
  NoReferences context;
  std::string error;
  EXPECT_TRUE(info->FindField("rect")->read(*camera, Value(ValueList{0.75, 0.75, 0.25, 0.25}), context, error));
  EXPECT_EQ(camera->rect, (ViewportRect{0.75f, 0.75f, 0.25f, 0.25f}));
  EXPECT_TRUE(info->FindField("clearFlags")->read(*camera, Value("SolidColor"), context, error));
  EXPECT_EQ(camera->clearFlags, CameraClear::SolidColor);
  // An unknown name and a list of three numbers instead of four are both refused by the return
  // value.
  EXPECT_FALSE(info->FindField("clearFlags")->read(*camera, Value("Sky"), context, error));
  EXPECT_FALSE(info->FindField("rect")->read(*camera, Value(ValueList{0, 0, 1}), context, error));
}
