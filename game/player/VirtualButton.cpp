/*
 * Stores the frame number of the last press and release and derives both edges by comparing them
 * with the current frame, so nothing has to be reset each frame.
 */
#include "game/player/VirtualButton.h"

#include <utility>

#include "engine/core/Time.h"

namespace {
std::int64_t CurrentFrame() { return static_cast<std::int64_t>(engine::Time::FrameCount()); }
}  // namespace

VirtualButton::VirtualButton(std::string name) : Name(std::move(name)) {}

void VirtualButton::Press() {
  if (IsPressed) return;
  IsPressed = true;
  _lastPressedFrame = CurrentFrame();
}

void VirtualButton::Release() {
  IsPressed = false;
  _releasedFrame = CurrentFrame();
}

bool VirtualButton::GetButtonDown() const {
  // A press in frame 10 reads as down throughout frame 11 and no longer in frame 12, whatever the
  // order of updates within a frame.
  return _lastPressedFrame != NEVER && _lastPressedFrame == CurrentFrame() - 1;
}

bool VirtualButton::GetButtonUp() const { return _releasedFrame != NEVER && _releasedFrame == CurrentFrame() - 1; }
