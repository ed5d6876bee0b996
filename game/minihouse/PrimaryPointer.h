// The one pointer the mini house's hands-on games follow: the first finger on a
// touch screen, or else the left mouse button, so that the desktop plays them too.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

enum class PointerPhase { None, Began, Moved, Stationary, Ended };

struct PointerSample {
  PointerPhase phase = PointerPhase::None;
  engine::Vector2 position;  // screen pixels, origin bottom-left
};

// This frame's sample. Touches win: with the mouse acting as a finger it is touch 0
// already, and a real finger is never doubled by the mouse.
PointerSample ReadPrimaryPointer();

// The press at `position` lands on a HUD element that takes pointer input.
bool IsOverUserInterface(engine::Vector2 position);
