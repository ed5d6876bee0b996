// The HUD as the player's room builds it from content: its animations, its
// icons and which touch controls it shows.
#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/MapTaskMarker.h"
#include "game/hud/TargetPointer.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// Loads a whole scene and takes the HUD and the manager from their Instance references, so Load
// must come first in a test. Find then looks up parts by their path below the canvas.
class PlayerRoomHud : public GameFixture {
 protected:
  void Load(ControllerType controls = ControllerType::PC) {
    // The forced type is static. It is set before the load, so that the scene starts with it, and
    // cleared afterwards, so that it does not carry over to a later load.
    AdvancedGameManager::ForcedControllerType = controls;
    ASSERT_TRUE(world.Scenes().LoadNow(2));
    AdvancedGameManager::ForcedControllerType.reset();
    Frames(1);
    canvas = GameCanvas::Instance.Get();
    manager = AdvancedGameManager::Instance.Get();
    ASSERT_TRUE(canvas && manager);
  }
  // Below the HUD, inactive objects too.
  SceneObject* Find(std::string_view path) {
    Transform* found = canvas->GetTransform().Find(path);
    // Null when the path leads nowhere.
    return found ? &found->Object() : nullptr;
  }
  GameCanvas* canvas = nullptr;
  AdvancedGameManager* manager = nullptr;
};

}  // namespace

TEST_F(PlayerRoomHud, AChangeNotificationShowsAtOnceHoldsASecondAndIsGoneTwoSecondsLater) {
  Load();
  struct Case {
    const char* name;
    void (*change)(AdvancedGameManager&);
    Ref<SceneObject> MoneyCounters::*panel;
    Ref<Text> MoneyCounters::*text;
    const char* shown;
  };
  const Case cases[] = {
      {"income", [](AdvancedGameManager& m) { m.Get(CollactableType::Money, 200); },
       &MoneyCounters::Panel_SpendGetNotification, &MoneyCounters::Text_SpendGetNotification, "+200"},
      {"expense", [](AdvancedGameManager& m) { m.SpendEnergy(5); }, &MoneyCounters::Panel_SpendEnergyNotification,
       &MoneyCounters::Text_SpendEnergyNotification, "-5"},
  };
  for (const Case& c : cases) {
    c.change(*manager);
    SceneObject* panel = (canvas->moneyCounters.Get()->*c.panel).Get();
    Text* text = (canvas->moneyCounters.Get()->*c.text).Get();
    ASSERT_TRUE(panel && text) << c.name;
    Frames(1);
    EXPECT_TRUE(panel->ActiveInHierarchy()) << c.name;
    EXPECT_EQ(text->GetText(), c.shown) << c.name;
    EXPECT_FLOAT_EQ(text->color.a, 1.0f) << c.name << ": shown at once";
    Seconds(0.9);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f) << c.name << ": held about a second";
    Seconds(1.1);
    EXPECT_FALSE(panel->ActiveInHierarchy()) << c.name << ": gone two seconds later";
  }
}

TEST_F(PlayerRoomHud, ANewChangeShowsItsNotificationAgainFromTheStart) {
  Load();
  manager->Spend(10);
  Seconds(1.5);
  manager->Spend(20);
  Seconds(1.5);
  EXPECT_TRUE(canvas->moneyCounters->Panel_SpendGetNotification->ActiveInHierarchy());
  EXPECT_EQ(canvas->moneyCounters->Text_SpendGetNotification->GetText(), "-20");
  Seconds(0.6);
  EXPECT_FALSE(canvas->moneyCounters->Panel_SpendGetNotification->ActiveInHierarchy());
}

TEST_F(PlayerRoomHud, TheTouchSchemeShowsRoundControlsAJumpIconAndTheToolButton) {
  Load(ControllerType::Mobile);
  EXPECT_TRUE(Find("GameUI/Mobile")->ActiveInHierarchy());
  EXPECT_TRUE(Find("GameUI/Mobile/TabButton")->ActiveInHierarchy()) << "it opens the tool panel";
  EXPECT_EQ(Find("GameUI/Mobile/JumpButton/Icon")->GetComponent<Image>()->sprite, "icon_jump");
  EXPECT_EQ(Find("GameUI/Mobile/JoystickZone/Base")->GetComponent<Image>()->sprite, "joystick_base");
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map");
}

TEST_F(PlayerRoomHud, TheMapCaptionFollowsTheLanguage) {
  Load();
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map (M)");
  Localization::Instance().SetCurrentLanguage("ru");
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Карта (M)");
}

TEST_F(PlayerRoomHud, ThePauseMenuDrawsOverTheOpeningBlink) {
  Load();
  // Siblings are drawn in order, later ones on top. The three panels are direct children of the
  // canvas, so their indices can be compared.
  const auto order = [&](const char* path) { return Find(path)->GetTransform().SiblingIndex(); };
  EXPECT_GT(order("Pause"), order("Blink"));
  EXPECT_GT(order("Settings"), order("Blink"));
}

