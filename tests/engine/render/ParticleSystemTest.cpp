#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

ParticleSystem* MakeEffect(World& world, bool playOnAwake) {
  // Inactive until its fields are set, as content does it: the creation step reads playOnAwake.
  SceneObject& object = world.CreateObject("Portal");
  object.SetActive(false);
  object.GetTransform().SetPosition({0, 1, 0});
  auto* effect = object.AddComponent<ParticleSystem>();
  effect->playOnAwake = playOnAwake;
  effect->startLifetime = 1;
  effect->emissionRate = 10;
  effect->duration = 2;
  effect->startSpeed = 1;
  effect->spreadAngle = 0;
  object.SetActive(true);
  return effect;
}

}  // namespace

TEST(ParticleSystem, RateBurstLoopAndStop) {
  World world;
  ParticleSystem* effect = MakeEffect(world, false);
  EXPECT_FALSE(effect->IsPlaying());
  effect->Simulate(1);
  EXPECT_TRUE(effect->Particles().empty());

  effect->burstCount = 5;
  effect->Play();
  EXPECT_EQ(effect->Particles().size(), 5u);
  effect->Simulate(0.5f);  // five more from the rate; the burst is half way through its life
  EXPECT_EQ(effect->Particles().size(), 10u);
  EXPECT_NEAR(effect->Particles().front().position.y, 1.5f, 1e-4f);  // straight up at 1 unit/s

  // The first ten have lived out their second; the cycle's last 1.5 s emit 15, and a
  // looping effect then starts its next cycle with its burst.
  effect->Simulate(1.5f);
  EXPECT_TRUE(effect->IsPlaying());
  EXPECT_EQ(effect->Particles().size(), 20u);

  effect->Stop();
  effect->Simulate(0.5f);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_FALSE(effect->Particles().empty());  // those in flight live out their time
  effect->Simulate(1);
  EXPECT_TRUE(effect->Particles().empty());
  EXPECT_FALSE(effect->IsAlive());
}

TEST(ParticleSystem, OneShotEndsAndBurstsRespectTheCap) {
  World world;
  ParticleSystem* effect = MakeEffect(world, false);
  effect->looping = false;
  effect->Play();
  effect->Simulate(5);  // a long stall still ends the cycle once
  EXPECT_FALSE(effect->IsPlaying());

  effect->maxParticles = 30;
  effect->Burst(100);
  EXPECT_EQ(effect->Particles().size(), 30u);
  effect->Clear();
  EXPECT_TRUE(effect->Particles().empty());
}

TEST(ParticleSystem, PlaysOnAwakeAndFadesToItsEndColour) {
  World world;
  ParticleSystem* effect = MakeEffect(world, true);
  effect->burstCount = 1;
  world.Frame(1.0 / 60);  // Awake ran when it was added; the frame only moves it on
  EXPECT_TRUE(effect->IsPlaying());
  effect->Burst(1);
  const Particle& fresh = effect->Particles().back();
  EXPECT_EQ(effect->ColorOf(fresh), effect->startColor);
  Particle old = fresh;
  old.age = old.lifetime;
  EXPECT_EQ(effect->ColorOf(old), effect->endColor);
}

TEST(ParticleSystem, EffectsLeaveTheGamesRandomSequenceAlone) {
  Random::Seed(7);
  const float expected = Random::Value();
  Random::Seed(7);
  World world;
  ParticleSystem* effect = MakeEffect(world, true);
  effect->Burst(50);
  effect->Simulate(1);
  EXPECT_EQ(Random::Value(), expected);
}
