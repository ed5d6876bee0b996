// AudioMixer: the voices that sound at once, summed in float and clamped into a
// stereo stream. It knows no threads: the device that pulls from it owns it while
// it mixes, and the main thread reaches it through AudioSystem::Mixer(), which locks.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is no voice; ids are never reused

struct VoiceSettings {
  float volume = 1;                              // gain [>= 0]; 1 plays the clip as recorded
  float pitch = 1;                               // playback speed [0, 3]; 2 is an octave up and twice as fast
  bool loop = false;                             // a looping voice plays until stopped
  AudioChannel channel = AudioChannel::Effects;  // whose slider scales it
  // A spatial voice is heard from `position` (world metres) by a device that places
  // sound: full volume within minDistance, falling as minDistance / distance beyond,
  // no quieter than at maxDistance. Otherwise it sounds centred, at any distance.
  bool spatial = false;
  Vector3 position{};
  float minDistance = 1;   // metres [> 0]
  float maxDistance = 50;  // metres [>= minDistance]
};

// One sounding voice as a device that plays voices itself sees it.
struct VoiceView {
  int slot;  // 0..MAX_VOICES-1, stable while the voice plays
  VoiceId id;
  const std::shared_ptr<const AudioClip>& clip;
  const VoiceSettings& settings;
  double seconds;  // into its clip
};

class AudioMixer {
 public:
  static constexpr int CHANNELS = 2;
  static constexpr int MAX_VOICES = 32;
  static constexpr float MAX_PITCH = 3;

  explicit AudioMixer(int sampleRate);

  int SampleRate() const { return _sampleRate; }

  // Starts a voice at the clip's beginning. When every voice sounds, the oldest
  // non-looping one gives way; 0 when the clip is empty or every voice loops.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void Set(VoiceId id, const VoiceSettings& settings);  // a voice that ended is left alone
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  double Position(VoiceId id) const;  // seconds into its clip; 0 when it is not playing
  int PlayingCount() const;

  // Writes `frames` stereo frames (interleaved left, right) of the sum of every voice.
  void Mix(float* out, int frames);
  // Moves every voice on by `frames` exactly as Mix would, without producing sound.
  void Advance(int frames);
  // Every sounding voice, in slot order.
  void Visit(const std::function<void(const VoiceView&)>& visit) const;

  // The gain over everything mixed, [0, 1]; kept across worlds and scenes. Not-a-number is refused.
  static void SetMasterVolume(float volume);
  static float MasterVolume() { return _masterVolume.load(std::memory_order_relaxed); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;  // released on the main thread only, never while mixing
    VoiceId id = 0;
    double position = 0;  // in frames of the clip
    VoiceSettings settings;
    bool playing = false;
  };

  void Render(float* out, int frames);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  int _sampleRate;
  std::vector<Voice> _voices;
  VoiceId _lastId = 0;
  static inline std::atomic<float> _masterVolume{1.0f};
};

}  // namespace engine
