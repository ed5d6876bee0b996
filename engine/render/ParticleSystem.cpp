/*
 * Runs a particle effect on the CPU: each Update ages and moves the living particles, removes the
 * expired ones, then emits new ones. Play, the emission rate and the start of a new cycle all emit
 * through Burst, which alone creates particles and enforces maxParticles. Stopping ends emission
 * only, so Update keeps simulating until the last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Effects draw their own numbers so that they never shift the game's seeded sequence.
std::uint32_t NextEffectSeed() {
  static std::uint32_t counter = 0x9E3779B9u;
  counter = counter * 1664525u + 1013904223u;
  return counter;
}

}  // namespace

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  c.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("texture", &ParticleSystem::texture)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Burst", &ParticleSystem::Burst);
}

void ParticleSystem::Awake() {
  // Seeded before Play, whose burst already draws random numbers.
  _seed = NextEffectSeed();
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (IsAlive()) Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
  _playing = true;
  _cycleTime = 0;
  // Particles still in flight are kept and count towards maxParticles.
  _emitDebt = 0;
  Burst(burstCount);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

float ParticleSystem::NextRandom() {
  _seed = _seed * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the largest result is (2^24 - 1) / 2^24, just below 1.
  return static_cast<float>(_seed >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Burst(int count) {
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion rotation = transform.Rotation();
  const float spread = math::Clamp(spreadAngle, 0, 180) * DEG_TO_RAD;
  // With 995 of 1000 particles alive, a burst of 10 emits 5. A negative count emits none.
  const int room = std::max(maxParticles - static_cast<int>(_particles.size()), 0);
  for (int i = 0; i < std::min(count, room); ++i) {
    // Uniform over the spherical cap within `spread` of the up axis.
    const float cosine = 1 - NextRandom() * (1 - std::cos(spread));
    // Rounding could push the difference just below 0, where sqrt would give NaN.
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float around = NextRandom() * 2 * PI;
    const Vector3 direction = rotation * Vector3{sine * std::cos(around), cosine, sine * std::sin(around)};
    Particle particle;
    particle.position = origin;
    particle.velocity = direction * startSpeed;
    particle.lifetime = std::max(startLifetime, 1e-3f);
    particle.size = startSize;
    _particles.push_back(particle);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& particle : _particles) {
    particle.age += seconds;
    // Velocity changes before position, so gravity already acts on this step's movement.
    particle.velocity.y -= gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!_playing) return;
  // New particles are emitted after the movement above, so they start at the emitter with age 0. A
  // long step is split at cycle ends: 0.3 s at 4.9 of 5 s runs 0.1 s, restarts, then runs 0.2 s.
  float remaining = seconds;
  while (_playing && remaining > 0) {
    // Emission stops at the end of a cycle; a looping effect then starts the next one.
    const float cycleLength = std::max(duration, 1e-3f);
    const float step = std::min(remaining, cycleLength - _cycleTime);
    _emitDebt += std::max(emissionRate, 0.0f) * step;
    // At 10 per second, a step of 0.25 s owes 2.5: 2 are emitted now and 0.5 is carried over.
    // Those refused for lack of room are not owed later.
    const int due = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(due);
    Burst(due);
    _cycleTime += step;
    remaining -= step;
    if (_cycleTime >= cycleLength - 1e-6f) {
      if (looping) {
        _cycleTime = 0;
        Burst(burstCount);
      } else {
        _playing = false;
      }
    }
  }
}

// Computed from the current fields, so changing a colour also affects particles in flight. At age
// 0.75 of 1.5 s the mix is half and half.
Color ParticleSystem::ColorOf(const Particle& particle) const {
  return Color::Lerp(startColor, endColor, math::Clamp01(particle.Progress()));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  return math::Lerp(startSize, endSize, math::Clamp01(particle.Progress()));
}

}  // namespace engine
