// The least sizes on a dense screen: text drawn no smaller than 12 points, and each
// control reached by a finger within 44 points however small it is drawn, without taking
// a tap that lands on a neighbouring control.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiMinimums.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class Pad : public Component, public PointerHandler {};

// 1920 x 1080 pixels: one canvas unit is one pixel. Drawn in this order:
//   Look    the whole screen, a pointer handler that is no control (the look pad)
//   A       400..460 x 400..460, a Button
//   B       470..530 x 400..460, a Button 10 pixels right of A
//   Far     1000..1200 x 400..600, a Button larger than a fingertip
class UiMinimumsTest : public InputFixture {
 protected:
  UiMinimumsTest() {
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Place("Look", canvas, {0, 0}, {1920, 1080}).AddComponent<Pad>();
    a = &Place("A", canvas, {400, 400}, {60, 60});
    a->AddComponent<Button>();
    Place("B", canvas, {470, 400}, {60, 60}).AddComponent<Button>();
    Place("Far", canvas, {1000, 400}, {200, 200}).AddComponent<Button>();
  }
  ~UiMinimumsTest() override {
    Screen::SetSize(1280, 720);
    Screen::SetDensity(1);
  }
  SceneObject& Place(const char* name, SceneObject& parent, Vector2 offset, Vector2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    UiRect* rect = object.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }
  std::string Hit(Vector2 point) const {
    const SceneObject* hit = EventSystem::Raycast(world, point);
    return hit ? hit->Name() : "nothing";
  }
  SceneObject* a = nullptr;
};

}  // namespace

TEST_F(UiMinimumsTest, AFingerReachesASmallControlWithinAFingertip) {
  struct Case {
    float density;
    Vector2 point;
    const char* hit;
    const char* why;
  };
  // At density 3 a fingertip is 132 pixels: A's target spans 364..496 across.
  const Case cases[] = {
      {3, {370, 430}, "A", "beside A, over the look pad"},
      {3, {430, 370}, "A", "below A"},
      {3, {300, 430}, "Look", "beyond a fingertip"},
      {3, {500, 430}, "B", "on B, though A's target covers it"},
      {3, {463, 430}, "A", "between them, nearer A"},
      {3, {468, 430}, "B", "between them, nearer B"},
      {3, {1205, 500}, "Look", "a control larger than a fingertip grows nothing"},
      {1, {370, 430}, "Look", "at density 1 a fingertip is 44 pixels: A is large enough"},
  };
  for (const Case& c : cases) {
    Screen::SetDensity(c.density);
    EXPECT_EQ(Hit(c.point), c.hit) << c.why;
  }
  Screen::SetDensity(3);
  a->SetActive(false);
  EXPECT_EQ(Hit({370, 430}), "Look") << "a hidden control is not touched";
}

TEST(UiMinimums, TextIsDrawnNoSmallerThanTwelvePoints) {
  struct Case {
    int fontSize;
    float scale, density, drawn;
  };
  const Case cases[] = {
      {24, 1.0f, 2.625f, 31.5f},                      // a phone held sideways: 12 points of 2.625 pixels
      {40, 1.0f, 2.625f, 40},                         // large enough already
      {24, 0.5f, 1.0f, 24},                           // a small desktop window: 12 pixels, 24 units at half scale
      {12, 0.5f, 1.0f, 24},      {0, 2.0f, 1.0f, 6},  // a size below 1 counts as 1, the floor still holds
  };
  for (const Case& c : cases) {
    Screen::SetDensity(c.density);
    EXPECT_FLOAT_EQ(UiMinimums::TextSize(c.fontSize, c.scale), c.drawn) << c.fontSize << " at " << c.scale;
  }
  Screen::SetDensity(1);
}
