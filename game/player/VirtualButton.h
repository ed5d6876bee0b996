// VirtualButton: a named on-screen button with the press and release edges of
// a key, counted in rendered frames (engine::Time::FrameCount).
#pragma once

#include <cstdint>
#include <string>

class VirtualButton {
 public:
  static constexpr std::int64_t NEVER = -1;

  explicit VirtualButton(std::string name);

  const std::string Name;
  bool IsPressed = false;

  void Press();  // a second press while held changes nothing
  void Release();

  bool GetButton() const { return IsPressed; }
  // Pressed (released) during the previous rendered frame.
  bool GetButtonDown() const;
  bool GetButtonUp() const;

  std::int64_t LastPressedFrame() const { return _lastPressedFrame; }
  std::int64_t ReleasedFrame() const { return _releasedFrame; }

 private:
  std::int64_t _lastPressedFrame = NEVER;
  std::int64_t _releasedFrame = NEVER;
};
