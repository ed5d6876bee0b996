// ParticleSystem: small effects (the portal, confetti, building dust): points
// emitted from the object at a rate and in bursts, flying in a cone around its
// up axis, fading from a start to an end colour, drawn as camera-facing squares.
// Particles live in world space, so moving the emitter leaves them behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
  float size = 0.1f;   // world units across

  float Progress() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
 public:
  bool playOnAwake = true;
  bool looping = true;         // emits again after each duration
  float duration = 5;          // seconds of one emission cycle [Limit: > 0]
  float emissionRate = 10;     // particles per second while playing [Limit: >= 0]
  int burstCount = 0;          // particles emitted at once when play starts [Limit: >= 0]
  int maxParticles = 1000;     // alive at once; further ones are not emitted [Limit: >= 0]
  float startLifetime = 1.5f;  // seconds [Limit: > 0]
  float startSpeed = 2;        // world units per second
  float startSize = 0.1f;      // world units
  float endSize = 0.1f;        // world units, at the end of a particle's life
  float spreadAngle = 25;      // degrees from the up axis [Limit: 0..180]
  float gravity = 0;           // world units per second squared, downwards
  Color startColor{};
  Color endColor{1, 1, 1, 0};
  std::string texture;  // path under content/textures; empty draws soft squares

  static void Describe(ClassBuilder<ParticleSystem>& c);

  void Play();   // restarts the cycle, with its burst
  void Stop();   // stops emitting; particles in flight live out their time
  void Clear();  // removes every particle at once
  void Burst(int count);
  bool IsPlaying() const { return _playing; }
  bool IsAlive() const { return _playing || !_particles.empty(); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // The particle's colour at its age.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  // Advances the effect by `seconds`; the frame step calls it with the game's frame time.
  void Simulate(float seconds);

  void Awake() override;
  void Update() override;

 private:
  float NextRandom();  // [0, 1)

  std::vector<Particle> _particles;
  float _cycleTime = 0;
  float _emitDebt = 0;  // fractional particles owed by the rate
  bool _playing = false;
  std::uint32_t _seed = 0;
};

}  // namespace engine
