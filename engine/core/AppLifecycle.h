// The app's life on a phone, as the platform tells it: sent to the background (another app,
// the home button, a locked screen; the frames may stop and the system may end the app
// unasked), back in the foreground, and short of memory. The platform feeds it; whoever
// keeps state that the player would lose (the store) or memory it can read again (caches)
// listens. Everything runs on the main thread, within the frame that heard of it.
#pragma once

#include "engine/core/Event.h"

namespace engine {

class AppLifecycle {
 public:
  // Raised once per trip: a second "going" before the "back" is the same trip.
  static inline Event<> OnBackground;
  static inline Event<> OnForeground;
  // Raised each time the system asks: drop what can be read again on demand.
  static inline Event<> OnLowMemory;

  static bool InBackground() { return _inBackground; }
  // Whether the app went to the background during the frame now running (or since the last
  // frame began, when the frames stopped in between): the game pauses on it.
  static bool WentToBackground() { return _wentThisFrame; }

  // --- the feeding side: the platform's events ---
  static void FeedBackground();
  static void FeedForeground();
  static void FeedLowMemory();
  // A frame begins: the previous frame's trip is old news.
  static void BeginFrame() { _wentThisFrame = false; }
  // Forgets everything, listeners included; for tests.
  static void Reset();

 private:
  static inline bool _inBackground = false;
  static inline bool _wentThisFrame = false;
};

}  // namespace engine
