#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Clips are kept at the rate they were recorded at: the mixer (and OpenAL) step through
// any rate, and a 22 kHz music track stretched to the device's 44.1 kHz would hold twice
// the samples, with the decoded original alive beside it while it is stretched.
constexpr int OWN_RATE = 0;

}  // namespace

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
  c.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("channel", &AudioSource::channel)
      .Field("spatial", &AudioSource::spatial)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loops) const {
  VoiceSettings settings{volume * volumeScale, pitch, loops, channel};
  settings.spatial = spatial;
  if (spatial) settings.position = GetTransform().Position();
  settings.minDistance = minDistance;
  settings.maxDistance = maxDistance;
  return settings;
}

AudioSystem* AudioSource::System() const {
  AudioSystem* system = AudioSystem::For(GetWorld());
  // Shared by all sources, so a world without audio logs one line instead of one per call.
  static bool warned = false;
  if (!system && !warned) {
    warned = true;
    Log::Warning("AudioSource on '", Name(), "': the world has no audio system; sounds stay silent");
  }
  return system;
}

void AudioSource::Play() {
  AudioSystem* system = System();
  if (!system) return;
  system->Track(*this);
  const auto resolved = clip.Resolve(OWN_RATE);
  auto mixer = system->Mixer();
  mixer->Stop(_voice);
  _voice = 0;
  if (!resolved) {
    if (clip.IsEmpty()) Log::Error("AudioSource on '", Name(), "': clip is not set; nothing played");
    return;
  }
  _voice = mixer->Play(resolved, Settings(1, loop));
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (oneShot.IsEmpty()) {
    Log::Error("AudioSource on '", Name(), "': PlayOneShot without a clip; skipped");
    return;
  }
  AudioSystem* system = System();
  if (!system) return;
  system->Track(*this);
  const auto resolved = oneShot.Resolve(OWN_RATE);
  if (!resolved) return;
  auto mixer = system->Mixer();
  std::erase_if(_oneShots, [&](const OneShot& shot) { return !mixer->IsPlaying(shot.id); });
  if (const VoiceId id = mixer->Play(resolved, Settings(volumeScale, false))) _oneShots.push_back({id, volumeScale});
}

VoiceId AudioSource::PlayClipAtPoint(World& world, const AudioClipRef& oneShot, Vector3 position, float volume,
                                     float minDistance, AudioChannel channel) {
  AudioSystem* system = AudioSystem::For(world);
  if (!system || oneShot.IsEmpty()) return 0;
  const auto resolved = oneShot.Resolve(OWN_RATE);
  if (!resolved) return 0;
  VoiceSettings settings{volume, 1, false, channel};
  settings.spatial = true;
  settings.position = position;
  settings.minDistance = minDistance;
  return system->Mixer()->Play(resolved, settings);
}

void AudioSource::Stop() {
  if (_voice == 0) return;
  if (AudioSystem* system = System()) system->Mixer()->Stop(_voice);
  _voice = 0;
}

bool AudioSource::IsPlaying() const {
  if (_voice == 0) return false;
  AudioSystem* system = System();
  return system && system->Mixer()->IsPlaying(_voice);
}

double AudioSource::Time() const {
  if (_voice == 0) return 0;
  AudioSystem* system = System();
  return system ? system->Mixer()->Position(_voice) : 0.0;
}

int AudioSource::VoicesPlaying() const {
  AudioSystem* system = System();
  if (!system) return 0;
  auto mixer = system->Mixer();
  const auto oneShots =
      std::count_if(_oneShots.begin(), _oneShots.end(), [&](const OneShot& shot) { return mixer->IsPlaying(shot.id); });
  return static_cast<int>(oneShots) + (mixer->IsPlaying(_voice) ? 1 : 0);
}

void AudioSource::Sync(AudioMixer& mixer) {
  if (_voice != 0) {
    if (mixer.IsPlaying(_voice))
      mixer.Set(_voice, Settings(1, loop));
    else
      _voice = 0;
  }
  std::erase_if(_oneShots, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.id); });
  for (const OneShot& shot : _oneShots) mixer.Set(shot.id, Settings(shot.volumeScale, false));
}

void AudioSource::StopEverything() {
  // Looks the system up directly, because a missing one needs no warning when there is nothing to
  // stop.
  if (AudioSystem* system = AudioSystem::For(GetWorld())) {
    auto mixer = system->Mixer();
    mixer->Stop(_voice);
    for (const OneShot& shot : _oneShots) mixer->Stop(shot.id);
    system->Untrack(*this);
  }
  _voice = 0;
  _oneShots.clear();
}

void AudioSource::OnEnable() {
  // Tracked even without playOnAwake.
  if (AudioSystem* system = AudioSystem::For(GetWorld())) system->Track(*this);
  if (playOnAwake && !clip.IsEmpty()) Play();
}

// A source that is switched off or destroyed falls silent at once.
void AudioSource::OnDisable() { StopEverything(); }

}  // namespace engine
