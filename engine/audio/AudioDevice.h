// AudioDevice: where the voices are heard. The silent one moves the mixer's voices
// on by frame time; OpenAL's does the same and plays each voice as a source of its
// own, placed in the world around the listener.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class AudioMixer;

// Where the player hears from, in world coordinates (the engine's: +x right, +y up, +z forward).
struct ListenerPose {
  Vector3 position;
  Vector3 forward = Vector3::Forward();
  Vector3 up = Vector3::Up();
};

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
  // Where spatial voices are heard from until it is set again.
  virtual void SetListener(const ListenerPose&) {}
};

}  // namespace engine
