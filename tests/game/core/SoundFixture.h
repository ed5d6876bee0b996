// A world with a silent audio system, the sound classes and an empty store, for
// the game's sound components.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioClasses.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/UiClasses.h"
#include "game/core/SoundClasses.h"

class SoundFixture : public testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  SoundFixture() {
    engine::RegisterUiClasses();
    engine::RegisterAudioClasses();
    RegisterSoundClasses();
    engine::SettingsStore::Main().Close();
    engine::SettingsStore::Main().DeleteAll();
  }
  ~SoundFixture() override { engine::AudioMixer::SetMasterVolume(1); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  // A clip of one constant sample value, so that the mix tells which clips sound and how loud.
  static std::shared_ptr<const engine::AudioClip> Constant(float value, double seconds, const char* name = "clip") {
    const int rate = engine::SilentAudioDevice::DEFAULT_RATE;
    return std::make_shared<engine::AudioClip>(name, rate, 1,
                                               std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
  }
  // The left channel of the next mixed frame.
  float Output() {
    float frame[engine::AudioMixer::CHANNELS];
    audio.Mixer()->Mix(frame, 1);
    return frame[0];
  }

  engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

  engine::World world;
  engine::AudioSystem audio{world};
};
