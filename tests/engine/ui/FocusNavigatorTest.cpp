// Menus by keyboard and controller: the focus moves to the nearest reachable
// control, presses it, steps a slider, stays inside a panel open over the others
// and stands aside while the cursor is locked.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// On a 1920 x 1080 screen (one canvas unit a pixel):
//   Top, Middle, Bottom   buttons, 800..1100 wide, centred at y 700, 500, 300
//   Volume                a slider right of Middle, 1300..1600 at y 500
//   Popup                 all of the screen over them, inactive, with its Ok button
class FocusNavigatorTest : public InputFixture {
 protected:
  FocusNavigatorTest() {
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = world.CreateObject("Menu");
    canvas.AddComponent<Canvas>();
    top = MakeButton("Top", canvas, {950, 700});
    middle = MakeButton("Middle", canvas, {950, 500});
    bottom = MakeButton("Bottom", canvas, {950, 300});
    SceneObject& volume = Place("Volume", canvas, {1450, 500}, {300, 60});
    slider = volume.AddComponent<Slider>();
    slider->SetValueWithoutNotify(0.5f);
    popup = &Place("Popup", canvas, {960, 540}, {1920, 1080});
    ok = MakeButton("Ok", *popup, {960, 540});
    popup->SetActive(false);
    Selectable::SetFocused(nullptr);
    world.AddSystem(&events);
    world.AddSystem(&focus);
  }
  ~FocusNavigatorTest() override {
    world.RemoveSystem(&focus);
    world.RemoveSystem(&events);
    Selectable::SetFocused(nullptr);
  }

  SceneObject& Place(const char* name, SceneObject& parent, Vector2 centre, Vector2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    UiRect* rect = object.AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }
  Button* MakeButton(const char* name, SceneObject& parent, Vector2 centre) {
    Button* button = Place(name, parent, centre, {300, 100}).AddComponent<Button>();
    button->onClick.Subscribe([this, button] { clicked.push_back(button->Name()); });
    return button;
  }
  // A press of one key or pad button: down this frame, up the next.
  void Tap(Key key) {
    Frame([key] { Input::FeedKey(key, true); });
    Frame([key] { Input::FeedKey(key, false); });
  }
  void Tap(PadButton button) {
    Frame([button] { Input::FeedPadButton(button, true); });
    Frame([button] { Input::FeedPadButton(button, false); });
  }

  EventSystem events;
  FocusNavigator focus;
  Button *top = nullptr, *middle = nullptr, *bottom = nullptr, *ok = nullptr;
  Slider* slider = nullptr;
  SceneObject* popup = nullptr;
  std::vector<std::string> clicked;
};

}  // namespace

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestControlThatWayAndEnterPressesIt) {
  Tap(Key::DownArrow);  // the first press shows the focus where it starts
  EXPECT_EQ(Selectable::Focused(), top);
  Tap(Key::DownArrow);
  EXPECT_EQ(Selectable::Focused(), middle);
  Tap(Key::RightArrow);
  EXPECT_EQ(Selectable::Focused(), slider);
  Tap(Key::RightArrow);  // on a slider, left and right change its value
  EXPECT_NEAR(slider->GetValue(), 0.6f, 1e-5f);
  Tap(Key::LeftArrow);
  Tap(Key::LeftArrow);
  EXPECT_NEAR(slider->GetValue(), 0.4f, 1e-5f);
  EXPECT_EQ(Selectable::Focused(), slider);
  Tap(Key::DownArrow);  // nothing straight below: the nearest one down and aside
  EXPECT_EQ(Selectable::Focused(), bottom);
  Tap(Key::DownArrow);  // nothing further: the focus stays
  EXPECT_EQ(Selectable::Focused(), bottom);
  Tap(Key::Return);
  EXPECT_EQ(clicked, std::vector<std::string>{"Bottom"});
  Tap(Key::Tab);  // reading order wraps round: Top, Middle, Volume, Bottom
  EXPECT_EQ(Selectable::Focused(), top);
  Frame([] {
    Input::FeedKey(Key::LeftShift, true);
    Input::FeedKey(Key::Tab, true);
  });
  EXPECT_EQ(Selectable::Focused(), bottom);
}

// The main menu's shape: a wide button, a row of two narrower ones under it, and a
// small switch further down straight under the wide one's centre.
TEST_F(FocusNavigatorTest, TheRowJustBelowWinsOverAControlFurtherDownUnderTheCentre) {
  popup->SetActive(true);
  ok->Object().SetActive(false);
  Button* left = MakeButton("English", *popup, {870, 400});
  Button* right = MakeButton("Russian", *popup, {1180, 400});
  left->GetComponent<UiRect>()->sizeDelta = right->GetComponent<UiRect>()->sizeDelta = {260, 90};
  Button* sound = MakeButton("Sound", *popup, {960, 250});
  Button* play = MakeButton("NewGame", *popup, {960, 600});
  Selectable::SetFocused(play);
  Tap(Key::DownArrow);
  EXPECT_EQ(Selectable::Focused(), left);
  Tap(Key::DownArrow);
  EXPECT_EQ(Selectable::Focused(), sound);
  Tap(Key::UpArrow);
  EXPECT_EQ(Selectable::Focused(), left);
  Tap(Key::RightArrow);
  EXPECT_EQ(Selectable::Focused(), right);
}

