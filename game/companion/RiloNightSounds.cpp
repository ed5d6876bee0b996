#include "game/companion/RiloNightSounds.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RiloNightSounds::Describe(engine::ClassBuilder<RiloNightSounds>& c) {
  c.Field("audioSource", &RiloNightSounds::audioSource)
      .Field("footstepClip", &RiloNightSounds::footstepClip)
      .Field("breathClip", &RiloNightSounds::breathClip)
      .Field("stepLength", &RiloNightSounds::stepLength)
      .Field("breathInterval", &RiloNightSounds::breathInterval)
      .Field("footstepVolume", &RiloNightSounds::footstepVolume)
      .Field("breathVolume", &RiloNightSounds::breathVolume);
}

void RiloNightSounds::Start() {
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!audioSource) engine::Log::Error("RiloNightSounds on '", Name(), "': no AudioSource on her; she moves silently");
}

// A look switched on again may stand elsewhere: that is no walk.
void RiloNightSounds::OnEnable() { _lastPosition = GetTransform().Position(); }

void RiloNightSounds::Update() {
  const engine::Vector3 position = GetTransform().Position();
  // Only her walk over the floor makes steps: a fall or a lift does not.
  const engine::Vector3 moved{position.x - _lastPosition.x, 0, position.z - _lastPosition.z};
  _lastPosition = position;
  Step(engine::Time::DeltaTime(), moved.Length());
}

void RiloNightSounds::Step(float seconds, float walked) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !(seconds > 0)) return;
  _walked += walked;
  if (stepLength > 0 && _walked >= stepLength) {
    _walked = std::fmod(_walked, stepLength);
    if (!footstepClip.IsEmpty()) source->PlayOneShot(footstepClip, footstepVolume);
  }
  const bool running = walked / seconds > RUNNING_SPEED;
  _sinceBreath += running ? 2 * seconds : seconds;
  if (breathInterval > 0 && _sinceBreath >= breathInterval) {
    _sinceBreath = std::fmod(_sinceBreath, breathInterval);  // keeps the cadence, frame length aside
    if (!breathClip.IsEmpty()) source->PlayOneShot(breathClip, breathVolume);
  }
}
