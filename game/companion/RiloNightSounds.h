// RiloNightSounds: what the player hears of Rilo at night besides her growl: a
// footstep each time she has walked a stride, and a breath every few seconds, quicker
// while she runs. Both play on her own audio source, which is placed on her, so they
// come from where she is and grow louder as she nears.
#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
}

class RiloNightSounds : public engine::Component {
 public:
  static constexpr float RUNNING_SPEED = 2.5f;  // m/s; faster than this she pants, at half the interval

  engine::Ref<engine::AudioSource> audioSource;  // her own when not set
  engine::AudioClipRef footstepClip;             // each may be left empty: no sound then
  engine::AudioClipRef breathClip;
  float stepLength = 0.9f;      // metres walked per footstep [> 0]
  float breathInterval = 3;     // seconds between breaths while walking [> 0]
  float footstepVolume = 0.8f;  // [0, 1], over the source's volume
  float breathVolume = 0.6f;    // [0, 1]

  static void Describe(engine::ClassBuilder<RiloNightSounds>& c);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Step(float seconds, float walked);

  engine::Vector3 _lastPosition;
  float _walked = 0;       // metres since the last footstep
  float _sinceBreath = 0;  // seconds since the last breath
};
