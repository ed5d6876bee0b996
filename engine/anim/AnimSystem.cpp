/*
 * Drives one world's animation each frame: clips first, then animators, then tweens, so a tween
 * has the last write when they share a value. A process-wide list pairs each world with its
 * system, and Of searches it. Tweens are shared records that Kill and Detach only mark; StepTweens
 * alone erases them, after its walk, which lets callbacks add or kill tweens in the middle of a
 * step.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenRecord.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<std::pair<const World*, AnimSystem*>>& Systems() {
  static std::vector<std::pair<const World*, AnimSystem*>> systems;
  return systems;
}

// The address alone is not enough: a new object may sit where a destroyed target was, so the
// target's life is checked too. Sequences are searched recursively, and items without a tween are
// passed over.
bool Holds(const TweenRecord& record, const void* target) {
  if (record.hasTarget && record.targetKey == target && !record.targetLife.expired()) return true;
  for (const TweenRecord::Item& item : record.items)
    if (item.tween && Holds(*item.tween, target)) return true;
  return false;
}

// Done, or handed over to a sequence that steps it now.
bool Idle(const TweenRecord& tween) { return tween.Finished() || tween.nested; }

}  // namespace

AnimSystem::AnimSystem(World& world) : _world(&world) {
  // A second system joins neither the list nor the world, so it gets no frame steps.
  if (Of(world)) {
    Log::Error("The world already has an animation system; the second one stays idle");
    return;
  }
  Systems().emplace_back(&world, this);
  world.AddSystem(this);
}

AnimSystem::~AnimSystem() {
  auto& systems = Systems();
  // Looks for this exact pair, so destroying an idle second system leaves the first one
  // registered. A registered system must go before its world, which is used below.
  const auto mine = std::find(systems.begin(), systems.end(), std::pair<const World*, AnimSystem*>(_world, this));
  if (mine == systems.end()) return;
  systems.erase(mine);
  _world->RemoveSystem(this);
}

AnimSystem* AnimSystem::Of(const World& world) {
  for (const auto& [owner, system] : Systems())
    if (owner == &world) return system;
  return nullptr;
}

void AnimSystem::FrameStep(float) {
  const double seconds = _world->GetTime().deltaTime;
  // A clip's end event may enable or destroy others: the lists allow it, and one
  // enabled during the walk steps from the next frame.
  _world->ForEachLive<Animation>([&](Animation& animation) { animation.Step(seconds); });
  _world->ForEachLive<Animator>([&](Animator& animator) { animator.Step(seconds); });
  StepTweens();
}

void AnimSystem::StepTweens() {
  const TimeState& time = _world->GetTime();
  // Callbacks may add tweens (they wait for the next frame) or kill any of them.
  const std::size_t count = _tweens.size();
  // Walks by index up to the old count, as a push_back in a callback may move the array. The
  // copied pointer keeps the record alive through its own callbacks.
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenRecord> tween = _tweens[i];
    if (Idle(*tween) || tween->createdFrame == time.frameCount) continue;
    if (tween->TargetGone()) {
      tween->killed = true;
      continue;
    }
    // Each tween picks its clock: Real ignores the world's time scaling, while clips and animators
    // above use deltaTime.
    tween->Advance(tween->clock == TimeMode::Real ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(_tweens, [](const std::shared_ptr<TweenRecord>& tween) { return Idle(*tween); });
}

void AnimSystem::AddTween(std::shared_ptr<TweenRecord> tween) {
  tween->createdFrame = _world->GetTime().frameCount;
  _tweens.push_back(std::move(tween));
}

bool AnimSystem::Detach(TweenRecord& tween) {
  if (tween.started || tween.Finished() || tween.nested) return false;
  // Only a root tween of this system can be handed over. Once marked nested, it leaves the list at
  // the next sweep, so the sequence must hold its own pointer.
  const bool held = std::any_of(_tweens.begin(), _tweens.end(),
                                [&](const std::shared_ptr<TweenRecord>& root) { return root.get() == &tween; });
  if (!held) return false;
  // Marked, not erased: the list may be being walked.
  tween.nested = true;
  return true;
}

int AnimSystem::Kill(const void* target, bool complete) {
  int killed = 0;
  // A copy: completing one may start or kill others.
  const std::vector<std::shared_ptr<TweenRecord>> tweens = _tweens;
  for (const std::shared_ptr<TweenRecord>& tween : tweens) {
    // Checked for each tween in turn, since completing an earlier one may have finished this one.
    // A sequence counts once, however many of its items match.
    if (Idle(*tween) || !Holds(*tween, target)) continue;
    ++killed;
    if (complete)
      tween->Complete();
    else
      tween->killed = true;
  }
  return killed;
}

bool AnimSystem::IsTweening(const void* target) const {
  return std::any_of(_tweens.begin(), _tweens.end(),
                     [&](const std::shared_ptr<TweenRecord>& tween) { return !Idle(*tween) && Holds(*tween, target); });
}

int AnimSystem::TweenCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                        [](const std::shared_ptr<TweenRecord>& tween) { return !Idle(*tween); }));
}

}  // namespace engine