TEST_F(FocusNavigatorTest, ThePadMovesByDpadAndStickRepeatsWhileHeldAndItsAIsNotSeenTwice) {
  Tap(PadButton::DpadDown);
  Tap(PadButton::DpadDown);
  EXPECT_EQ(Selectable::Focused(), middle);
  Frame([] { Input::FeedPadButton(PadButton::A, true); });
  EXPECT_EQ(clicked, std::vector<std::string>{"Middle"});
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));  // the game behind does not jump on it
  Frame([] { Input::FeedPadButton(PadButton::A, false); });
  EXPECT_FALSE(Input::GetPadButtonUp(PadButton::A));

  // Held up: one step now, the next after the repeat delay.
  Frame([] { Input::FeedPadAxis(PadAxis::LeftY, 1); });  // down, as SDL's y points
  EXPECT_EQ(Selectable::Focused(), bottom);
  Frame([] { Input::FeedPadAxis(PadAxis::LeftY, -1); });
  EXPECT_EQ(Selectable::Focused(), middle);
  const int delayFrames = static_cast<int>(FocusNavigator::REPEAT_DELAY_SECONDS / FRAME);
  for (int i = 0; i < delayFrames - 2; ++i) Frame();
  EXPECT_EQ(Selectable::Focused(), middle);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Selectable::Focused(), top);
}

TEST_F(FocusNavigatorTest, APanelOpenOverTheMenuKeepsTheFocusInside) {
  Tap(Key::DownArrow);
  Tap(Key::DownArrow);
  ASSERT_EQ(Selectable::Focused(), middle);
  popup->SetActive(true);
  Frame();
  EXPECT_EQ(Selectable::Focused(), nullptr);  // covered: no pointer could reach it now
  EXPECT_EQ(FocusNavigator::Reachable(world), std::vector<Selectable*>{ok});
  Tap(Key::UpArrow);
  EXPECT_EQ(Selectable::Focused(), ok);
  Tap(Key::DownArrow);
  EXPECT_EQ(Selectable::Focused(), ok);
  // A control that cannot be operated is passed over.
  popup->SetActive(false);
  middle->SetInteractable(false);
  Tap(Key::DownArrow);
  Tap(Key::DownArrow);
  EXPECT_EQ(Selectable::Focused(), bottom);
}

TEST_F(FocusNavigatorTest, WhileTheCursorIsLockedNothingIsFocusedOrPressed) {
  Tap(Key::DownArrow);
  ASSERT_EQ(Selectable::Focused(), top);
  Input::SetLockState(CursorLockMode::Locked);
  Tap(Key::DownArrow);
  Tap(Key::Return);
  EXPECT_EQ(Selectable::Focused(), nullptr);
  EXPECT_TRUE(clicked.empty());
  // A mouse click takes over from the keys too.
  Input::SetLockState(CursorLockMode::None);
  Tap(Key::DownArrow);
  ASSERT_EQ(Selectable::Focused(), top);
  Frame([] { Input::FeedMouseButton(0, true); });
  EXPECT_EQ(Selectable::Focused(), nullptr);
}

// Escape and B press the way back of the panel on top, and the game does not see
// them; with no way back reachable they are the game's.
TEST_F(FocusNavigatorTest, EscapeAndBPressTheWayBackOfThePanelOnTop) {
  Button* back = MakeButton("Back", *popup, {960, 200});
  back->isCancel = true;
  bottom->isCancel = true;  // the menu's own, under the popup
  popup->SetActive(true);
  Frame([] { Input::FeedKey(Key::Escape, true); });
  EXPECT_EQ(clicked, std::vector<std::string>{"Back"});
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  Frame([] { Input::FeedKey(Key::Escape, false); });
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));

  popup->SetActive(false);
  Frame([] { Input::FeedPadButton(PadButton::B, true); });
  EXPECT_EQ(clicked, (std::vector<std::string>{"Back", "Bottom"}));
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::B));
  Frame([] { Input::FeedPadButton(PadButton::B, false); });

  bottom->isCancel = false;
  Frame([] { Input::FeedKey(Key::Escape, true); });
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "no way back here: the game's Escape";
  EXPECT_EQ(clicked.size(), 2u);
}
