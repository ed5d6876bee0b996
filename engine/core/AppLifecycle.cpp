#include "engine/core/AppLifecycle.h"

#include "engine/core/Log.h"

namespace engine {

void AppLifecycle::FeedBackground() {
  if (_inBackground) return;
  _inBackground = true;
  _wentThisFrame = true;
  Log::Info("The app went to the background");
  OnBackground.Invoke();
}

void AppLifecycle::FeedForeground() {
  if (!_inBackground) return;
  _inBackground = false;
  Log::Info("The app is back in the foreground");
  OnForeground.Invoke();
}

void AppLifecycle::FeedLowMemory() {
  Log::Warning("The system is short of memory: what can be read again is let go");
  OnLowMemory.Invoke();
}

void AppLifecycle::Reset() {
  _inBackground = _wentThisFrame = false;
  OnBackground.Clear();
  OnForeground.Clear();
  OnLowMemory.Clear();
}

}  // namespace engine
