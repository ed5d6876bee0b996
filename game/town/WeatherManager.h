// WeatherManager: a simple rain switch. Every weatherChangeInterval seconds of
// game time it redraws the weather, with one chance in five of rain. While it rains
// the rain's sound loops (rainSound, which may be left unset).
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

class WeatherManager : public engine::Component {
 public:
  static constexpr int RAIN_ODDS = 5;  // one draw in this many rains

  engine::Ref<engine::ParticleSystem> rainParticleSystem;
  engine::Ref<engine::AudioSource> rainSound;  // its clip loops while it rains
  float weatherChangeTimer = 0;                // seconds until the next draw
  float weatherChangeInterval = 10;            // seconds of game time between draws [Limit: > 0]

  static void Describe(engine::ClassBuilder<WeatherManager>& c);

  void Start() override;
  void Update() override;

  void ChangeWeather();
  bool IsRaining() const;

 private:
  void SoundRain(bool raining);

  bool _reportedMissingRain = false;
};
