// AudioSource: plays its own clip (restarted by Play, stopped by Stop) and any
// number of one-shots over it, which overlap freely and play to their end. A spatial
// source is heard from its object's place, followed every frame; its channel says
// which of the player's volume sliders scales it.
#pragma once

#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;         // [0, 1]; also scales the one-shots
  float pitch = 1;          // playback speed [0, 3]; also for the one-shots
  bool loop = false;        // for its own clip only
  bool playOnAwake = true;  // plays its clip whenever it is enabled
  AudioChannel channel = AudioChannel::Effects;
  bool spatial = false;    // heard from where its object is, not from everywhere
  float minDistance = 1;   // metres [> 0]: full volume this near, falling beyond
  float maxDistance = 50;  // metres [>= minDistance]: no quieter than here

  static void Describe(ClassBuilder<AudioSource>& c);

  // Plays its own clip from the beginning, replacing what it played before.
  void Play();
  // Plays `oneShot` once over whatever sounds, at volume x volumeScale.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  // Plays `oneShot` once from a fixed place in `world`, owned by no source (a door, a
  // coin on the floor); 0 when it cannot sound. Only the volume sliders change it later.
  static VoiceId PlayClipAtPoint(World& world, const AudioClipRef& oneShot, Vector3 position, float volume = 1,
                                 float minDistance = 1, AudioChannel channel = AudioChannel::Effects);
  // Stops its own clip; one-shots play out.
  void Stop();
  // Its own clip sounds (one-shots do not count).
  bool IsPlaying() const;
  // Seconds into its own clip; 0 when it is not playing.
  double Time() const;
  // Its own clip and one-shots that sound now.
  int VoicesPlaying() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId id;
    float volumeScale;
  };

  // The world's audio system; nullptr (with one warning for the whole run) when there is none.
  AudioSystem* System() const;
  VoiceSettings Settings(float volumeScale, bool loops) const;
  void Sync(AudioMixer& mixer);  // under the system's lock
  void StopEverything();

  VoiceId _voice = 0;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
