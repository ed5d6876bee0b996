#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// One frame of a key sequence: the events to feed during it, and the three readings expected after
// it.
struct KeyFrame {
  const char* name;
  // Fed in order within the one frame, so a press followed by a release makes a tap.
  std::vector<std::pair<Key, bool>> events;
  bool held, down, up;
};

// Compares each component on its own with a tolerance of 1e-4. A failure is reported at these
// lines, not at the caller's.
void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

}  // namespace

using InputKeys = InputFixture;

// One key through a run of frames; each frame's edges hold for that frame only.
TEST_F(InputKeys, EdgesLastOneFrameAndHeldLastsUntilRelease) {
  // The rows run in order with no reset between them, so each starts from the state the row before
  // left. The third row's press is a repeat only because W is still down from the first, and the
  // sixth row's release is a double only because the fourth already let go.
  const KeyFrame frames[] = {
      {"pressed", {{Key::W, true}}, true, true, false},
      {"still held", {}, true, false, false},
      {"a repeat carries no edge", {{Key::W, true}}, true, false, false},
      {"released", {{Key::W, false}}, false, false, true},
      {"still released", {}, false, false, false},
      {"a doubled release carries no edge", {{Key::W, false}}, false, false, false},
      {"tapped within one frame", {{Key::W, true}, {Key::W, false}}, false, true, true},
      {"after the tap", {}, false, false, false},
  };
  for (const KeyFrame& f : frames) {
    SCOPED_TRACE(f.name);
    Frame([&] {
      for (const auto& [key, down] : f.events) Input::FeedKey(key, down);
    });
    EXPECT_EQ(Input::GetKey(Key::W), f.held);
    EXPECT_EQ(Input::GetKeyDown(Key::W), f.down);
    EXPECT_EQ(Input::GetKeyUp(Key::W), f.up);
    // A key that was never fed must stay silent in all three readings, whatever W does.
    EXPECT_FALSE(Input::GetKey(Key::S) || Input::GetKeyDown(Key::S) || Input::GetKeyUp(Key::S));
  }
  EXPECT_FALSE(Input::GetKey(Key::Unknown));
}

TEST_F(InputKeys, RawAxesCombineLettersAndArrows) {
  struct Case {
    const char* name;
    std::vector<Key> held;
    float horizontal, vertical;
  };
  // Opposite directions sum to 0, while two keys for the same direction count once: A with the
  // left arrow gives -1, not -2.
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"D", {Key::D}, 1, 0},
      {"left arrow", {Key::LeftArrow}, -1, 0},
      {"A and D cancel", {Key::A, Key::D}, 0, 0},
      {"A and the left arrow do not add up", {Key::A, Key::LeftArrow}, -1, 0},
      {"W and S arrows", {Key::W, Key::DownArrow}, 0, 0},
      {"up arrow and D", {Key::UpArrow, Key::D}, 1, 1},
      {"S", {Key::S}, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets go of the keys the previous case held. Without it D would still be down in the left
    // arrow case, and the axis would read 0 instead of -1.
    Input::Reset();
    Frame([&] {
      for (Key key : c.held) Input::FeedKey(key, true);
    });
    // The expected values are whole numbers, so an exact comparison is right here, unlike for the
    // smoothed axis.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
  }
}

// 3 units a second: 0.05 a frame at 60 frames a second.
TEST_F(InputKeys, SmoothedAxisEasesInAndOutAndRestartsFromZeroOnReversal) {
  Frame([] { Input::FeedKey(Key::D, true); });
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);
  // Nine more frames after the first make ten steps of 0.05, hence 0.5.
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  // Thirty steps would add up to 1.5, so this shows the clamp; the value must then be exactly 1,
  // not merely close to it.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  // Letting go eases back at the same rate, one 0.05 step a frame from 1, instead of dropping to
  // 0.
  Frame([] { Input::FeedKey(Key::D, false); });
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.95f, 1e-4f);
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.9f, 1e-4f);

  // The axis stands at 0.9 when the opposite key goes down. It is dropped to 0 before the step is
  // taken, giving -0.05; easing across from 0.9 would have read 0.85.
  Frame([] { Input::FeedKey(Key::A, true); });
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);

  // Real time drives it, so a paused game does not leave it stuck.
  world.GetTime().timeScale = 0;
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.1f, 1e-4f);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputKeys, AnUnknownAxisReadsZeroAndIsReportedOnce) {
  LogCapture log;
  // Space is held during the reads, so a zero shows that the name has no axis, not that nothing is
  // pressed.
  Frame([] { Input::FeedKey(Key::Space, true); });
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Input::GetAxisRaw("Jump"), 0.0f);
  // Both getters were asked for the same name, yet there is a single error between them.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Jump"));
}

