#include "game/town/WeatherManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

void WeatherManager::Describe(engine::ClassBuilder<WeatherManager>& c) {
  c.Field("rainParticleSystem", &WeatherManager::rainParticleSystem)
      .Field("rainSound", &WeatherManager::rainSound)
      .Field("weatherChangeInterval", &WeatherManager::weatherChangeInterval)
      .State("weatherChangeTimer", &WeatherManager::weatherChangeTimer)
      .State("IsRaining", &WeatherManager::IsRaining)
      .Method("ChangeWeather", &WeatherManager::ChangeWeather);
}

void WeatherManager::Start() {
  weatherChangeTimer = weatherChangeInterval;
  ChangeWeather();
}

void WeatherManager::Update() {
  weatherChangeTimer -= engine::Time::DeltaTime();
  if (weatherChangeTimer > 0) return;
  ChangeWeather();
  // The overshoot is dropped: with 0.01 s left and a frame of 0.03 s the timer reaches -0.02, then
  // starts again from the full interval.
  weatherChangeTimer = weatherChangeInterval;
}

void WeatherManager::ChangeWeather() {
  const bool rain = engine::Random::Range(0, RAIN_ODDS) == 0;
  if (!rainParticleSystem) {
    if (!_reportedMissingRain)
      engine::Log::Error("WeatherManager on '", Name(), "': rainParticleSystem is not set; no rain");
    _reportedMissingRain = true;
    return;
  }
  // Rain that goes on keeps falling: starting it again would restart its cycle.
  if (rain && !rainParticleSystem->IsPlaying())
    rainParticleSystem->Play();
  else if (!rain)
    rainParticleSystem->Stop();
  SoundRain(rain);
}

void WeatherManager::SoundRain(bool raining) {
  engine::AudioSource* sound = rainSound.Get();
  if (!sound) return;
  if (raining && !sound->IsPlaying()) {
    sound->loop = true;
    sound->Play();
  } else if (!raining) {
    sound->Stop();
  }
}

bool WeatherManager::IsRaining() const { return rainParticleSystem && rainParticleSystem->IsPlaying(); }
