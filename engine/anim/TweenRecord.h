// One tween, delayed call or sequence as the animation system keeps and steps
// it: its settings, its clock and its place in time. Private to engine/anim;
// game code holds a TweenHandle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"

namespace engine {

class TweenRecord {
 public:
  // --- settings ---
  double duration = 0;  // seconds of one loop
  double delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TimeMode clock = TimeMode::Game;
  const void* targetKey = nullptr;  // identity for Tween::Kill
  std::weak_ptr<const void> targetLife;
  bool hasTarget = false;

  std::function<void()> begin;       // takes the start value when the tween starts
  std::function<void(float)> apply;  // eased progress: 0 is the start value, 1 the end
  std::function<void()> action;      // a delayed call's work
  std::function<void()> onComplete;

  // --- sequences ---
  struct Item {
    double at = 0;
    std::shared_ptr<TweenRecord> tween;  // or a callback
    std::function<void()> callback;
    bool done = false;  // fired, or completed, in the current loop
  };
  bool isSequence = false;
  std::vector<Item> items;
  double lastItemAt = 0;  // where Join places a tween

  // --- state ---
  std::uint64_t createdFrame = 0;
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool nested = false;  // owned by a sequence

  bool Finished() const { return completed || killed; }
  bool TargetGone() const { return hasTarget && targetLife.expired(); }
  // Seconds after the delay until the end; endless tweens never end.
  double ActiveLength() const;
  double TotalLength() const { return delay + ActiveLength(); }

  // A root tween moves on by `seconds` of its clock.
  void Advance(double seconds);
  // Jumps to the end (of the current loop when endless) and completes.
  void Complete();

 private:
  void Start();
  void MoveTo(double active);  // through every loop boundary in between
  void GotoLoop(std::int64_t loop, double time);
  void Goto(double position, bool forwards);
  void GotoActive(double active);  // directly, for a tween nested in a sequence
  void EvaluateItem(Item& item, double position, bool forwards);
  void BeginLoop();
  void FireComplete();

  double _elapsed = 0;
  std::int64_t _loop = 0;
};

}  // namespace engine
