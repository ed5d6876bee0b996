// The OpenAL back end (OpenAL Soft on the desktop, the browser's own OpenAL in the
// web build): each of the mixer's voices plays as an OpenAL source of its own, placed
// around the listener with distance attenuation and panning, through HRTF where the
// device offers it. The mixer still keeps the time of every voice, as the silent device
// does, so what plays and for how long is the same with and without a sound card.
// Main thread only; OpenAL mixes on a thread of its own.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // The system's default output; nullptr with `error` when OpenAL has none.
  static std::unique_ptr<OpenAlAudioDevice> Open(std::string& error);
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

  std::string_view Name() const override { return _name; }
  int SampleRate() const override { return _sampleRate; }
  void Connect(AudioMixer* mixer) override;
  void Advance(double seconds) override;
  void SetListener(const ListenerPose& pose) override;

  bool HrtfOn() const { return _hrtf; }

 private:
  struct Handles;  // OpenAL's objects, kept out of this header
  explicit OpenAlAudioDevice(std::unique_ptr<Handles> handles);
  void Sync();
  void StopSlot(int slot);

  std::unique_ptr<Handles> _al;
  AudioMixer* _mixer = nullptr;
  std::string _name;
  int _sampleRate = 44100;
  bool _hrtf = false;
  double _carry = 0;  // fraction of a frame left from earlier calls
};

}  // namespace engine
