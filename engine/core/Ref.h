// Ref<T>: a reference to a scene object or component that reads as empty once
// its target has been destroyed, so a stale reference fails safely.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Ref can point to: a token whose death marks the object gone.
class Tracked {
 public:
  Tracked() : _life(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) { return *this; }
  std::weak_ptr<const void> Life() const { return _life; }

 private:
  std::shared_ptr<char> _life;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target) {
    if (target) _life = target->Life();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return _life.expired() ? nullptr : _target; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return !_life.expired(); }
  bool IsEmpty() const { return _life.expired(); }
  void Reset() { *this = Ref(); }

  // The same target seen as another type, or empty when it is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  T* _target = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace engine
