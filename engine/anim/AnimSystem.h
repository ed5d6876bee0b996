// The animation system of one world: steps animation clips, animators and
// tweens once a frame, after the components' per-frame steps (frame step 4).
// Animations and animators come from the world's per-type lists.
// The application creates one beside its world; tweens and animations in a
// world without one stand still and say so in the log.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class TweenRecord;

class AnimSystem final : public EngineSystem {
 public:
  // Joins `world`'s frame until destroyed; a world has at most one.
  explicit AnimSystem(World& world);
  ~AnimSystem() override;
  AnimSystem(const AnimSystem&) = delete;
  AnimSystem& operator=(const AnimSystem&) = delete;

  // The system of `world`, or nullptr.
  static AnimSystem* Of(const World& world);

  World& GetWorld() const { return *_world; }
  void FrameStep(float) override;

  // Steps from the next frame on (a tween made during a frame starts at the next one).
  void AddTween(std::shared_ptr<TweenRecord> tween);
  // Hands a tween that has not started over to a sequence; false when it cannot go.
  bool Detach(TweenRecord& tween);
  // Every tween of `target` (and each sequence holding one); returns how many.
  int Kill(const void* target, bool complete);
  bool IsTweening(const void* target) const;
  // Tweens, delayed calls and sequences that are running or waiting.
  int TweenCount() const;

 private:
  void StepTweens();

  World* _world;
  std::vector<std::shared_ptr<TweenRecord>> _tweens;
};

}  // namespace engine
