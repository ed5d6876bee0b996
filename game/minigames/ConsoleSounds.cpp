#include "game/minigames/ConsoleSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

void ConsoleSounds::Describe(engine::ClassBuilder<ConsoleSounds>& c) {
  c.Field("spinClip", &ConsoleSounds::spinClip)
      .Field("hitClip", &ConsoleSounds::hitClip)
      .Field("bounceClip", &ConsoleSounds::bounceClip)
      .Field("winClip", &ConsoleSounds::winClip)
      .Field("lossClip", &ConsoleSounds::lossClip)
      .Field("volume", &ConsoleSounds::volume)
      .Method("StartSpin", &ConsoleSounds::StartSpin)
      .Method("StopSpin", &ConsoleSounds::StopSpin)
      .Method("Hit", &ConsoleSounds::Hit)
      .Method("Bounce", &ConsoleSounds::Bounce);
}

ConsoleSounds* ConsoleSounds::Of(const engine::Component& game) { return game.GetComponent<ConsoleSounds>(); }

// Made when first needed: a game may start spinning in its own Awake, before this one's.
engine::AudioSource* ConsoleSounds::Source() {
  if (!_source) {
    _source = GetComponent<engine::AudioSource>();
    if (!_source) _source = Object().AddComponent<engine::AudioSource>();
    _source->playOnAwake = false;
    _source->loop = true;
  }
  return _source.Get();
}

void ConsoleSounds::StartSpin() {
  engine::AudioSource* source = Source();
  if (!source || spinClip.IsEmpty() || source->IsPlaying()) return;
  source->clip = spinClip;
  source->volume = volume;
  source->Play();
}

void ConsoleSounds::StopSpin() {
  if (engine::AudioSource* source = Source()) source->Stop();
}

void ConsoleSounds::Hit() { OneShot(hitClip); }
void ConsoleSounds::Bounce() { OneShot(bounceClip); }
void ConsoleSounds::Result(int amount) { OneShot(amount > 0 ? winClip : lossClip); }

void ConsoleSounds::OneShot(const engine::AudioClipRef& clip) {
  engine::AudioSource* source = Source();
  if (!source || clip.IsEmpty()) return;
  source->volume = volume;
  source->PlayOneShot(clip);
}
