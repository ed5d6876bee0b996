// A sequence: tweens, intervals and callbacks laid out on one timeline that
// runs as a single tween (its own delay, loops, clock and completion). Each
// tween keeps its own ease and takes its start value when the timeline reaches it.
#pragma once

#include <functional>

#include "engine/anim/TweenHandle.h"

namespace engine {

class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // Set a tween up before adding it; it must not have started, nor belong to
  // another sequence (such a tween is refused with an error).
  Sequence& Append(const TweenHandle& tween);            // after everything so far
  Sequence& Join(const TweenHandle& tween);              // beside the last one added
  Sequence& Insert(float at, const TweenHandle& tween);  // at `at` seconds from the start
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float at, std::function<void()> callback);

 private:
  friend class Tween;
  using TweenHandle::TweenHandle;
  void Place(double at, const TweenHandle& tween);
  void PlaceCallback(double at, std::function<void()> callback);
};

}  // namespace engine
