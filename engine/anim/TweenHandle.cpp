#include "engine/anim/TweenHandle.h"

#include <algorithm>

#include "engine/anim/TweenRecord.h"
#include "engine/core/Ref.h"

namespace engine {

std::shared_ptr<TweenRecord> TweenHandle::Lock() const {
  std::shared_ptr<TweenRecord> record = _record.lock();
  return record && !record->Finished() ? record : nullptr;
}

bool TweenHandle::IsActive() const { return Lock() != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto record = Lock()) record->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto record = Lock()) record->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto record = Lock()) {
    record->loops = loops < 0 ? -1 : std::max(loops, 1);
    record->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(TimeMode mode) {
  if (auto record = Lock()) record->clock = mode;
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const Tracked& target) {
  if (auto record = Lock()) {
    record->targetKey = &target;
    record->targetLife = target.Life();
    record->hasTarget = true;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto record = Lock()) record->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto record = Lock();
  if (!record) return;
  if (complete)
    record->Complete();
  else
    record->killed = true;
}

}  // namespace engine
