// A handle on one tween, delayed call or sequence: sets it up and stops it. It
// reads as inactive once the tween has completed or been killed, and every call
// on an inactive (or empty) handle does nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/anim/Ease.h"

namespace engine {

class TweenRecord;
class Tracked;

enum class LoopType {
  Restart,  // each loop starts again from the start value
  Yoyo,     // every second loop runs backwards
};

enum class TimeMode {
  Game,  // stands still while the time scale is 0
  Real,  // goes on whatever the time scale
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // Neither completed nor killed.
  bool IsActive() const;

  TweenHandle& SetEase(Ease ease);
  // Seconds before it starts; its start value is taken when the delay ends. [Limit: >= 0]
  TweenHandle& SetDelay(float seconds);
  // -1 loops for ever; 0 counts as 1.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetUpdate(TimeMode mode);
  // Tween::Kill(target) reaches it, and it ends quietly once the target is destroyed.
  TweenHandle& SetTarget(const Tracked& target);
  // Not called when it is killed without completing, nor once its target is gone.
  TweenHandle& OnComplete(std::function<void()> callback);

  // With `complete`, jumps to the end (of the current loop when endless) and completes.
  void Kill(bool complete = false);

 protected:
  friend class Sequence;
  friend class Tween;
  explicit TweenHandle(std::shared_ptr<TweenRecord> record) : _record(record) {}
  std::shared_ptr<TweenRecord> Lock() const;

  std::weak_ptr<TweenRecord> _record;
};

}  // namespace engine
