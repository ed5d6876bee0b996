// AudioVolumes: the player's volume sliders, one for everything and one for each
// channel, each in [0, 1]. A voice sounds at its own volume x its channel's x the
// master slider x the sound switch (AudioMixer::MasterVolume, 0 or 1), so the
// switch mutes on top of the sliders. Kept across worlds and scenes; any thread reads.
#pragma once

#include <array>
#include <atomic>
#include <string_view>

#include "engine/audio/AudioChannel.h"

namespace engine {

class AudioVolumes {
 public:
  static constexpr int CHANNEL_COUNT = 3;

  // Clamped into [0, 1]; not-a-number is refused with an error and the old value kept.
  static void SetMaster(float volume);
  static float Master() { return _master.load(std::memory_order_relaxed); }
  static void Set(AudioChannel channel, float volume);
  static float Get(AudioChannel channel);
  // What a voice of `channel` is scaled by, the sound switch included.
  static float Gain(AudioChannel channel);

 private:
  static bool Accept(float& volume, std::string_view what, float kept);

  static inline std::atomic<float> _master{1.0f};
  static inline std::array<std::atomic<float>, CHANNEL_COUNT> _channels{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