TEST(InputKeyNames, ReadSdlNamesInAnyCaseAndNothingElse) {
  // Case is ignored but the rest must match exactly: a doubled space, a missing side as in
  // "Shift", or an extra letter gives Key::Unknown.
  const std::pair<const char*, Key> cases[] = {
      {"W", Key::W},
      {"w", Key::W},
      {"Escape", Key::Escape},
      {"Left Shift", Key::LeftShift},
      {"left shift", Key::LeftShift},
      {"Space", Key::Space},
      {"Tab", Key::Tab},
      {"M", Key::M},
      {"E", Key::E},
      {"Up", Key::UpArrow},
      {"Right", Key::RightArrow},
      {"Left Ctrl", Key::LeftControl},
      {"Return", Key::Return},
      {"0", Key::Alpha0},
      {"F12", Key::F12},
      {"", Key::Unknown},
      {"Shift", Key::Unknown},
      {"Left  Shift", Key::Unknown},
      {"WW", Key::Unknown},
      {"Keypad 0", Key::Unknown},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
  // Round trip over the key values from 1 up: the name of each key must lead back to that same
  // key, so two keys cannot share a name. Value 0 is left out.
  for (int i = 1; i < KEY_COUNT; ++i) EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(i))), static_cast<Key>(i)) << i;
}

using InputMouse = InputFixture;

TEST_F(InputMouse, MovementIsPerFrameWhilePositionButtonsAndWheelKeepTheirOwnRules) {
  Input::SetLockState(CursorLockMode::Locked);  // the movement axes are the held pointer's
  Frame([] {
    Input::FeedMouseMove({110, 205}, {10, 5});
    Input::FeedMouseMove({130, 195}, {20, -10});
    Input::FeedMouseButton(1, true);
    Input::FeedScroll({0, 1});
    Input::FeedScroll({0, 2});
  });
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 30 * Input::MOUSE_X_SCALE, 1e-7f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -5 * Input::MOUSE_Y_SCALE, 1e-7f);
  ExpectNear(Input::MousePosition(), {130, 195});
  ExpectNear(Input::MouseScrollDelta(), {0, 3});
  EXPECT_TRUE(Input::GetMouseButtonDown(1) && Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frame([] { Input::FeedMouseButton(1, false); });
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  ExpectNear(Input::MouseScrollDelta(), {0, 0});
  ExpectNear(Input::MousePosition(), {130, 195});
  EXPECT_TRUE(Input::GetMouseButtonUp(1) && !Input::GetMouseButton(1));

  for (int button : {-1, MOUSE_BUTTON_COUNT}) {
    Input::FeedMouseButton(button, true);
    EXPECT_FALSE(Input::GetMouseButton(button) || Input::GetMouseButtonDown(button));
  }
}

// A free pointer travels to the menus' buttons: only movement made while it is held,
// with the focus, and (when a platform holds it) once the hold has taken effect counts.
TEST_F(InputMouse, OnlyMovementOfAHeldPointerTurnsTheMovementAxes) {
  struct Case {
    const char* what;
    CursorLockMode lock;
    bool platformHolds;
    bool focused;
    bool counts;
  };
  const Case cases[] = {
      {"held", CursorLockMode::Locked, true, true, true},
      {"free and confined", CursorLockMode::Confined, true, true, false},
      {"free", CursorLockMode::None, true, true, false},
      {"locked, the platform's hold not yet in effect", CursorLockMode::Locked, false, true, false},
      {"locked behind another window", CursorLockMode::Locked, true, false, false},
  };
  for (const Case& c : cases) {
    Input::SetLockState(c.lock);
    Input::FeedPointerHeld(c.platformHolds);
    Input::FeedFocus(c.focused);
    Frame([] { Input::FeedMouseMove({300, 200}, {40, -20}); });
    EXPECT_EQ(Input::GetAxis("Mouse X") != 0, c.counts) << c.what;
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y") != 0, c.counts) << c.what;
    ExpectNear(Input::MousePosition(), {300, 200});
  }
  Input::FeedFocus(true);
  Input::FeedPointerHeld(true);
  // Held from the middle of a frame on: what came before in that frame was the free pointer's.
  Input::SetLockState(CursorLockMode::Confined);
  Frame([] {
    Input::FeedMouseMove({500, 200}, {200, 0});
    Input::SetLockState(CursorLockMode::Locked);
    Input::FeedMouseMove({510, 200}, {10, 0});
  });
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 10 * Input::MOUSE_X_SCALE, 1e-7f);
}

