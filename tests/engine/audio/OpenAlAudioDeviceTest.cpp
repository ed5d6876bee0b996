#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/audio/OpenAlAudioDevice.h"
#include "tests/engine/audio/WaveOutput.h"

using namespace engine;

namespace {

// Plays `voices` (each the tone at its settings) heard from the origin looking
// down +z, and measures what OpenAL wrote.
wave_output::Loudness Hear(const std::vector<VoiceSettings>& voices, ListenerPose listener = {}) {
  auto device = wave_output::Open();
  if (!device) return {};
  AudioMixer mixer(device->SampleRate());
  device->Connect(&mixer);
  device->SetListener(listener);
  const auto tone = wave_output::Tone(device->SampleRate());
  for (VoiceSettings settings : voices) {
    settings.loop = true;
    mixer.Play(tone, settings);
  }
  device->Advance(0);
  wave_output::Listen();
  device->Connect(nullptr);
  device.reset();
  return wave_output::Measure(wave_output::File());
}

VoiceSettings At(Vector3 position) {
  VoiceSettings settings;
  settings.spatial = true;
  settings.position = position;
  return settings;
}

class OpenAlAudioDeviceTest : public testing::Test {
 protected:
  ~OpenAlAudioDeviceTest() override {
    AudioMixer::SetMasterVolume(1);
    AudioVolumes::SetMaster(1);
    for (AudioChannel channel : {AudioChannel::Effects, AudioChannel::Music, AudioChannel::Voices})
      AudioVolumes::Set(channel, 1);
  }
};

}  // namespace

TEST_F(OpenAlAudioDeviceTest, ASourceOnTheLeftIsLouderInTheLeftChannel) {
  const auto left = Hear({At({-3, 0, 0})});
  EXPECT_GT(left.left, 2 * left.right) << left.left << " against " << left.right;
  const auto right = Hear({At({3, 0, 0})});
  EXPECT_GT(right.right, 2 * right.left) << right.right << " against " << right.left;
  // Turned round, the listener hears the same source on the other side.
  const auto turned = Hear({At({-3, 0, 0})}, {{}, {0, 0, -1}, {0, 1, 0}});
  EXPECT_GT(turned.right, 2 * turned.left) << turned.right << " against " << turned.left;
  // A voice that is not placed sounds in the middle, wherever it says it is.
  VoiceSettings centred = At({-3, 0, 0});
  centred.spatial = false;
  const auto middle = Hear({centred});
  EXPECT_NEAR(middle.left, middle.right, 0.01 * middle.left);
}

TEST_F(OpenAlAudioDeviceTest, ASourceTenMetresAwayIsQuieterThanOneAtOne) {
  const double near = Hear({At({0, 0, 1})}).Both();
  const double far = Hear({At({0, 0, 10})}).Both();
  ASSERT_GT(near, 0.05);
  EXPECT_LT(far, 0.2 * near) << "falling as 1/distance beyond a metre: " << far << " against " << near;
  EXPECT_GT(far, 0.05 * near) << "but still heard";
}

TEST_F(OpenAlAudioDeviceTest, TheSlidersScaleWhatIsWritten) {
  VoiceSettings music;
  music.channel = AudioChannel::Music;
  const double full = Hear({music}).Both();
  ASSERT_GT(full, 0.05);

  AudioVolumes::Set(AudioChannel::Music, 0.25f);
  EXPECT_NEAR(Hear({music}).Both() / full, 0.25, 0.03);
  AudioVolumes::Set(AudioChannel::Effects, 0);
  EXPECT_NEAR(Hear({music}).Both() / full, 0.25, 0.03) << "another channel's slider leaves music alone";
  AudioVolumes::SetMaster(0.5f);
  EXPECT_NEAR(Hear({music}).Both() / full, 0.125, 0.02) << "the master slider over the channel's";
  AudioMixer::SetMasterVolume(0);
  EXPECT_LT(Hear({music}).Both(), 0.001) << "the sound switch mutes on top of the sliders";
  AudioMixer::SetMasterVolume(1);
}
