#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScreenGuard {
  ~ScreenGuard() { Screen::SetSize(1280, 720); }
};

}  // namespace

// The reference fits the screen; the spare side of a screen of another aspect widens the canvas,
// so a control anchored to a corner stays in that corner of the screen.
TEST(CanvasScaling, FitsTheReferenceAndStretchesTheCanvasToTheScreenAspect) {
  struct Case {
    const char* name;
    int width, height;
    float scale;
    Rect canvas;
    Rect cornerOnScreen;  // a 100 x 100 rectangle pinned to the top-right corner
  };
  const Case cases[] = {
      {"the reference itself", 1920, 1080, 1, {0, 0, 1920, 1080}, {1820, 980, 100, 100}},
      {"the same aspect, smaller", 1280, 720, 2.0f / 3, {0, 0, 1920, 1080}, {1213.33f, 653.33f, 66.67f, 66.67f}},
      {"wider", 2560, 1080, 1, {0, 0, 2560, 1080}, {2460, 980, 100, 100}},
      {"four by three", 800, 600, 800.0f / 1920, {0, 0, 1920, 1440}, {758.33f, 558.33f, 41.67f, 41.67f}},
      {"portrait", 1080, 1920, 0.5625f, {0, 0, 1920, 3413.33f}, {1023.75f, 1863.75f, 56.25f, 56.25f}},
  };
  ScreenGuard guard;
  World world;
  SceneObject& hud = world.CreateObject("Hud");
  Canvas* canvas = hud.AddComponent<Canvas>();
  UiRect* corner = world.CreateObject("Corner", &hud).AddComponent<UiRect>();
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.width, c.height);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    ExpectRect(canvas->CanvasRect(), c.canvas);
    ExpectRect(corner->ScreenRect(), c.cornerOnScreen);
    ExpectRect(canvas->ToScreen(canvas->CanvasRect()),
               {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)});
    const Vector2 back = canvas->ToCanvas(corner->ScreenRect().Center());
    EXPECT_NEAR(back.x, corner->CanvasRect().Center().x, 0.01f);
    EXPECT_NEAR(back.y, corner->CanvasRect().Center().y, 0.01f);
  }
}

TEST(CanvasScaling, AnotherReferenceResolutionScalesByItsOwnSize) {
  ScreenGuard guard;
  Screen::SetSize(1600, 1200);
  World world;
  SceneObject& menu = world.CreateObject("Menu");
  menu.AddComponent<Canvas>()->referenceResolution = {800, 600};
  UiRect* rect = world.CreateObject("Title", &menu).AddComponent<UiRect>();  // centred, 100 x 100
  EXPECT_FLOAT_EQ(menu.GetComponent<Canvas>()->ScaleFactor(), 2);
  ExpectRect(rect->ScreenRect(), {700, 500, 200, 200});

  // Without a canvas above it, a rectangle lays out on a reference canvas over the screen.
  UiRect* loose = world.CreateObject("Loose").AddComponent<UiRect>();
  ExpectRect(loose->CanvasRect(), {910, 670, 100, 100});  // that canvas is 1920 x 1440
  ExpectRect(loose->ScreenRect(), {758.33f, 558.33f, 83.33f, 83.33f});
}
