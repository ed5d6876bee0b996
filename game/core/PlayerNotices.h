// PlayerNotices: what the world tells the player in passing (a warning in its
// panel, a short line under the crosshair). Items, doors and the player's aim
// raise these events and the HUD listens, so the world runs with no HUD at all.
#pragma once

#include <string>

#include "engine/core/Event.h"

struct PlayerNotices {
  // Good or bad news for the warning panel.
  static inline engine::Event<const std::string&, bool> OnWarning;
  // The short line under the crosshair; cleared when the offer it made is gone.
  static inline engine::Event<const std::string&> OnShortMessage;
  static inline engine::Event<> OnShortMessageCleared;

  // False when nobody heard it (a scene with no HUD), for the caller to log.
  static bool Warn(const std::string& text, bool isPositive = false) {
    const bool heard = OnWarning.Count() > 0;
    OnWarning.Invoke(text, isPositive);
    return heard;
  }
  static void Say(const std::string& text) { OnShortMessage.Invoke(text); }
  static void ClearShortMessage() { OnShortMessageCleared.Invoke(); }
};
