// The SDL audio back end: SDL's audio thread pulls float stereo from the mixer.
// Relies on SDL2's audio subsystem only; the window owns SDL's video start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  // The system's default driver, then SDL's "dummy" one (no sound card); nullptr
  // with `error` when neither opens.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::string_view Name() const override { return _driver; }
  int SampleRate() const override { return _sampleRate; }
  void Connect(AudioMixer* mixer) override;
  void Lock() override;
  void Unlock() override;

 private:
  // What SDL's callback reads; made before the device is opened, since SDL takes its address then.
  struct Target {
    AudioMixer* mixer = nullptr;  // read by the audio thread only under the device lock
  };
  SdlAudioDevice(std::unique_ptr<Target> target, std::uint32_t device, int sampleRate, std::string driver);
  static void Pull(void* target, std::uint8_t* stream, int bytes);

  std::unique_ptr<Target> _target;
  std::uint32_t _device;
  int _sampleRate;
  std::string _driver;
};

// The device a windowed run hears: SDL's, or the silent one (logged) when SDL has no audio at all.
std::unique_ptr<AudioDevice> OpenSdlAudioOrSilent();

}  // namespace engine
