/*
 * Sends pointer events straight to a joystick on a small canvas and checks where its base and
 * stick move and which axis values it reports. Build() makes the widgets, At() turns canvas units
 * into the pixels a pointer event carries, and the tests then call press, drag and release in the
 * order a finger would. The stick's range is 50 units, so a value is the pull along an axis
 * divided by 50 and limited to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/SimpleJoystick.h"

using engine::Vector2;

namespace {

constexpr Vector2 REST{200, 200};

// A joystick on a full-screen touch zone; base and stick rest at (200, 200) canvas units.
class SimpleJoystickTest : public testing::Test {
 protected:
  // May be called repeatedly in one test: it adds another canvas to the same world and points the
  // members at the newest widgets, which start again from REST.
  SimpleJoystick& Build(bool moveBase = true, bool snaps = true,
                        ControlMovementDirection axes = ControlMovementDirection::Both) {
    world.BeginCreationBatch();
    engine::SceneObject& root = world.CreateObject("Canvas");
    canvas = root.AddComponent<engine::Canvas>();
    engine::SceneObject& zone = world.CreateObject("TouchZone", &root);
    auto* zoneRect = zone.AddComponent<engine::UiRect>();
    // Anchors at opposite corners with no extra size stretch the zone over its whole parent.
    zoneRect->anchorMin = {0, 0};
    zoneRect->anchorMax = {1, 1};
    zoneRect->sizeDelta = {0, 0};
    base = Widget("Base", zone, 150);
    stick = Widget("Stick", zone, 60);
    joystick = zone.AddComponent<SimpleJoystick>();
    joystick->TouchZone = zoneRect;
    joystick->JoystickBase = base->GetComponent<engine::Image>();
    joystick->Stick = stick->GetComponent<engine::Image>();
    joystick->MoveBase = moveBase;
    joystick->SnapsToFinger = snaps;
    joystick->JoystickMoveAxis = axes;
    world.EndCreationBatch();
    return *joystick;
  }

  engine::UiRect* Widget(const std::string& name, engine::SceneObject& parent, float size) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::Image>();
    auto* rect = object.AddComponent<engine::UiRect>();
    // Both anchors sit in the same corner, so anchoredPosition can be compared directly with the
    // canvas points used for fingers.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = REST;
    rect->sizeDelta = {size, size};
    return rect;
  }

  // A finger at a point given in canvas units.
  engine::PointerEventData At(Vector2 canvasPoint) const {
    engine::PointerEventData event;
    // Pointer events are in screen pixels; without the scale factor the expected positions would
    // hold only on a canvas that is not scaled.
    event.position = canvasPoint * canvas->ScaleFactor();
    return event;
  }

  engine::World world;
  engine::Canvas* canvas = nullptr;
  engine::UiRect* base = nullptr;
  engine::UiRect* stick = nullptr;
  SimpleJoystick* joystick = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

}  // namespace

TEST_F(SimpleJoystickTest, PullsWithAndWithoutAMovingBase) {
  struct Case {
    const char* name;
    bool moveBase;
    ControlMovementDirection axes;
    Vector2 finger;  // the press is at (300, 300)
    Vector2 base, stick;
    float horizontal, vertical;
  };
  // With the press at (300, 300), a finger at (400, 300) pulls 100. A moving base takes up the 50
  // beyond the range and goes to 350, leaving the stick under the finger; a fixed base keeps the
  // stick at 350 instead. The pull of (30, -40) is exactly 50 long, so it gives 0.6 and -0.8 and
  // moves no base. A locked axis is dropped before the range is applied: 80 units upwards neither
  // drag the base nor shorten the 20 / 50 = 0.4 sideways.
  const std::vector<Case> cases = {
      {"100 right, the base follows 50",
       true,
       ControlMovementDirection::Both,
       {400, 300},
       {350, 300},
       {400, 300},
       1,
       0},
      {"100 right, the base stays", false, ControlMovementDirection::Both, {400, 300}, {300, 300}, {350, 300}, 1, 0},
      {"within the range", true, ControlMovementDirection::Both, {330, 260}, {300, 300}, {330, 260}, 0.6f, -0.8f},
      {"vertical motion locked",
       true,
       ControlMovementDirection::Horizontal,
       {320, 380},
       {300, 300},
       {320, 300},
       0.4f,
       0},
      {"horizontal motion locked",
       true,
       ControlMovementDirection::Vertical,
       {380, 280},
       {300, 300},
       {300, 280},
       0,
       -0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.moveBase, true, c.axes);
    joystick->OnPointerDown(At({300, 300}));
    ExpectNear(base->anchoredPosition, {300, 300});
    EXPECT_EQ(joystick->HorizontalValue, 0) << "a landing finger does not move the player";
    joystick->OnDrag(At(c.finger));
    ExpectNear(base->anchoredPosition, c.base);
    ExpectNear(stick->anchoredPosition, c.stick);
    EXPECT_NEAR(joystick->HorizontalValue, c.horizontal, 1e-4f);
    EXPECT_NEAR(joystick->VerticalValue, c.vertical, 1e-4f);
  }
}

TEST_F(SimpleJoystickTest, ABaseThatFollowsKeepsTheStickAtTheRangeForTheNextPull) {
  Build();
  joystick->OnPointerDown(At({300, 300}));
  joystick->OnDrag(At({400, 300}));
  joystick->OnDrag(At({330, 300}));  // back towards the moved centre at 350
  // Measured from the moved centre, (330 - 350) / 50 = -0.4. From the original press point the
  // same finger would still read +0.6.
  EXPECT_NEAR(joystick->HorizontalValue, -0.4f, 1e-4f);
  ExpectNear(base->anchoredPosition, {350, 300});
}

TEST_F(SimpleJoystickTest, ReleasingReturnsToRestAndZeroesBothValuesAtOnce) {
  Build();
  joystick->OnPointerDown(At({300, 300}));
  // This pull is (40, 30), so both values are non-zero before the release and the zeros below
  // cannot be left over from the start.
  joystick->OnDrag(At({340, 330}));
  joystick->OnPointerUp(At({340, 330}));
  EXPECT_EQ(joystick->HorizontalValue, 0);
  EXPECT_EQ(joystick->VerticalValue, 0);
  ExpectNear(base->anchoredPosition, REST);
  ExpectNear(stick->anchoredPosition, REST);
  ExpectNear(joystick->IntermediateStickPosition(), REST);
}

TEST_F(SimpleJoystickTest, WithoutSnappingAPressIsAPullFromTheRestPosition) {
  Build(true, false);
  joystick->OnPointerDown(At({230, 200}));
  ExpectNear(base->anchoredPosition, REST);
  // The press already counts as a pull here: (230 - 200) / 50 = 0.6, with no drag needed.
  EXPECT_NEAR(joystick->HorizontalValue, 0.6f, 1e-4f);
  joystick->OnDrag(At({400, 200}));
  ExpectNear(base->anchoredPosition, REST);  // the base follows only a snapping stick
  ExpectNear(stick->anchoredPosition, {250, 200});
}

TEST_F(SimpleJoystickTest, HideOnReleaseShowsTheStickOnlyWhileAFingerIsDown) {
  Build();
  joystick->HideOnRelease = true;
  // HideOnRelease is switched on after the joystick was built, so the hidden state before the
  // first touch is set by hand. The release at the end must hide it without help.
  joystick->Hide(true);
  EXPECT_FALSE(joystick->Stick->Enabled());
  joystick->OnPointerDown(At({300, 300}));
  EXPECT_TRUE(joystick->Stick->Enabled());
  EXPECT_TRUE(joystick->JoystickBase->Enabled());
  joystick->OnPointerUp(At({300, 300}));
  EXPECT_FALSE(joystick->JoystickBase->Enabled());
}
