#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

class SceneRendererTest : public RenderFixture {};

// Repeated meshes go in one call a mesh and texture, yet each keeps its own pose
// and colour, and a moved one is drawn where it now is.
TEST_F(SceneRendererTest, RepeatedMeshesShareACallAndKeepTheirOwnPoseAndColour) {
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  MeshRenderer* boxes[3] = {};
  for (int i = 0; i < 3; ++i) boxes[i] = &GlowingBox("Box", {-2.5f + 2.5f * i, 0, 8}, colours[i]);
  MeshRenderer& ball = GlowingBox("Ball", {0, 2.5f, 8}, {1, 1, 1, 1});
  ball.mesh = MeshPrimitive::Sphere;
  DrawFrame();
  EXPECT_EQ(renderer.DrawnObjects(), 4);
  EXPECT_EQ(renderer.DrawCalls(), 2) << "one call for the boxes, one for the ball";
  EXPECT_GT(renderer.Triangles(), 3 * 12);
  auto red = [](Pixel p) { return p.r > 200 && p.g < 30 && p.b < 30; };
  auto green = [](Pixel p) { return p.g > 200 && p.r < 30 && p.b < 30; };
  auto blue = [](Pixel p) { return p.b > 200 && p.r < 30 && p.g < 30; };
  EXPECT_TRUE(red(At(WIDTH / 2 - 65, HEIGHT / 2))) << "left";
  EXPECT_TRUE(green(At(WIDTH / 2, HEIGHT / 2))) << "middle";
  EXPECT_TRUE(blue(At(WIDTH / 2 + 65, HEIGHT / 2))) << "right";

  boxes[1]->GetTransform().SetLocalPosition({0, -2.5f, 8});
  DrawFrame();
  EXPECT_FALSE(green(At(WIDTH / 2, HEIGHT / 2)));
  EXPECT_GT(Count(green), 100) << "drawn where it went";
}

// Opaque meshes are drawn near to far now; the depth test must still show the
// nearest whatever the order they were made in.
TEST_F(SceneRendererTest, TheNearestOpaqueSurfaceShowsWhateverTheOrderOfCreation) {
  GlowingBox("Near", {0, 0, 4}, {1, 0, 0, 1});
  GlowingBox("Far", {0, 0, 9}, {0, 1, 0, 1}).GetTransform().SetLocalScale({6, 6, 1});
  GlowingBox("Back", {0, 0, 12}, {0, 0, 1, 1}).GetTransform().SetLocalScale({20, 20, 1});
  DrawFrame();
  const Pixel middle = At(WIDTH / 2, HEIGHT / 2);
  EXPECT_GT(middle.r, 200);
  EXPECT_LT(middle.g, 30);
  EXPECT_GT(At(WIDTH / 2 + 60, HEIGHT / 2).g, 200) << "the far box round the near one";
  EXPECT_GT(At(5, 5).b, 200) << "the farthest behind both";
}

// Below scale 1 the pass draws fewer pixels and stretches them over the same screen:
// the same shapes in the same places, in the same colours.
TEST_F(SceneRendererTest, ASmallerRenderScaleShowsTheSameSceneOnTheWholeScreen) {
  GlowingBox("Red", {-1.5f, 0, 6}, {1, 0, 0, 1});
  GlowingBox("Green", {1.5f, 0, 6}, {0, 1, 0, 1});
  // Half way or more to the colour: the stretch blends the edges, the middle of an edge stays put.
  auto red = [](Pixel p) { return p.r > 127 && p.g < 30 && p.b < 30; };
  auto green = [](Pixel p) { return p.g > 127 && p.r < 30 && p.b < 30; };
  DrawFrame();
  const int fullRed = Count(red), fullGreen = Count(green);
  ASSERT_GT(fullRed, 500);
  for (const float scale : {0.7f, 0.5f}) {
    SCOPED_TRACE(scale);
    renderer.SetRenderScale(scale);
    DrawFrame();
    EXPECT_EQ(frame.width, WIDTH);
    EXPECT_NEAR(Count(red), fullRed, fullRed * 0.1);
    EXPECT_NEAR(Count(green), fullGreen, fullGreen * 0.1);
    EXPECT_TRUE(red(At(WIDTH / 2 - 60, HEIGHT / 2)));
    EXPECT_TRUE(green(At(WIDTH / 2 + 60, HEIGHT / 2)));
    EXPECT_EQ(At(5, 5).r + At(5, 5).g + At(5, 5).b, 0) << "the background";
  }
}

TEST(SceneRendererScale, TheRenderScaleStaysWithinItsRange) {
  SceneRenderer renderer(std::filesystem::path(RILO_SOURCE_DIR) / "content");
  const std::pair<float, float> cases[] = {{0.7f, 0.7f}, {0.1f, 0.5f}, {-1, 0.5f}, {3, 1}, {std::nanf(""), 1}};
  for (const auto& [asked, kept] : cases) {
    renderer.SetRenderScale(asked);
    EXPECT_EQ(renderer.RenderScale(), kept) << asked;
  }
}

}  // namespace
}  // namespace render_test
