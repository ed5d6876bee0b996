#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

using namespace engine;

namespace {

UiRect* AddRect(SceneObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                Vector2 sizeDelta) {
  UiRect* rect = object.AddComponent<UiRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = anchoredPosition;
  rect->sizeDelta = sizeDelta;
  return rect;
}

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

// Canvas 1920 x 1080 > Panel (stretched, 50/100 margins) > Badge (top-right corner)
// > Group (no rectangle of its own) > Label (left half of the badge, pivot on its left edge).
TEST(UiRect, NestedRectanglesFollowAnchorsPivotsAndOffsets) {
  World world;
  SceneObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  UiRect* canvasRect = canvasObject.AddComponent<UiRect>();
  SceneObject& panel = world.CreateObject("Panel", &canvasObject);
  UiRect* panelRect = AddRect(panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200});
  SceneObject& badge = world.CreateObject("Badge", &panel);
  UiRect* badgeRect = AddRect(badge, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 50});
  SceneObject& group = world.CreateObject("Group", &badge);
  SceneObject& label = world.CreateObject("Label", &group);
  UiRect* labelRect = AddRect(label, {0, 0}, {0.5f, 1}, {0, 0.5f}, {5, 0}, {0, -10});

  ExpectRect(canvasRect->CanvasRect(), {0, 0, 1920, 1080});
  ExpectRect(panelRect->CanvasRect(), {50, 100, 1820, 880});
  // Pivot on the anchor (1870, 980) moved by (-10, -20), the rectangle hanging down-left from it.
  ExpectRect(badgeRect->CanvasRect(), {1660, 910, 200, 50});
  // Anchors span (1660..1760, 910..960); the pivot sits at (1660 + 5, 935), height 50 - 10.
  ExpectRect(labelRect->CanvasRect(), {1665, 915, 100, 40});
}

TEST(UiRect, LaysOutAgainstTheCanvasResolutionOrTheReferenceWithoutOne) {
  World world;
  SceneObject& loose = world.CreateObject("Loose");
  UiRect* looseRect = loose.AddComponent<UiRect>();  // centred, 100 x 100
  ExpectRect(looseRect->CanvasRect(), {910, 490, 100, 100});

  SceneObject& small = world.CreateObject("SmallCanvas");
  small.AddComponent<Canvas>()->referenceResolution = {800, 600};
  UiRect* childRect = world.CreateObject("Child", &small).AddComponent<UiRect>();
  // On the 1280 x 720 screen the 800 x 600 canvas scales by 1.2 and widens to 1066.67 x 600.
  ExpectRect(childRect->CanvasRect(), {1280.0f / 1.2f / 2 - 50, 250, 100, 100});
}

TEST(Canvas, RefusesAResolutionThatIsNotPositive) {
  World world;
  LogCapture log;
  world.BeginCreationBatch();
  Canvas* canvas = world.CreateObject("Hud").AddComponent<Canvas>();
  canvas->referenceResolution = {0, 1080};
  world.EndCreationBatch();
  EXPECT_EQ(canvas->referenceResolution, Canvas::REFERENCE_RESOLUTION);
  EXPECT_TRUE(log.Contains("Hud") && log.Contains("referenceResolution"));
}
