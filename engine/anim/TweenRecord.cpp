#include "engine/anim/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Frame times summed in floating point land a hair short of whole seconds; a
// tween due at 1 s must still end on the frame that reaches 1 s.
constexpr double EPSILON = 1e-6;
// More loop boundaries than this in one frame are skipped rather than walked.
constexpr std::int64_t MAX_LOOPS_PER_STEP = 64;

}  // namespace

double TweenRecord::ActiveLength() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration * std::max(loops, 1);
}

void TweenRecord::Advance(double seconds) {
  if (Finished()) return;
  _elapsed += seconds;
  if (_elapsed < delay - EPSILON) return;
  if (!started) Start();
  const double active = std::max(0.0, _elapsed - delay);
  const double length = ActiveLength();
  const bool ends = active >= length - EPSILON;
  MoveTo(ends ? length : active);
  if (Finished() || !ends) return;  // killed by one of its own callbacks
  completed = true;
  FireComplete();
}

void TweenRecord::Complete() {
  if (Finished()) return;
  if (!started) Start();
  if (loops < 0)
    GotoLoop(_loop, duration);
  else
    MoveTo(ActiveLength());
  if (Finished()) return;
  completed = true;
  FireComplete();
}

void TweenRecord::Start() {
  started = true;
  if (begin) begin();
}

void TweenRecord::MoveTo(double active) {
  if (duration <= 0) {
    Goto(0, true);
    return;
  }
  std::int64_t loop = static_cast<std::int64_t>(std::floor(active / duration + EPSILON));
  if (loops >= 0) loop = std::min<std::int64_t>(loop, std::max(loops, 1) - 1);
  if (loop - _loop > MAX_LOOPS_PER_STEP) _loop = loop - 1;
  while (_loop < loop) {
    GotoLoop(_loop, duration);
    if (Finished()) return;
    ++_loop;
    BeginLoop();
  }
  GotoLoop(_loop, std::clamp(active - static_cast<double>(_loop) * duration, 0.0, duration));
}

void TweenRecord::GotoLoop(std::int64_t loop, double time) {
  const bool forwards = loopType == LoopType::Restart || loop % 2 == 0;
  Goto(forwards ? time : duration - time, forwards);
}

void TweenRecord::Goto(double position, bool forwards) {
  if (!isSequence) {
    const double progress = duration > 0 ? position / duration : 1.0;
    if (apply) apply(ApplyEase(ease, static_cast<float>(progress)));
    return;
  }
  // Backwards, later items go first so that earlier ones have the last word on
  // a value they share (a move back to where the first of two moves began).
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count && !Finished(); ++i)
    EvaluateItem(items[forwards ? i : count - 1 - i], position, forwards);
}

void TweenRecord::GotoActive(double active) {
  if (duration <= 0) {
    Goto(0, true);
    return;
  }
  std::int64_t loop = static_cast<std::int64_t>(std::floor(active / duration + EPSILON));
  loop = std::min<std::int64_t>(loop, std::max(loops, 1) - 1);
  GotoLoop(loop, std::clamp(active - static_cast<double>(loop) * duration, 0.0, duration));
}

void TweenRecord::EvaluateItem(Item& item, double position, bool forwards) {
  const double local = position - item.at;
  if (!item.tween) {
    if (forwards && !item.done && local >= -EPSILON) {
      item.done = true;
      if (item.callback) item.callback();
    }
    return;
  }
  TweenRecord& child = *item.tween;
  if (child.killed || child.TargetGone()) return;
  if (local < child.delay - EPSILON) {
    // Not reached yet. Going forwards, leave it be: an earlier item may own the value now.
    if (child.started && !forwards) child.GotoActive(0);
    return;
  }
  if (!child.started) child.Start();
  const double length = child.ActiveLength();
  const double active = std::clamp(local - child.delay, 0.0, length);
  child.GotoActive(active);
  if (forwards && !item.done && active >= length - EPSILON) {
    item.done = true;
    child.FireComplete();
  }
}

void TweenRecord::BeginLoop() {
  for (Item& item : items) item.done = false;
  if (isSequence && loopType == LoopType::Restart) Goto(0, false);
}

void TweenRecord::FireComplete() {
  if (TargetGone()) return;
  if (action) action();
  if (onComplete) onComplete();
}

}  // namespace engine