TEST_F(InputMouse, LockedHidesTheCursorWhateverItsWishAndReleasingRestoresIt) {
  Input::SetCursorVisible(true);
  Input::SetLockState(CursorLockMode::Locked);
  EXPECT_FALSE(Input::CursorVisible());
  // Nobody asked for the cursor again, so it can only reappear if locking hid it without
  // overwriting the wish set above.
  Input::SetLockState(CursorLockMode::Confined);
  EXPECT_TRUE(Input::CursorVisible());
  // The wish is now to hide it, and that must survive the change of lock state too.
  Input::SetCursorVisible(false);
  Input::SetLockState(CursorLockMode::None);
  EXPECT_FALSE(Input::CursorVisible());
  Input::RequestQuit();
  // Reset brings back the defaults: a visible cursor, no lock and no pending quit request.
  Input::Reset();
  EXPECT_TRUE(Input::CursorVisible());
  EXPECT_EQ(Input::LockState(), CursorLockMode::None);
  EXPECT_FALSE(Input::QuitRequested());
}

using InputTouches = InputFixture;

TEST_F(InputTouches, PhasesFollowTheFingerAndAStillTouchTurnsStationary) {
  struct Step {
    const char* name;
    TouchPhase feed;
    // When false the frame feeds nothing, and the row's feed and position are not used.
    bool feeds;
    Vector2 position;
    int count;
    TouchPhase phase;
    Vector2 delta;
  };
  // Each delta is the step from the last position fed: {100, 100} to {130, 90} gives {30, -10},
  // and lifting at {140, 90} gives {10, 0}.
  const Step steps[] = {
      {"lands", TouchPhase::Began, true, {100, 100}, 1, TouchPhase::Began, {0, 0}},
      {"rests", TouchPhase::Began, false, {}, 1, TouchPhase::Stationary, {0, 0}},
      {"slides", TouchPhase::Moved, true, {130, 90}, 1, TouchPhase::Moved, {30, -10}},
      {"rests again", TouchPhase::Began, false, {}, 1, TouchPhase::Stationary, {0, 0}},
      {"lifts", TouchPhase::Ended, true, {140, 90}, 1, TouchPhase::Ended, {10, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    Frame([&] {
      if (s.feeds) {
        EXPECT_TRUE(Input::FeedTouch(7, s.feed, s.position));
      }
    });
    // Asserted, not merely expected, because the next line reads touch 0.
    ASSERT_EQ(Input::TouchCount(), s.count);
    const Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, s.phase);
    ExpectNear(touch.deltaPosition, s.delta);
  }
  // A lifted finger is still listed in the frame it ends, as the last row shows, and is gone one
  // frame later.
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::Touches().empty());
}

TEST_F(InputTouches, FingersKeepTheirOrderAndOutOfTurnPhasesAreRefused) {
  // Finger 2 lands before finger 0, so it comes first in the list: the order is that of landing,
  // not of ids. Finger 5 never began, so its move and its end are both refused.
  Frame([] {
    EXPECT_TRUE(Input::FeedTouch(2, TouchPhase::Began, {10, 10}));
    EXPECT_TRUE(Input::FeedTouch(0, TouchPhase::Began, {20, 20}));
    EXPECT_FALSE(Input::FeedTouch(5, TouchPhase::Moved, {30, 30}));
    EXPECT_FALSE(Input::FeedTouch(5, TouchPhase::Ended, {30, 30}));
  });
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);

  Frame([] {
    EXPECT_TRUE(Input::FeedTouch(2, TouchPhase::Canceled, {10, 10}));
    EXPECT_FALSE(Input::FeedTouch(2, TouchPhase::Moved, {11, 10}));  // over already
  });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The canceled finger drops out after its frame, and finger 0 moves up from index 1 to index 0.
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  // Only one touch is left, so index 1 is out of range: it logs one error and still returns a
  // touch, whose fingerId is 0.
  LogCapture log;
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(InputTouches, WithMobileControlsTheLeftButtonIsTouchZero) {
  Input::SetMouseActsAsTouch(true);
  Frame([] {
    Input::FeedMouseMove({50, 60}, {});
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(1, true);  // only the left button is a finger
  });
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the mouse still reports

  // While the left button is held, mouse movement moves the finger, with the same position and
  // delta.
  Frame([] { Input::FeedMouseMove({80, 40}, {30, -20}); });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  ExpectNear(Input::GetTouch(0).position, {80, 40});
  ExpectNear(Input::GetTouch(0).deltaPosition, {30, -20});

  Frame([] { Input::FeedMouseButton(0, false); });
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame([] { Input::FeedMouseMove({90, 40}, {10, 0}); });  // hovering is no touch
  EXPECT_EQ(Input::TouchCount(), 0);

  // Switching back mid-press ends the finger rather than leaving it down.
  Frame([] { Input::FeedMouseButton(0, true); });
  // Takes effect at once: the cancel is visible before another frame has run.
  Input::SetMouseActsAsTouch(false);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frame([] { Input::FeedMouseButton(0, false); });
  EXPECT_EQ(Input::TouchCount(), 0);
}
