#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

// Taken from the source tree through a build-time macro, so the tests find their sprites and fonts
// from any working directory.
const std::filesystem::path CONTENT = std::filesystem::path(RILO_SOURCE_DIR) / "content";

// A different colour for each n from 0 to 16, all channels within 0 to 1. Sixteenths are exact in
// a float, so colours can be compared with == after a trip through the draw list: Shade(5) is
// 0.3125, 0.5, 0.6875.
Color Shade(int n) { return {n / 16.0f, 0.5f, 1.0f - n / 16.0f, 1.0f}; }

// The world and the renderer are new for each test, so nothing the renderer remembers, such as a
// sprite it has already warned about, passes from one test to the next.
class CanvasRendererTest : public testing::Test {
 protected:
  // 1280 x 720 is two thirds of the 1920 x 1080 reference layout, so expected pixels are reference
  // units times 2/3 unless a test sets another size.
  void SetUp() override { Screen::SetSize(1280, 720); }
  void TearDown() override { Screen::SetSize(1280, 720); }

  // The world owns the object. Tests go on using the returned reference after creating more
  // objects, so they rely on objects staying at their address.
  SceneObject& AddCanvas(const std::string& name, int sortingOrder = 0) {
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  // A centred rectangle of the given size and offset, in reference pixels.
  SceneObject& AddBox(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    // Siblings stand in the order in which they are created, and the drawing order tests depend on
    // that.
    SceneObject& object = world.CreateObject(name, &parent);
    // The anchors and the pivot keep their defaults, which the expected bounds take to be the
    // centre: position {0, 0} puts the middle of the box on the middle of its parent.
    UiRect* rect = object.AddComponent<UiRect>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
  }

  Image* AddImage(SceneObject& object, Color color, const std::string& sprite = "") {
    Image* image = object.AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
  }

  // Colours of the drawn shapes in drawing order, one entry per run of vertices.
  std::vector<Color> Order() const {
    // Vertices of one colour that follow each other collapse into one entry, so a quad or a whole
    // line of text counts once. Two neighbours of equal colour would also merge, so give each
    // element in a test a colour of its own.
    std::vector<Color> order;
    for (const UiVertex& v : renderer.DrawList().Vertices())
      if (order.empty() || !(order.back() == v.color)) order.push_back(v.color);
    return order;
  }

  // Smallest rectangle around all vertices of one colour, in the list's pixels with y running up.
  // A texture of -1 accepts every batch; another value keeps apart shapes that share a colour but
  // not a texture.
  Rect Bounds(Color color, int texture = -1) const {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    const auto& vertices = renderer.DrawList().Vertices();
    for (const UiDrawBatch& batch : renderer.DrawList().Batches()) {
      if (texture >= 0 && batch.texture != texture) continue;
      // A batch is a range of the one shared vertex array, so i indexes the whole array and not
      // the batch.
      for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
        if (!(vertices[i].color == color)) continue;
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        bottom = std::min(bottom, vertices[i].position.y);
        top = std::max(top, vertices[i].position.y);
      }
    }
    // If no vertex matched, right is still -1e9 and left 1e9, and an empty rectangle is returned
    // instead of a huge negative one.
    return right < left ? Rect{} : Rect{left, bottom, right - left, top - bottom};
  }

  // Texture of the first batch that holds the colour, or -1 when nothing was drawn in it.
  int TextureOf(Color color) const {
    const auto& vertices = renderer.DrawList().Vertices();
    for (const UiDrawBatch& batch : renderer.DrawList().Batches())
      for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i)
        if (vertices[i].color == color) return batch.texture;
    return -1;
  }

  World world;
  CanvasRenderer renderer{CONTENT};
};

