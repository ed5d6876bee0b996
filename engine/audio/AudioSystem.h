// Sound: clips from WAV and Ogg Vorbis files, audio sources on scene objects, a master volume
// and a mixer of many voices, heard through a device (SDL, or silent when headless).
// The AudioSystem joins its world's frame and keeps every playing source up to date.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class AudioSource;

class AudioSystem final : public EngineSystem {
 public:
  // Joins `world`'s frame until destroyed, which must happen before the world goes.
  // Without a device it runs on a silent one.
  explicit AudioSystem(World& world, std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The newest audio system of `world`, or nullptr.
  static AudioSystem* For(const World& world);

  // The mixer, with the device locked for as long as the handle lives.
  class LockedMixer {
   public:
    explicit LockedMixer(AudioSystem& system) : _system(system) { _system._device->Lock(); }
    ~LockedMixer() { _system._device->Unlock(); }
    LockedMixer(const LockedMixer&) = delete;
    LockedMixer& operator=(const LockedMixer&) = delete;
    AudioMixer* operator->() const { return &_system._mixer; }
    AudioMixer& operator*() const { return _system._mixer; }

   private:
    AudioSystem& _system;
  };
  LockedMixer Mixer() { return LockedMixer(*this); }

  AudioDevice& Device() { return *_device; }
  int SampleRate() const { return _mixer.SampleRate(); }

  // Passes the sources' volume and pitch to their voices, then lets the device move on by the frame's real time.
  void FrameStep(float) override;

  // Asked once a frame where the player hears from (the camera); nullopt keeps the last pose.
  using ListenerFinder = std::function<std::optional<ListenerPose>()>;
  void SetListenerFinder(ListenerFinder finder) { _findListener = std::move(finder); }
  const ListenerPose& Listener() const { return _listener; }

  // Used by AudioSource while it is enabled.
  void Track(AudioSource& source);
  void Untrack(AudioSource& source);

 private:
  World& _world;
  std::unique_ptr<AudioDevice> _device;
  AudioMixer _mixer;
  std::vector<Ref<AudioSource>> _sources;
  ListenerFinder _findListener;
  ListenerPose _listener;
};

}  // namespace engine