// One drawing order, from the bottom: the world's markers, the HUD, its popups, the
// menus; a point on a menu's button reaches that button, whatever lies beneath.
TEST_F(PlayerRoomHud, MarkersLieUnderTheHudThePopupsUnderTheMenus) {
  Load();
  for (const char* shown : {"HintMarkers", "Warning", "Offers/NoEnergy", "Pause", "Settings"}) {
    SceneObject* object = Find(shown);
    ASSERT_NE(object, nullptr) << shown;
    object->SetActive(true);
  }
  Frames(1);
  const std::vector<SceneObject*> order = EventSystem::DrawOrder(world);
  const auto at = [&](std::string_view path) {
    const SceneObject* object = Find(path);
    const auto found = std::find(order.begin(), order.end(), object);
    EXPECT_NE(found, order.end()) << path << " is not drawn";
    return found - order.begin();
  };
  EXPECT_LT(at("HintMarkers"), at("GameUI")) << "a marker never over the HUD";
  EXPECT_LT(at("GameUI/DayBacking"), at("GameUI/DayText")) << "the day label on its backing";
  EXPECT_LT(at("Offers/NoEnergy"), at("Pause")) << "a popup under the menus";
  EXPECT_LT(at("Pause"), at("Settings"));
  EXPECT_LT(at("Warning"), at("Pause"));
  Find("Settings")->SetActive(false);
  Frames(1);
  const Rect continueRect = Find("Pause/Continue")->GetComponent<UiRect>()->ScreenRect();
  EXPECT_EQ(EventSystem::Raycast(world, continueRect.Center()), Find("Pause/Continue"))
      << "the offer's panel lies under the pause menu";
}

// The warning and the shop's window: the banner lies above the window's frame, so the
// shop's title and its Close stay readable under "Insufficent Money!".
TEST_F(PlayerRoomHud, TheWarningLeavesTheShopsTitleAndCloseUncovered) {
  Load();
  Find("Inventory")->SetActive(true);
  canvas->ShowWarningPanel("Insufficent Money!", false);
  Frames(1);
  const Rect warning = Find("Warning")->GetComponent<UiRect>()->ScreenRect();
  for (const char* part : {"Inventory/Frame/Title", "Inventory/Frame/Close", "GameUI/DayText"}) {
    SceneObject* object = Find(part);
    ASSERT_NE(object, nullptr) << part;
    const Rect r = object->GetComponent<UiRect>()->ScreenRect();
    const bool overlaps = warning.x < r.x + r.width && r.x < warning.x + warning.width && warning.y < r.y + r.height &&
                          r.y < warning.y + warning.height;
    EXPECT_FALSE(overlaps) << part;
  }
}

// The map camera stands over the player and turns with the heading: the player is an
// arrow pointing up from the middle of the map.
TEST_F(PlayerRoomHud, TheMapShowsThePlayerAsAnArrowInItsMiddle) {
  Load();
  canvas->ToogleMap();
  Frames(1);
  SceneObject* heading = Find("Map/PlayerHeading");
  ASSERT_NE(heading, nullptr);
  ASSERT_TRUE(heading->ActiveInHierarchy());
  EXPECT_EQ(heading->GetComponent<Image>()->sprite, "marker_arrow_up");
  const Rect shown = heading->GetComponent<UiRect>()->ScreenRect();
  EXPECT_NEAR(shown.Center().x, Screen::Width() / 2.0f, 1);
  EXPECT_NEAR(shown.Center().y, Screen::Height() / 2.0f, 1);
}

// The task's target on the map: where the map camera sees it, held inside the screen
// when it lies beyond the map, and gone when no task points anywhere.
TEST_F(PlayerRoomHud, TheMapMarksTheTasksTargetWhereTheMapCameraSeesIt) {
  Load();
  TargetPointer* pointer = TargetPointer::Instance.Get();
  ASSERT_NE(pointer, nullptr);
  canvas->ToogleMap();
  Frames(1);
  SceneObject* marker = Find("Map/TaskMarker");
  ASSERT_NE(marker, nullptr);
  auto* map = Find("Map")->GetComponent<MapTaskMarker>();
  ASSERT_TRUE(map && map->mapCamera);
  SceneObject& target = world.CreateObject("FarTarget");
  for (const auto& [where, inside] : {std::pair{Vector3{0.5f, 0, 0.5f}, true}, std::pair{Vector3{400, 0, 0}, false}}) {
    target.GetTransform().SetPosition(where);
    pointer->SetEnabled(true);
    pointer->PointedTarget = &target;
    Frames(1);
    ASSERT_TRUE(marker->ActiveInHierarchy()) << where.x;
    const Vector2 at = marker->GetComponent<UiRect>()->ScreenRect().Center();
    const Vector3 seen = map->mapCamera->WorldToScreenPoint(where);
    if (inside) {
      EXPECT_NEAR(at.x, seen.x, 1);
      EXPECT_NEAR(at.y, seen.y, 1);
    } else {
      EXPECT_GE(at.x, 0);
      EXPECT_LE(at.x, Screen::Width()) << "held inside the screen";
      EXPECT_GE(at.y, 0);
      EXPECT_LE(at.y, Screen::Height());
    }
  }
  pointer->PointedTarget = nullptr;
  Frames(1);
  EXPECT_FALSE(marker->ActiveSelf()) << "no task target";
}
