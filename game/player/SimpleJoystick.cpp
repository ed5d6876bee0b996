/*
 * Turns a finger's position into two axis values between -1 and 1, which FirstPersonController
 * reads as movement. Awake stores the rest positions, a press sets the centre, each drag moves the
 * stick and measures its pull from that centre, and a release puts everything back to rest.
 * _intermediateStickPosition is the centre all of them share: whatever moves the base during a
 * touch has to move it as well, or the pull is measured from the wrong place.
 */
#include "game/player/SimpleJoystick.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

// The anchored position that puts the rectangle's pivot under the screen point.
engine::Vector2 AnchoredPositionUnder(const engine::UiRect& rect, engine::Vector2 screenPoint) {
  // Finger and rectangle have to be in the same canvas units before they are subtracted; without a
  // parent canvas the scale for the reference resolution stands in.
  const engine::Canvas* canvas = rect.Object().GetComponentInParent<engine::Canvas>();
  const engine::Vector2 canvasPoint =
      canvas ? canvas->ToCanvas(screenPoint)
             : screenPoint / engine::Canvas::ScaleFactorFor(engine::Canvas::REFERENCE_RESOLUTION);
  const engine::Rect placed = rect.CanvasRect();
  // A rectangle at x 100, 50 wide, with pivot 0.5 has its pivot at 125. A finger at 140 then adds
  // 15 to the anchored x; working by the difference leaves the anchors out of the sum.
  const engine::Vector2 pivotPoint{placed.x + rect.pivot.x * placed.width, placed.y + rect.pivot.y * placed.height};
  return rect.anchoredPosition + (canvasPoint - pivotPoint);
}

}  // namespace

void SimpleJoystick::Describe(engine::ClassBuilder<SimpleJoystick>& c) {
  c.Field("MovementRange", &SimpleJoystick::MovementRange)
      .Field("HideOnRelease", &SimpleJoystick::HideOnRelease)
      .Field("MoveBase", &SimpleJoystick::MoveBase)
      .Field("SnapsToFinger", &SimpleJoystick::SnapsToFinger)
      .Field("JoystickMoveAxis", &SimpleJoystick::JoystickMoveAxis)
      .Field("JoystickBase", &SimpleJoystick::JoystickBase)
      .Field("Stick", &SimpleJoystick::Stick)
      .Field("TouchZone", &SimpleJoystick::TouchZone)
      .Field("CurrentEventCamera", &SimpleJoystick::CurrentEventCamera)
      .State("HorizontalValue", &SimpleJoystick::HorizontalValue)
      .State("VerticalValue", &SimpleJoystick::VerticalValue)
      .State("_initialStickPosition", &SimpleJoystick::_initialStickPosition)
      .State("_initialBasePosition", &SimpleJoystick::_initialBasePosition)
      .State("_intermediateStickPosition", &SimpleJoystick::_intermediateStickPosition)
      .State("_oneOverMovementRange", &SimpleJoystick::_oneOverMovementRange)
      .Method("Hide", &SimpleJoystick::Hide);
}

// Null means the image or its rectangle is missing. The error is logged on every call, and the
// caller has to test the result.
engine::UiRect* SimpleJoystick::StickRect(const char* step) {
  engine::UiRect* rect = Stick ? Stick->GetComponent<engine::UiRect>() : nullptr;
  if (!rect) engine::Log::Error("SimpleJoystick on '", Name(), "': Stick has no UiRect; ", step, " skipped");
  return rect;
}

engine::UiRect* SimpleJoystick::BaseRect(const char* step) {
  engine::UiRect* rect = JoystickBase ? JoystickBase->GetComponent<engine::UiRect>() : nullptr;
  if (!rect) engine::Log::Error("SimpleJoystick on '", Name(), "': JoystickBase has no UiRect; ", step, " skipped");
  return rect;
}

