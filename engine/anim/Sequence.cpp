/*
 * Builds a timeline inside the record that the handle refers to. The public calls choose a start
 * time and pass it to Place or PlaceCallback, which add an item and stretch the duration; they
 * return the sequence for chaining and do nothing once the record is gone.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/TweenRecord.h"
#include "engine/core/Log.h"

namespace engine {

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (auto record = Lock()) Place(record->duration, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (auto record = Lock()) Place(record->lastItemAt, tween);
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
  Place(std::max(0.0f, at), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Moves only the end, so a Join after an interval still starts beside the last tween, not after
  // the gap.
  if (auto record = Lock()) record->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto record = Lock()) PlaceCallback(record->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  PlaceCallback(std::max(0.0f, at), std::move(callback));
  return *this;
}

void Sequence::Place(double at, const TweenHandle& tween) {
  auto record = Lock();
  auto child = tween.Lock();
  if (!record || !child) return;
  World* world = World::CurrentOrNull();
  AnimSystem* system = world ? AnimSystem::Of(*world) : nullptr;
  // The self test comes before Detach, so a sequence added to itself is refused without being
  // detached. With no current world there is no system to detach from, and the tween is refused
  // too.
  if (child == record || !system || !system->Detach(*child)) {
    Log::Error("A tween that has started, or that belongs to a sequence, cannot join another sequence");
    return;
  }
  if (child->loops < 0) {
    Log::Error("An endless tween cannot join a sequence; it plays once there");
    // Must happen before TotalLength is read below, so that the length is that of a single play.
    child->loops = 1;
  }
  record->items.push_back(TweenRecord::Item{at, child, {}, false});
  record->lastItemAt = at;
  // The maximum keeps an early insert from shortening the timeline. Appending a tween of length 2
  // and joining one of length 3 puts both at 0 with duration 3, so the next Append starts at 3.
  record->duration = std::max(record->duration, at + child->TotalLength());
}

void Sequence::PlaceCallback(double at, std::function<void()> callback) {
  auto record = Lock();
  if (!record) return;
  record->items.push_back(TweenRecord::Item{at, nullptr, std::move(callback), false});
  // lastItemAt is left alone, so Join ignores callbacks and lines up with the last tween.
  record->duration = std::max(record->duration, at);
}

}  // namespace engine
