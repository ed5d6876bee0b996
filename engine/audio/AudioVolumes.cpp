#include "engine/audio/AudioVolumes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::size_t Index(AudioChannel channel) {
  const auto index = static_cast<std::size_t>(channel);
  return index < AudioVolumes::CHANNEL_COUNT ? index : 0;
}

}  // namespace

bool AudioVolumes::Accept(float& volume, std::string_view what, float kept) {
  if (std::isnan(volume)) {
    Log::Error("Audio volume ", what, ": not a number; kept ", kept);
    return false;
  }
  volume = std::clamp(volume, 0.0f, 1.0f);
  return true;
}

void AudioVolumes::SetMaster(float volume) {
  if (Accept(volume, "master", Master())) _master.store(volume, std::memory_order_relaxed);
}

void AudioVolumes::Set(AudioChannel channel, float volume) {
  const std::size_t index = Index(channel);
  if (Accept(volume, EnumNames(channel)[index], Get(channel)))
    _channels[index].store(volume, std::memory_order_relaxed);
}

float AudioVolumes::Get(AudioChannel channel) { return _channels[Index(channel)].load(std::memory_order_relaxed); }

float AudioVolumes::Gain(AudioChannel channel) { return AudioMixer::MasterVolume() * Master() * Get(channel); }

}  // namespace engine
