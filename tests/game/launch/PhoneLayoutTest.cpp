// Every scene's layout on three phones' and tablets' screens, sideways and upright, with
// the touch controls: sideways, each control a finger can reach is reached within a
// fingertip of its centre and no text is drawn under 12 points; upright, the request to
// turn the phone covers the game and takes its taps.
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationNotice.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMinimums.h"
#include "engine/ui/UiRect.h"
#include "game/core/AdvancedGameManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

struct Device {
  const char* name;
  int width, height;  // pixels, held sideways
  float density;      // pixels per point
};

// A small phone (iPhone SE), the web test's Pixel 7 and a tablet.
constexpr Device DEVICES[] = {
    {"small phone", 1334, 750, 2.0f}, {"Pixel 7", 2402, 1081, 2.625f}, {"tablet", 2560, 1600, 2.0f}};

bool HandlesPointers(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get())) return true;
  return false;
}

// The controls a finger can reach as laid out now: shown, with an area, and the topmost at their centre.
std::vector<SceneObject*> ReachableControls(const World& world) {
  std::vector<SceneObject*> controls;
  for (SceneObject* object : world.AllObjects()) {
    const UiRect* rect = object->GetComponent<UiRect>();
    const Image* image = object->GetComponent<Image>();
    if (!rect || !image || !image->raycastTarget || !object->ActiveInHierarchy() || !HandlesPointers(*object)) continue;
    const Rect screen = rect->ScreenRect();
    if (!(screen.width > 0 && screen.height > 0)) continue;
    if (EventSystem::Raycast(world, screen.Center()) == object) controls.push_back(object);
  }
  return controls;
}

float CanvasScale(const SceneObject& object) {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFactor() : Canvas::ScaleFactorFor(Canvas::REFERENCE_RESOLUTION);
}

class PhoneLayoutTest : public GameFixture {
 protected:
  PhoneLayoutTest() { AdvancedGameManager::ForcedControllerType = ControllerType::Mobile; }
  ~PhoneLayoutTest() override {
    AdvancedGameManager::ForcedControllerType.reset();
    Screen::SetSize(1280, 720);
    Screen::SetDensity(1);
  }
  void Hold(const Device& device, bool upright) {
    Screen::SetSize(upright ? device.height : device.width, upright ? device.width : device.height);
    Screen::SetDensity(device.density);
    Frames(2);
  }
};

}  // namespace

TEST_F(PhoneLayoutTest, SidewaysEveryControlTakesAFingertipAndEveryTextReads) {
  const OrientationNotice& notice = OrientationNotice::Create(world);
  for (int scene = 0; scene <= 4; ++scene) {
    ASSERT_TRUE(world.Scenes().LoadNow(scene));
    Frames(3);
    for (const Device& device : DEVICES) {
      SCOPED_TRACE(std::string("scene ") + std::to_string(scene) + ", " + device.name);
      Hold(device, false);
      const std::vector<SceneObject*> controls = ReachableControls(world);
      EXPECT_FALSE(controls.empty()) << "the menu's buttons, or the touch HUD's";
      // Just inside half a fingertip from the centre, each way.
      const float reach = UiMinimums::TOUCH_POINTS * device.density * 0.5f - 1;
      for (SceneObject* control : controls) {
        const Vector2 centre = control->GetComponent<UiRect>()->ScreenRect().Center();
        for (Vector2 step : {Vector2{reach, 0}, Vector2{-reach, 0}, Vector2{0, reach}, Vector2{0, -reach}}) {
          SceneObject* hit = EventSystem::Raycast(world, centre + step);
          EXPECT_TRUE(hit == control || (hit && HandlesPointers(*hit)))
              << control->GetTransform().Path() << " is out of a finger's reach " << reach / device.density
              << " points from its centre: " << (hit ? hit->GetTransform().Path() : "nothing") << " is hit there";
        }
      }
      for (SceneObject* object : world.AllObjects()) {
        const Text* text = object->GetComponent<Text>();
        if (!text || !object->ActiveInHierarchy() || text->text.empty()) continue;
        const float scale = CanvasScale(*object);
        const float points = UiMinimums::TextSize(text->fontSize, scale) * scale / device.density;
        EXPECT_GE(points, UiMinimums::TEXT_POINTS - 1e-3f) << object->GetTransform().Path();
      }
      ASSERT_NE(notice.Cover(), nullptr);
      EXPECT_FALSE(notice.Cover()->ActiveSelf());
    }
  }
}

TEST_F(PhoneLayoutTest, UprightTheRequestToTurnCoversTheGameAndTakesItsTaps) {
  const OrientationNotice& notice = OrientationNotice::Create(world);
  for (int scene : {0, 2}) {
    ASSERT_TRUE(world.Scenes().LoadNow(scene));
    Frames(3);
    for (const Device& device : DEVICES) {
      SCOPED_TRACE(std::string("scene ") + std::to_string(scene) + ", " + device.name);
      Hold(device, false);
      const std::vector<SceneObject*> controls = ReachableControls(world);
      ASSERT_FALSE(controls.empty());
      Hold(device, true);
      SceneObject* cover = notice.Cover();
      ASSERT_TRUE(cover && cover->ActiveInHierarchy());
      for (SceneObject* control : controls) {
        const Vector2 centre = control->GetComponent<UiRect>()->ScreenRect().Center();
        EXPECT_EQ(EventSystem::Raycast(world, centre), cover) << control->GetTransform().Path();
      }
      const Text* text = cover->GetComponentInChildren<Text>();
      ASSERT_NE(text, nullptr);
      const SceneObject* label = &text->Object();
      EXPECT_FALSE(text->text.empty());
      const float scale = CanvasScale(*label);
      EXPECT_GE(UiMinimums::TextSize(text->fontSize, scale) * scale / device.density, 16)
          << "large enough to see at once";
    }
  }
}