// The tolerance absorbs rounding from scales such as 2/3 that a float cannot hold exactly.
// Failures are reported from these lines, so callers that loop add a SCOPED_TRACE to tell the
// cases apart.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Counts how often the renderer calls it, and draws one texture whose name a test can swap between
// frames.
class PointerArrow : public Component, public OverlayDrawer {
 public:
  void OnOverlay(Overlay& overlay) override {
    ++calls;
    // The rectangle, then the angle in degrees, then the pivot, here the rectangle's own top-left
    // corner because overlay y runs down from the top of the screen.
    overlay.DrawTexture({100, 50, 40, 20}, texture, 90, {100, 50});
  }
  std::string texture = "checkmark";
  int calls = 0;
};

}  // namespace

TEST_F(CanvasRendererTest, DrawsCanvasesBySortingOrderAndEachTreeInSiblingOrder) {
  SceneObject& front = AddCanvas("Front", 1);  // made first, drawn last
  AddImage(AddBox(front, "Dialog", {0, 0}, {100, 100}), Shade(5));
  SceneObject& back = AddCanvas("Back", 0);
  SceneObject& panel = AddBox(back, "Panel", {0, 0}, {800, 600});
  AddImage(panel, Shade(1));
  AddImage(AddBox(panel, "Inner", {0, 0}, {100, 100}), Shade(2));
  SceneObject& second = AddBox(back, "Second", {0, 0}, {100, 100});
  AddImage(second, Shade(3));
  SceneObject& hidden = AddBox(back, "Hidden", {0, 0}, {100, 100});
  AddImage(hidden, Shade(4));
  // Two ways of not being drawn: here the whole object is inactive, while below only the Image
  // component is switched off.
  hidden.SetActive(false);
  AddImage(AddBox(back, "Switched", {0, 0}, {100, 100}), Shade(6))->SetEnabled(false);

  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(2), Shade(3), Shade(5)}));

  // Changes both keys at once: Second moves ahead of Panel within its canvas, and Front's order of
  // -1 puts it before Back's 0. Inner still follows Panel, as a child moves with its parent.
  second.GetTransform().SetSiblingIndex(0);
  front.GetComponent<Canvas>()->sortingOrder = -1;
  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(5), Shade(3), Shade(1), Shade(2)}));
}

// A layer inside a HUD that must show over another screen's canvas (an offer over a
// console game): with overrideSorting it draws in its own order's place, and goes
// with its parent when the parent is hidden.
TEST_F(CanvasRendererTest, ANestedCanvasThatSortsOnItsOwnDrawsInItsOwnPlace) {
  SceneObject& hud = AddCanvas("Hud", 0);
  AddImage(AddBox(hud, "Bar", {0, 0}, {100, 100}), Shade(1));
  SceneObject& layer = AddBox(hud, "Layer", {0, 0}, {800, 600});
  Canvas* own = layer.AddComponent<Canvas>();
  // Without overrideSorting this number has no effect, so the first frame keeps the layer between
  // Bar and After.
  own->sortingOrder = 60;
  AddImage(AddBox(layer, "Offer", {0, 0}, {100, 100}), Shade(2));
  AddImage(AddBox(hud, "After", {0, 0}, {100, 100}), Shade(3));
  SceneObject& game = AddCanvas("Game", 50);
  AddImage(AddBox(game, "Board", {0, 0}, {100, 100}), Shade(4));

  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(2), Shade(3), Shade(4)})) << "without: in the HUD's tree";
  own->overrideSorting = true;
  renderer.BuildFrame(world);
  // The layer leaves its place in the tree and sorts among the canvases: Hud 0, Game 50, Layer 60.
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(3), Shade(4), Shade(2)})) << "with: over the game";
  hud.SetActive(false);
  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(4)}));
}

