/*
 * Passes on the real touches, or makes one finger out of the left mouse button by comparing this
 * call with the last. Position and press are remembered between calls, so an owner should ask once
 * per frame.
 */
#include "game/minigames/MouseFinger.h"

namespace minigames {

std::vector<engine::Touch> MouseFinger::Touches() {
  using engine::Input;
  // When the mouse already acts as touch 0, the input layer reports it among the touches.
  if (Input::TouchCount() > 0 || Input::MouseActsAsTouch()) {
    // Forgets a mouse press under way, so no late Ended follows when the touches stop.
    _down = false;
    return Input::Touches();
  }
  const engine::Vector2 position = Input::MousePosition();
  engine::Touch finger;
  finger.position = position;
  finger.deltaPosition = position - _last;
  if (Input::GetMouseButtonDown(0)) {
    finger.phase = engine::TouchPhase::Began;
    finger.deltaPosition = {};
    _down = true;
  } else if (_down && !Input::GetMouseButton(0)) {
    finger.phase = engine::TouchPhase::Ended;
    _down = false;
  } else if (_down) {
    const bool moved = finger.deltaPosition.x != 0 || finger.deltaPosition.y != 0;
    finger.phase = moved ? engine::TouchPhase::Moved : engine::TouchPhase::Stationary;
  } else {
    _last = position;
    return {};
  }
  _last = position;
  return {finger};
}

}  // namespace minigames
