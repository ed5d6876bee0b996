// Animation: plays clips by name on its object and the object's children,
// forwards or backwards, each clip with its own time and speed. Stepped by the
// world's AnimSystem; a clip played during a frame shows its first pose in that
// frame and moves on from the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipSampler.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string clip;  // what Play() plays; empty: the first clip
  bool playAutomatically = false;
  BoundEvent<std::string> onClipEnd;  // a clip that stops by itself reached its end (its start, backwards)

  static void Describe(ClassBuilder<Animation>& c);

  void OnEnable() override;
  void Start() override;

  // Stops the other clips and plays this one from where its time stands, or from
  // its start when it stands at its end (its length forwards, 0 backwards).
  // False (logged) for an unknown clip.
  bool Play();
  bool Play(const std::string& name);
  // Plays with a negative speed: from its length when it stands at 0.
  bool PlayBackwards(const std::string& name);
  // The pose stays; the time goes back to 0.
  void Stop();
  void Stop(const std::string& name);

  bool IsPlaying() const;
  bool IsPlaying(const std::string& name) const;
  bool HasClip(const std::string& name) const;
  double Length(const std::string& name) const;  // seconds; 0 for an unknown clip
  double Time(const std::string& name) const;
  // Once and ClampForever clips take a time within 0..length (outside, the nearest end).
  void SetTime(const std::string& name, double seconds);
  float Speed(const std::string& name) const;
  void SetSpeed(const std::string& name, float speed);  // negative plays backwards
  // Adds a clip, or replaces the one of that name.
  void AddClip(AnimationClip added);

  // The animation system's step.
  void Step(double seconds);

 private:
  struct ClipState {
    double time = 0;
    float speed = 1;
    bool playing = false;
    std::uint64_t playedFrame = UINT64_MAX;
    ClipSampler sampler;
  };
  int Find(const std::string& name) const;
  int FindOrReport(const std::string& name) const;
  void SyncStates();
  std::string Who() const;

  std::vector<ClipState> _states;  // one per clip, in the same order
};

}  // namespace engine
