// MusicPlayer: the scene's music, one loop by day and one by night, crossfaded when
// the night begins and when it ends (the story flag GameData keeps). It plays only
// while the stored "music_on" is 1, on the music channel, heard everywhere. Its two
// audio sources are its own, made at start.
#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/core/ClassRegistry.h"

namespace engine {
class AudioSource;
}

class MusicPlayer : public engine::Component {
 public:
  engine::AudioClipRef dayClip;    // either may be left empty: silence then
  engine::AudioClipRef nightClip;  // the day's loop goes on at night when empty
  float volume = 0.5f;             // [0, 1], under the music slider
  float crossfadeSeconds = 4;      // real seconds from one loop to the other [>= 0]; a pause does not hold it

  static void Describe(engine::ClassBuilder<MusicPlayer>& c);

  void Start() override;
  void Update() override;

  bool IsNight() const { return _night; }
  // How much of each loop sounds now, 0..1; the two add up to 1 while music plays.
  float DayWeight() const { return _dayWeight; }
  float NightWeight() const { return _nightWeight; }

 private:
  static bool MusicOn();
  static bool NightStarted();
  void Fade(engine::AudioSource* track, const engine::AudioClipRef& clip, float& weight, float target, float step);

  engine::Ref<engine::AudioSource> _dayTrack;
  engine::Ref<engine::AudioSource> _nightTrack;
  float _dayWeight = 0;
  float _nightWeight = 0;
  bool _night = false;
};
