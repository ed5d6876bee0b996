// The fingers on the screen this frame, for the touch components: the real touches,
// or on the desktop the left mouse button held down as one finger, so that screens
// made for touch can be played with the mouse too.
#pragma once

#include <vector>

#include "engine/input/Input.h"

namespace minigames {

class MouseFinger {
 public:
  std::vector<engine::Touch> Touches();

 private:
  engine::Vector2 _last;
  bool _down = false;
};

}  // namespace minigames
