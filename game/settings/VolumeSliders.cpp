#include "game/settings/VolumeSliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

using engine::SettingsStore;

namespace {

constexpr float DEFAULT_VOLUME = 1;
// Which channel each key after the master's sets.
constexpr std::array<engine::AudioChannel, 3> CHANNELS = {engine::AudioChannel::Music, engine::AudioChannel::Effects,
                                                          engine::AudioChannel::Voices};

}  // namespace

void VolumeSliders::Describe(engine::ClassBuilder<VolumeSliders>& c) {
  c.Field("Slider_Master", &VolumeSliders::Slider_Master)
      .Field("Slider_Music", &VolumeSliders::Slider_Music)
      .Field("Slider_Effects", &VolumeSliders::Slider_Effects)
      .Field("Slider_Voices", &VolumeSliders::Slider_Voices);
}

float VolumeSliders::Stored(std::size_t which) {
  const std::string key(KEYS[which]);
  SettingsStore& store = SettingsStore::Main();
  if (!store.HasKey(key)) return DEFAULT_VOLUME;
  const float stored = store.GetFloat(key, DEFAULT_VOLUME);
  const float used = std::isnan(stored) ? DEFAULT_VOLUME : std::clamp(stored, 0.0f, 1.0f);
  if (used != stored) {
    engine::Log::Warning("VolumeSliders: stored \"", key, "\" ", stored, " is outside 0..1; ", used, " is used");
    store.SetFloat(key, used);
  }
  return used;
}

void VolumeSliders::Apply(std::size_t which, float volume) {
  if (which == 0)
    engine::AudioVolumes::SetMaster(volume);
  else
    engine::AudioVolumes::Set(CHANNELS[which - 1], volume);
}

void VolumeSliders::ApplyStored() {
  for (std::size_t which = 0; which < KEYS.size(); ++which) Apply(which, Stored(which));
}

engine::Ref<engine::Slider>& VolumeSliders::SliderFor(std::size_t which) {
  switch (which) {
    case 0:
      return Slider_Master;
    case 1:
      return Slider_Music;
    case 2:
      return Slider_Effects;
    default:
      return Slider_Voices;
  }
}

void VolumeSliders::Start() {
  for (std::size_t which = 0; which < KEYS.size(); ++which) {
    engine::Slider* slider = SliderFor(which).Get();
    const float stored = Stored(which);
    Apply(which, stored);
    if (!slider) {
      engine::Log::Error("VolumeSliders on '", Name(), "': no slider for \"", KEYS[which], "\"; it keeps ", stored);
      continue;
    }
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->SetValueWithoutNotify(stored);
    slider->onValueChanged.Subscribe(this, [which](float volume) {
      SettingsStore::Main().SetFloat(std::string(KEYS[which]), volume);
      Apply(which, volume);
    });
  }
}
