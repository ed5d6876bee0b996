// The player's settings beyond the look sensitivity and the sound, as the settings
// store keeps them: the look's inversion, the controller's look speed, the size
// of the lines and subtitles, and the graphics quality. Readers take them from the store on each use, so a
// change shows at once and a wiped store reads as the defaults.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/SettingsStore.h"
#include "engine/render/GraphicsQuality.h"

class PlayerSettings {
 public:
  static constexpr const char* INVERT_Y_KEY = "invert_y";              // 1: pushing up looks down
  static constexpr const char* PAD_LOOK_KEY = "pad_look_sensitivity";  // times the stick's own speed
  static constexpr const char* TEXT_SIZE_KEY = "text_size";            // times the lines' own size
  static constexpr float MIN_PAD_LOOK = 0.2f, MAX_PAD_LOOK = 3.0f;     // as the mouse's slider
  static constexpr float MIN_TEXT_SIZE = 0.8f, MAX_TEXT_SIZE = 1.6f;

  static bool InvertY() { return Store().GetInt(INVERT_Y_KEY, 0) == 1; }
  static float PadLookSensitivity() { return Clamped(PAD_LOOK_KEY, MIN_PAD_LOOK, MAX_PAD_LOOK); }
  static float TextSize() { return Clamped(TEXT_SIZE_KEY, MIN_TEXT_SIZE, MAX_TEXT_SIZE); }
  // The renderer reads the same key each frame; a value out of range reads as the default.
  static engine::GraphicsQuality Graphics() {
    using engine::GraphicsQualities;
    return GraphicsQualities::FromStored(
        Store().GetInt(GraphicsQualities::STORE_KEY, static_cast<int>(GraphicsQualities::DEFAULT)));
  }

 private:
  static engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }
  // Missing reads as 1; a hand-edited value out of range is held to it, and one that
  // is not a number reads as 1.
  static float Clamped(const char* key, float low, float high) {
    const float stored = Store().GetFloat(key, 1.0f);
    return std::isfinite(stored) ? std::clamp(stored, low, high) : 1.0f;
  }
};
