/*
 * Draws a half-unit sprite in front of a glowing green wall at several opacities, set by method
 * name, and reads the centre pixel to see how the two mix.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderClasses.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using render_test::Pixel;
using render_test::RenderFixture;

using SpriteRendererTest = RenderFixture;

TEST_F(SpriteRendererTest, OpacityBlendsTheSpriteOverWhatIsBehindIt) {
  RegisterRenderClasses();
  GlowingBox("Wall", {0, 0, 6}, {0, 1, 0, 1});
  SceneObject& ring = world.CreateObject("Ring");
  ring.GetTransform().SetPosition({0, 0, 4});
  auto* sprite = ring.AddComponent<SpriteRenderer>();
  sprite->size = {0.5f, 0.5f};
  struct Case {
    float opacity;
    int red;  // a white sprite over the green wall
  };
  // Red and blue come from the sprite alone: 0.25 of 255 is about 64, 0.75 about 191. Green is
  // full in both, so it stays 255. The 3 must act as 1.
  for (const Case c : {Case{0.25f, 64}, Case{0.75f, 191}, Case{0, 0}, Case{3, 255}}) {
    SCOPED_TRACE(c.opacity);
    std::string error;
    ASSERT_TRUE(InvokeMethod(*sprite, "SetOpacity", {Value(c.opacity)}, error)) << error;
    DrawFrame();
    const Pixel p = At(WIDTH / 2, HEIGHT / 2);
    EXPECT_NEAR(p.r, c.red, 3);
    EXPECT_NEAR(p.g, 255, 3);
    EXPECT_NEAR(p.b, c.red, 3);
  }
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 1) << "kept within 0..1";
}
