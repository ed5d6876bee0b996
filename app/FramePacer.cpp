#include "app/FramePacer.h"

double FramePacer::Believable(double framesPerSecond) {
  return framesPerSecond >= MIN_RATE ? framesPerSecond : FALLBACK_RATE;
}

void FramePacer::Cap(double framesPerSecond) {
  _rate = Believable(framesPerSecond);
  _capping = true;
  _watching = false;
  _started = false;
}

void FramePacer::CapIfNotHeldBack(double framesPerSecond) {
  _rate = Believable(framesPerSecond);
  _capping = false;
  _watching = true;
  _watched = 0;
}

FramePacer::Clock::duration FramePacer::FrameShown(Clock::time_point now) {
  if (_watching) {
    if (_watched++ == 0) _watchStart = now;
    if (_watched <= WATCH_FRAMES) return {};
    _watching = false;
    const double seconds = std::chrono::duration<double>(now - _watchStart).count();
    // WATCH_FRAMES intervals at the display's rate take WATCH_FRAMES / rate seconds.
    if (seconds * _rate * TOO_FAST < WATCH_FRAMES) Cap(_rate);
  }
  if (!_capping) return {};
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / _rate));
  if (!_started || now >= _next) {
    // A late frame starts a new beat instead of rushing the next ones to catch up.
    _started = true;
    _next = now + period;
    return {};
  }
  const Clock::duration wait = _next - now;
  _next += period;
  return wait;
}
