// Holds a window's frames to the display's pace where vertical sync does not: a
// driver that refuses the swap interval, or takes it and never waits (Xvfb, some
// virtual machines), would otherwise draw as fast as it can and burn the CPU.
// It only says how long to sleep; the caller sleeps, so tests drive it with made-up times.
#pragma once

#include <chrono>

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  static constexpr int WATCH_FRAMES = 30;      // frames measured before deciding that vsync does not wait
  static constexpr double TOO_FAST = 1.5;      // times the display's rate that counts as not held back
  static constexpr double MIN_RATE = 15;       // frames a second; a lower claimed refresh is not believed
  static constexpr double FALLBACK_RATE = 60;  // frames a second, when the display does not say

  // Caps at once: vertical sync was refused. `framesPerSecond` <= 0 means unknown (FALLBACK_RATE).
  void Cap(double framesPerSecond);
  // Watches the first frames and caps only if they come faster than vsync would let them.
  void CapIfNotHeldBack(double framesPerSecond);
  bool Capping() const { return _capping; }
  double Rate() const { return _rate; }

  // Once a frame, after it is shown: how long to wait before the next one starts.
  Clock::duration FrameShown(Clock::time_point now);

 private:
  static double Believable(double framesPerSecond);

  double _rate = 0;  // frames a second; 0: no pacing at all
  bool _capping = false;
  bool _watching = false;
  int _watched = 0;
  Clock::time_point _watchStart;
  Clock::time_point _next;  // when the next frame may start, once capping
  bool _started = false;
};