void SimpleJoystick::Awake() {
  Instance = this;
  engine::UiRect* stick = StickRect("the rest position");
  engine::UiRect* base = BaseRect("the rest position");
  if (stick) _initialStickPosition = stick->anchoredPosition;
  if (base) _initialBasePosition = base->anchoredPosition;
  _intermediateStickPosition = _initialStickPosition;
  // Taken once, so MovementRange must not be 0 and should not change later: OnDrag reads the range
  // itself, while UpdateValues uses this factor.
  _oneOverMovementRange = 1.0f / MovementRange;
  if (HideOnRelease) Hide(true);
}

void SimpleJoystick::OnPointerDown(const engine::PointerEventData& event) {
  if (HideOnRelease) Hide(false);
  // Without snapping the centre stays at rest, so the press itself already counts as a pull
  // towards the finger.
  if (!SnapsToFinger) {
    OnDrag(event);
    return;
  }
  engine::UiRect* stick = StickRect("the pointer down");
  engine::UiRect* base = BaseRect("the pointer down");
  if (!stick || !base) return;
  base->anchoredPosition = AnchoredPositionUnder(*base, event.position);
  stick->anchoredPosition = AnchoredPositionUnder(*stick, event.position);
  // The centre is now under the finger, so the pull starts from zero and the first drag gives the
  // first values.
  _intermediateStickPosition = stick->anchoredPosition;
}

void SimpleJoystick::OnDrag(const engine::PointerEventData& event) {
  engine::UiRect* stick = StickRect("the drag");
  if (!stick) return;
  engine::Vector2 position = AnchoredPositionUnder(*stick, event.position);
  // A locked axis takes the centre's coordinate, so it adds nothing to the pull or to its length.
  if (!HasAxis(JoystickMoveAxis, ControlMovementDirection::Horizontal)) position.x = _intermediateStickPosition.x;
  if (!HasAxis(JoystickMoveAxis, ControlMovementDirection::Vertical)) position.y = _intermediateStickPosition.y;
  stick->anchoredPosition = position;

  const engine::Vector2 pull = position - _intermediateStickPosition;
  const float length = pull.Length();
  // With a range of 50, a pull of (60, 80) is 100 long and its direction is (0.6, 0.8). A
  // following base and the centre both move by (30, 40); otherwise the stick is set back to (30,
  // 40) from the centre. Either way the values become 0.6 and 0.8.
  if (length > MovementRange) {
    const engine::Vector2 direction = pull / length;
    engine::UiRect* base = MoveBase && SnapsToFinger ? BaseRect("the base's follow") : nullptr;
    if (base) {
      const engine::Vector2 follow = direction * (length - MovementRange);
      base->anchoredPosition += follow;
      _intermediateStickPosition += follow;
    } else {
      stick->anchoredPosition = _intermediateStickPosition + direction * MovementRange;
    }
  }
  // Comes after the limit, so the values are measured from the final stick and centre.
  UpdateValues(*stick);
}

void SimpleJoystick::UpdateValues(engine::UiRect& stick) {
  const engine::Vector2 q = (stick.anchoredPosition - _intermediateStickPosition) * _oneOverMovementRange;
  HorizontalValue = engine::math::Clamp(q.x, -1, 1);
  VerticalValue = engine::math::Clamp(q.y, -1, 1);
}

void SimpleJoystick::OnPointerUp(const engine::PointerEventData&) {
  if (engine::UiRect* stick = StickRect("the release")) stick->anchoredPosition = _initialStickPosition;
  if (engine::UiRect* base = BaseRect("the release")) base->anchoredPosition = _initialBasePosition;
  // The centre may have followed the finger; left there, the next press without snapping would be
  // measured from the old place.
  _intermediateStickPosition = _initialStickPosition;
  HorizontalValue = 0;
  VerticalValue = 0;
  if (HideOnRelease) Hide(true);
}

void SimpleJoystick::Hide(bool isHidden) {
  // Each picture is handled by itself, so a missing one is logged and the other still changes.
  for (engine::Image* image : {JoystickBase.Get(), Stick.Get()}) {
    // Only the pictures go: a hidden stick still hears the finger.
    if (image)
      image->SetEnabled(!isHidden);
    else
      engine::Log::Error("SimpleJoystick on '", Name(), "': JoystickBase or Stick is not set; hiding skipped");
  }
}
