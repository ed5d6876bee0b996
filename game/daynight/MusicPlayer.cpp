#include "game/daynight/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"

void MusicPlayer::Describe(engine::ClassBuilder<MusicPlayer>& c) {
  c.Field("dayClip", &MusicPlayer::dayClip)
      .Field("nightClip", &MusicPlayer::nightClip)
      .Field("volume", &MusicPlayer::volume)
      .Field("crossfadeSeconds", &MusicPlayer::crossfadeSeconds);
}

bool MusicPlayer::MusicOn() { return engine::SettingsStore::Main().GetInt(SoundManager::MUSIC_KEY, 1) == 1; }

bool MusicPlayer::NightStarted() {
  const GameData* data = GameData::Instance();  // scenes without the story (the menu) are always day
  return data && data->IsNightStarted();
}

void MusicPlayer::Start() {
  for (engine::Ref<engine::AudioSource>* track : {&_dayTrack, &_nightTrack}) {
    engine::AudioSource* source = Object().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->channel = engine::AudioChannel::Music;
    source->volume = 0;
    *track = source;
  }
  // The scene opens on the loop of its hour at once, without a fade.
  _night = NightStarted() && !nightClip.IsEmpty();
  (_night ? _nightWeight : _dayWeight) = 1;
  Update();
}

void MusicPlayer::Update() {
  const bool on = MusicOn();
  _night = NightStarted() && !nightClip.IsEmpty();
  const float step =
      crossfadeSeconds > 0 ? engine::Time::UnscaledDeltaTime() / crossfadeSeconds : 1.0f;  // a whole fade at once
  Fade(_dayTrack.Get(), dayClip, _dayWeight, on && !_night ? 1.0f : 0.0f, on ? step : 1.0f);
  Fade(_nightTrack.Get(), nightClip, _nightWeight, on && _night ? 1.0f : 0.0f, on ? step : 1.0f);
}

// Moves the track's weight towards `target` by `step`: it starts from its beginning
// as it rises from silence and stops once it has faded out.
void MusicPlayer::Fade(engine::AudioSource* track, const engine::AudioClipRef& clip, float& weight, float target,
                       float step) {
  if (!track) return;
  weight = target > weight ? std::min(target, weight + step) : std::max(target, weight - step);
  track->volume = std::clamp(volume, 0.0f, 1.0f) * weight;
  if (weight > 0 && !track->IsPlaying() && !clip.IsEmpty()) {
    track->clip = clip;
    track->Play();
  } else if (weight == 0 && track->IsPlaying()) {
    track->Stop();
  }
}