// The scale comes from the width alone. At 1024 x 768 it is 1024 / 1920 = 0.533, which makes the
// canvas 768 / 0.533 = 1440 units high, not 1080.
TEST_F(CanvasRendererTest, ScalesTheReferenceLayoutToTheScreen) {
  SceneObject& canvas = AddCanvas("Canvas");
  AddImage(AddBox(canvas, "Button", {0, -10}, {480, 110}), Shade(1));
  SceneObject& corner = world.CreateObject("Corner", &canvas);
  UiRect* rect = corner.AddComponent<UiRect>();
  // Anchors and pivot share the lower right corner, so the box must stay against that corner at
  // every size, whatever the canvas height.
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  rect->sizeDelta = {300, 60};
  AddImage(corner, Shade(2));

  struct Size {
    int width, height;
    float scale;
    float canvasHeight;  // a screen squarer than the reference makes the canvas taller
  };
  for (const Size& size : {Size{1280, 720, 2.0f / 3.0f, 1080}, Size{1920, 1080, 1, 1080}, Size{3840, 2160, 2, 1080},
                           Size{1024, 768, 1024.0f / 1920.0f, 1440}}) {
    SCOPED_TRACE(size.width);
    Screen::SetSize(size.width, size.height);
    renderer.BuildFrame(world);
    const float s = size.scale;
    const float middle = size.canvasHeight / 2;
    // Centre plus offset minus half the size, then scaled. At 1280 x 720 the left edge is (960 -
    // 240) * 2/3 = 480 and the bottom (540 - 10 - 55) * 2/3 = 316.7.
    ExpectRect(Bounds(Shade(1)), {(960 - 240) * s, (middle - 10 - 55) * s, 480 * s, 110 * s});
    ExpectRect(Bounds(Shade(2)), {(1920 - 300) * s, 0, 300 * s, 60 * s});
  }
}

TEST_F(CanvasRendererTest, AnImageTurnsWithItsZRotationAboutItsPivot) {
  // At the reference size the scale is 1, so the expected bounds can be read directly in reference
  // units.
  Screen::SetSize(1920, 1080);
  SceneObject& bar = AddBox(AddCanvas("Canvas"), "Bar", {0, 0}, {200, 40});
  AddImage(bar, Shade(1));
  UiRect* rect = bar.GetComponent<UiRect>();
  struct Case {
    Vector2 pivot;
    float degrees;
    Rect bounds;
  };
  // Counter-clockwise on screen, as the screen's y runs up: about the lower-left
  // corner a quarter turn stands the bar up above the centre, not below it.
  for (const Case& c : {Case{{0, 0}, 90, {920, 540, 40, 200}}, Case{{0.5f, 0.5f}, -90, {940, 440, 40, 200}},
                        Case{{0.5f, 0.5f}, 0, {860, 520, 200, 40}}}) {
    SCOPED_TRACE(c.degrees);
    // The anchored position places the pivot, here at the canvas centre (960, 540). With pivot {0,
    // 0} the bar reaches 200 right and 40 up from there; a quarter turn makes that 40 left and 200
    // up, giving x 920 to 960 and y 540 to 740.
    rect->pivot = c.pivot;
    bar.GetTransform().SetLocalEulerAngles({0, 0, c.degrees});
    renderer.BuildFrame(world);
    ExpectRect(Bounds(Shade(1)), c.bounds);
  }
}

TEST_F(CanvasRendererTest, ControlsLookPressedOrDisabled) {
  SceneObject& canvas = AddCanvas("Canvas");
  SceneObject& object = AddBox(canvas, "Button", {0, 0}, {200, 100});
  const Color blue{0.2f, 0.4f, 0.8f, 1.0f};
  AddImage(object, blue);
  Button* button = object.AddComponent<Button>();
  AddImage(AddBox(object, "Icon", {0, 0}, {50, 50}), Shade(1));  // a child keeps its own colour

  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{blue, Shade(1)}));

  // No pointer-up follows, so the button still counts as pressed when it is disabled further down.
  button->OnPointerDown({});
  renderer.BuildFrame(world);
  // The expected colour comes from LookOf itself, so the order check only shows that the frame
  // uses it. The comparisons after it test the look: darker, but still opaque.
  const Color pressed = CanvasRenderer::LookOf(blue, button);
  EXPECT_EQ(Order(), (std::vector<Color>{pressed, Shade(1)}));
  EXPECT_LT(pressed.b, blue.b);
  EXPECT_FLOAT_EQ(pressed.a, 1);

  button->interactable = false;  // disabled wins over a press still held
  renderer.BuildFrame(world);
  const Color disabled = CanvasRenderer::LookOf(blue, button);
  EXPECT_EQ(Order(), (std::vector<Color>{disabled, Shade(1)}));
  EXPECT_FLOAT_EQ(disabled.a, 0.5f);
  EXPECT_LT(disabled.b - disabled.r, blue.b - blue.r);  // greyer: the channels come closer
  // An image without a control keeps its colour unchanged.
  EXPECT_EQ(CanvasRenderer::LookOf(blue, nullptr), blue);
}

