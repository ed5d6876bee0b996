/*
 * Draws glowing green boxes with red outlines and looks for the red band in the pixels read back.
 * A test places boxes, adds an Outline with Ring, calls DrawFrame, then uses Row and Column to
 * find the green edges and samples points just outside them. The scans read the last drawn frame,
 * so DrawFrame has to come first. The final test needs no window: it checks loading from content
 * and the width arithmetic.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderClasses.h"

using namespace engine;
using render_test::Pixel;
using render_test::RenderFixture;

namespace {

// The three colour tests leave gaps between them, so a blended edge pixel can match none of them.
bool IsGreen(Pixel p) { return p.g > 200 && p.r < 40 && p.b < 40; }
bool IsRed(Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool IsBlack(Pixel p) { return p.r < 10 && p.g < 10 && p.b < 10; }

// The first and last pixel along a row (or a column) that pass a test.
struct Span {
  // Both ends stay -1 when nothing matches, so last - first is 0 and the size assertions in the
  // tests fail. Add expects rising positions, and gaps between matches are not noticed.
  int first = -1, last = -1;
  void Add(int at) {
    if (first < 0) first = at;
    last = at;
  }
};

class OutlineTest : public RenderFixture {
 protected:
  Outline& Ring(MeshRenderer& mesh, Color color, float width = 12) {
    auto* outline = mesh.Object().AddComponent<Outline>();
    outline->color = color;
    // Widths are given for a 720-line screen: 12 * 240 / 720 = 4.
    outline->width = width;  // 4 pixels on this 240-line screen
    return *outline;
  }

  template <class Test>
  Span Row(int y, Test test) const {
    Span span;
    for (int x = 0; x < frame.width; ++x)
      if (test(At(x, y))) span.Add(x);
    return span;
  }
  // Rows count down from the top, so first is the upper edge and last the lower one.
  template <class Test>
  Span Column(int x, Test test) const {
    Span span;
    for (int y = 0; y < frame.height; ++y)
      if (test(At(x, y))) span.Add(y);
    return span;
  }
};

}  // namespace

TEST_F(OutlineTest, AnEnabledOutlineRingsTheSilhouetteAndADisabledOneDrawsNothing) {
  MeshRenderer& box = GlowingBox("Box", {0, 0, 5}, {0, 1, 0, 1});
  Outline& outline = Ring(box, {1, 0, 0, 1});
  outline.SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(Count(IsRed), 0);
  // Measured without the outline, as the reference for where the band must start and for the box's
  // own width later.
  const Span across = Row(HEIGHT / 2, IsGreen), down = Column(WIDTH / 2, IsGreen);
  ASSERT_GT(across.last - across.first, 20) << "the box is on screen";

  outline.SetEnabled(true);
  DrawFrame();
  // A band about 4 pixels wide on every side, outside the box, which keeps its own colour.
  for (const Pixel p :
       {At(across.last + 2, HEIGHT / 2), At(across.first - 2, HEIGHT / 2), At(WIDTH / 2, down.first - 2),
        At(WIDTH / 2, down.last + 2), At(across.last + 2, down.first - 2)})
    EXPECT_TRUE(IsRed(p)) << p.r << " " << p.g << " " << p.b;
  // Seven pixels out is past the 4-pixel band, with room for a soft edge.
  EXPECT_TRUE(IsBlack(At(across.last + 7, HEIGHT / 2)));
  EXPECT_TRUE(IsBlack(At(WIDTH / 2, down.first - 7)));
  const Span greenNow = Row(HEIGHT / 2, IsGreen);
  EXPECT_EQ(greenNow.first, across.first);
  EXPECT_EQ(greenNow.last, across.last);

  outline.SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(Count(IsRed), 0);
}

TEST_F(OutlineTest, ASeeThroughBandIsBlendedOnceEverywhere) {
  MeshRenderer& box = GlowingBox("Box", {0, 0, 5}, {0, 1, 0, 1});
  box.GetTransform().SetEulerAngles({0, 0, 30});  // slanted edges and corners, where shifted copies overlap most
  // Half red over black gives 255 * 0.5 = 128 after rounding. A pixel blended twice would reach
  // about 191, far outside the tolerance of 4 below.
  Ring(box, {1, 0, 0, 0.5f});
  DrawFrame();
  const Span across = Row(HEIGHT / 2, IsGreen), down = Column(WIDTH / 2, IsGreen);
  ASSERT_GT(across.last - across.first, 20);
  int band = 0;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const Pixel p = At(x, y);
      if (p.g > 10 || p.r < 60) continue;  // the box, its antialiased rim, or the background
      ++band;
      EXPECT_NEAR(p.r, 128, 4) << "at " << x << ", " << y;
    }
  // At least half of a 4-pixel band around the box.
  EXPECT_GT(band, 4 * ((across.last - across.first) + (down.last - down.first)));
}

TEST_F(OutlineTest, ChildrenAreRingedWithTheirParentButOtherObjectsAndHiddenChildrenAreNot) {
  MeshRenderer& shelf = GlowingBox("Shelf", {-1, 0, 5}, {0, 1, 0, 1});
  GlowingBox("Item", {2, 0, 0}, {0, 1, 0, 1}, &shelf.Object());  // at x = 1 in the world
  // Local to the shelf, so it would stand at (-1, 1.5, 5), level with the other box, whose top
  // edge therefore also tells where to look for it.
  MeshRenderer& hidden = GlowingBox("Hidden", {0, 1.5f, 0}, {0, 1, 0, 1}, &shelf.Object());
  GlowingBox("Other", {1, 1.5f, 5}, {0, 1, 0, 1});
  hidden.Object().SetActive(false);
  Ring(shelf, {1, 0, 0, 1});
  DrawFrame();
  // Runs from the shelf's left edge to the item's right edge, across the black gap between them.
  const Span across = Row(HEIGHT / 2, IsGreen);
  EXPECT_TRUE(IsRed(At(across.first - 2, HEIGHT / 2))) << "left of the shelf";
  EXPECT_TRUE(IsRed(At(across.last + 2, HEIGHT / 2))) << "right of its item";
  // Above the item stands the other box: its top edge has no band.
  const int itemX = across.last - 10;
  // Ten pixels inside the item's right edge, a column that crosses both the item and the box above
  // it. The check that follows makes sure the first green is that box and not the item's own top.
  const Span other = Column(itemX, IsGreen);
  ASSERT_LT(other.first, HEIGHT / 2 - 30) << "the other box is above the item";
  EXPECT_TRUE(IsBlack(At(itemX, other.first - 2)));
  // Where the hidden child would be, above the shelf, nothing is drawn.
  EXPECT_TRUE(IsBlack(At(across.first + 10, other.first - 2)));
}

TEST(Outline, ContentSetsItsFieldsAndWidthsScaleWithTheScreenWithinTheirLimits) {
  RegisterRenderClasses();
  World world;
  ContentLibrary content{RILO_SOURCE_DIR "/content"};
  ASSERT_TRUE(content.LoadSceneText(world, R"({"objects": [{"name": "Key", "components": [
    {"class": "MeshRenderer"},
    {"class": "Outline", "enabled": false, "fields": {"color": [0, 0.5, 1, 1], "width": 6}}]}]})",
                                    "room.json"));
  Outline* outline = world.Find("Key")->GetComponent<Outline>();
  ASSERT_NE(outline, nullptr);
  EXPECT_FALSE(outline->Enabled());
  EXPECT_EQ(outline->color, (Color{0, 0.5f, 1, 1}));
  // The outline's own object counts: its one MeshRenderer is the single mesh.
  EXPECT_EQ(outline->Meshes().size(), 1u);
  EXPECT_FLOAT_EQ(outline->PixelWidth(720), 6);
  // Twice the lines give twice the pixels: 6 * 1440 / 720 = 12.
  EXPECT_FLOAT_EQ(outline->PixelWidth(1440), 12);

  LogCapture log;
  outline->width = 100;
  EXPECT_FLOAT_EQ(outline->PixelWidth(720), Outline::MAX_WIDTH);
  // Asked again with the same bad width, it clamps again but must not log again. The -1 below is a
  // new bad value and brings the second message.
  EXPECT_FLOAT_EQ(outline->PixelWidth(720), Outline::MAX_WIDTH);
  outline->width = -1;
  EXPECT_FLOAT_EQ(outline->PixelWidth(720), 0);
  EXPECT_EQ(log.Count("'width'"), 2) << "once for each bad value it was given";
}
