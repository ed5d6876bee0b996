// AudioDevice: where the mix goes. A back end pulls frames from the mixer it is
// connected to; the silent one moves the voices on by frame time instead.
#pragma once

#include <string_view>

namespace engine {

class AudioMixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::string_view Name() const = 0;
  virtual int SampleRate() const = 0;  // frames per second the mixer is to produce
  // From now on the device pulls from `mixer`; nullptr stops it pulling. The mixer outlives the connection.
  virtual void Connect(AudioMixer* mixer) = 0;
  // Held while the main thread touches the mixer, so that the device never mixes half a change.
  virtual void Lock() {}
  virtual void Unlock() {}
  // Once a frame on the main thread: the real seconds of the frame. Devices with a clock of their own ignore it.
  virtual void Advance(double) {}
};

}  // namespace engine