TEST_F(CanvasRendererTest, FillsSlidersAndTogglesFromTheirValues) {
  SceneObject& canvas = AddCanvas("Canvas");
  SceneObject& bar = AddBox(canvas, "Bar", {0, 300}, {600, 60});
  Image* barImage = AddImage(bar, Shade(1));
  barImage->fillMethod = FillMethod::Horizontal;
  // A quarter of 600 is 150 units, measured from the left edge at 960 - 300 = 660. The bottom lies
  // at 540 + 300 - 30 = 810.
  barImage->fillAmount = 0.25f;

  SceneObject& loading = AddBox(canvas, "Loading", {0, 0}, {1200, 60});
  AddImage(loading, Shade(2));
  Slider* slider = loading.AddComponent<Slider>();
  slider->maxValue = 100;
  // With maxValue 100 and the minimum left at its default, 30 fills 0.3 of the track.
  slider->SetValue(30);

  SceneObject& check = AddBox(canvas, "Check", {0, -300}, {120, 60});
  AddImage(check, Shade(3));
  Toggle* toggle = check.AddComponent<Toggle>();

  renderer.BuildFrame(world);
  const float s = 2.0f / 3.0f;
  ExpectRect(Bounds(Shade(1)), {660 * s, 810 * s, 150 * s, 60 * s});
  const Rect track = Bounds(Shade(2));
  ExpectRect(Bounds(CanvasRenderer::SLIDER_FILL_COLOR), {track.x, track.y, track.width * 0.3f, track.height});
  // The fill comes right after its own track and before the next sibling. The toggle is off and
  // adds nothing but its background.
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(2), CanvasRenderer::SLIDER_FILL_COLOR, Shade(3)}));
  EXPECT_GE(TextureOf(CanvasRenderer::SLIDER_FILL_COLOR), UI_TEXTURE_FIRST_SPRITE);

  toggle->SetIsOn(true);
  // At zero the fill leaves no vertices at all, so its colour disappears from the order below.
  slider->SetValue(0);
  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(2), Shade(3), CanvasRenderer::CHECKMARK_COLOR}));
  // A square centred in the toggle's rectangle.
  ExpectRect(Bounds(CanvasRenderer::CHECKMARK_COLOR), {(960 - 30) * s, (240 - 30) * s, 60 * s, 60 * s});
}

