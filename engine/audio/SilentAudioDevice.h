// The back end for headless runs and tests: nothing is heard, but every voice
// moves on by the frame's real time, so what plays and for how long stays true.
#pragma once

#include "engine/audio/AudioDevice.h"

namespace engine {

class SilentAudioDevice final : public AudioDevice {
 public:
  static constexpr int DEFAULT_RATE = 44100;

  explicit SilentAudioDevice(int sampleRate = DEFAULT_RATE) : _sampleRate(sampleRate > 0 ? sampleRate : DEFAULT_RATE) {}

  std::string_view Name() const override { return "silent"; }
  int SampleRate() const override { return _sampleRate; }
  void Connect(AudioMixer* mixer) override { _mixer = mixer; }
  void Advance(double seconds) override;

 private:
  AudioMixer* _mixer = nullptr;
  int _sampleRate;
  double _carry = 0;  // fraction of a frame left from earlier calls, so no time is lost to rounding
};

}  // namespace engine