TEST_F(CanvasRendererTest, SpritesThatCannotBeReadDrawAsTheirColourAndWarnOnce) {
  SceneObject& canvas = AddCanvas("Canvas");
  AddImage(AddBox(canvas, "Chibi", {0, 0}, {360, 480}), Shade(1), "rilo_chibi");
  AddImage(AddBox(canvas, "Ghost", {0, 0}, {100, 100}), Shade(2), "no_such_sprite");
  // This name climbs out of its folder with "..". It must end like a missing sprite: white
  // texture, own colour, one warning.
  AddImage(AddBox(canvas, "Sneaky", {0, 0}, {100, 100}), Shade(3), "../fonts/DejaVuSans");

  // Must exist before the first frame, as the warnings come while a frame is built. Two frames are
  // built so that a warning repeated per frame would count as 2.
  LogCapture log;
  renderer.BuildFrame(world);
  renderer.BuildFrame(world);
  EXPECT_GE(TextureOf(Shade(1)), UI_TEXTURE_FIRST_SPRITE);
  EXPECT_EQ(TextureOf(Shade(2)), UI_TEXTURE_WHITE);
  EXPECT_EQ(TextureOf(Shade(3)), UI_TEXTURE_WHITE);
  EXPECT_EQ(log.Count("no_such_sprite"), 1);
  EXPECT_EQ(log.Count("../fonts/DejaVuSans"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CanvasRendererTest, DrawsTextInsideItsRectangleAfterItsBackground) {
  SceneObject& canvas = AddCanvas("Canvas");
  SceneObject& button = AddBox(canvas, "Button", {0, -10}, {480, 110});
  AddImage(button, Shade(1));
  SceneObject& label = world.CreateObject("Label", &button);
  UiRect* stretch = label.AddComponent<UiRect>();
  // Anchors on opposite corners and a zero sizeDelta make the label exactly as large as the
  // button.
  stretch->anchorMin = {0, 0};
  stretch->anchorMax = {1, 1};
  stretch->sizeDelta = {0, 0};
  Text* text = label.AddComponent<Text>();
  text->text = "Новая игра";
  text->fontSize = 40;
  text->alignment = TextAlignment::MiddleCenter;
  text->color = Shade(7);
  SceneObject& empty = AddBox(canvas, "Empty", {0, 0}, {100, 100});
  // Its text is never set, so Shade(8) must not appear in the order.
  empty.AddComponent<Text>()->color = Shade(8);

  renderer.BuildFrame(world);
  EXPECT_EQ(Order(), (std::vector<Color>{Shade(1), Shade(7)}));
  EXPECT_EQ(TextureOf(Shade(7)), UI_TEXTURE_FONT);
  const Rect background = Bounds(Shade(1));
  const Rect glyphs = Bounds(Shade(7), UI_TEXTURE_FONT);
  EXPECT_GT(glyphs.x, background.x);
  EXPECT_LT(glyphs.x + glyphs.width, background.x + background.width);
  EXPECT_GT(glyphs.y, background.y);
  EXPECT_LT(glyphs.y + glyphs.height, background.y + background.height);
  // Compares the drawn glyphs, not the text's advance width, so a few pixels of slack are left for
  // the space around the letters.
  EXPECT_NEAR(glyphs.Center().x, background.Center().x, 3);
  // 40 reference pixels at two thirds: the letters are at most about 27 pixels tall.
  EXPECT_LT(glyphs.height, 40 * 2.0f / 3.0f);
  EXPECT_GT(glyphs.height, 10);
}

TEST_F(CanvasRendererTest, OverlayDrawsUnderTheCanvasesTurnedAboutThePivot) {
  AddImage(AddBox(AddCanvas("Canvas"), "Panel", {0, 0}, {100, 100}), Shade(1));
  PointerArrow* arrow = world.CreateObject("Pointer").AddComponent<PointerArrow>();
  PointerArrow* off = world.CreateObject("Off").AddComponent<PointerArrow>();
  off->SetEnabled(false);
  World other;
  PointerArrow* elsewhere = other.CreateObject("Elsewhere").AddComponent<PointerArrow>();

  renderer.BuildFrame(world);
  EXPECT_EQ(arrow->calls, 1);
  EXPECT_EQ(off->calls, 0);
  EXPECT_EQ(elsewhere->calls, 0);

  const auto& batches = renderer.DrawList().Batches();
  ASSERT_EQ(batches.size(), 2u);
  // Marks on the world come first: every canvas, a menu or an ad, is drawn over them.
  EXPECT_EQ(batches[1].texture, UI_TEXTURE_WHITE);
  ASSERT_EQ(batches[0].count, 6u);
  // The 40 x 20 rectangle hangs from its top-left corner, the pivot; a quarter turn
  // clockwise on screen points its top edge down. y flips into the list's pixels.
  const Rect turned = Bounds(Color{}, batches[0].texture);
  ExpectRect(turned, {80, 720 - 90, 20, 40});

  arrow->texture = "no_such_arrow";
  renderer.BuildFrame(world);
  EXPECT_EQ(renderer.DrawList().Batches().size(), 1u);
}
