// SingletonWithDestroy<T>: a service that records the instance its scene
// created and only ever finds, never creates. Instance may be empty: callers
// check it (InstanceFor logs who went without).
#pragma once

#include <mutex>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"

inline constexpr const char* SINGLETON_DUPLICATE_ERROR =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the Init "
    "scene and destroying all instances";

template <class T>
class SingletonWithDestroy : public engine::Component {
 public:
  static T* Instance() {
    std::lock_guard lock(_lock);
    if (T* recorded = _instance.Get()) return recorded;
    engine::World& world = engine::World::Current();
    _instance = world.FindFirst<T>();
    if (world.CountActive<T>() >= 2) {
      engine::Log::Error(SINGLETON_DUPLICATE_ERROR);
      return nullptr;
    }
    return _instance.Get();
  }

  // Instance, or nullptr with an error naming the caller that needed it.
  static T* InstanceFor(std::string_view caller) {
    T* instance = Instance();
    if (!instance) engine::Log::Error(caller, ": no ", engine::ComponentTypeName(typeid(T)), " instance; step skipped");
    return instance;
  }

  // A service with its own creation step calls this first.
  void Awake() override { DefineInstance(); }

 protected:
  void DefineInstance() {
    std::lock_guard lock(_lock);
    if (_instance) return;
    engine::World& world = GetWorld();
    _instance = world.FindFirst<T>();
    if (T* found = _instance.Get()) world.KeepAcrossLoads(found->Object());
    if (world.CountActive<T>() >= 2) engine::Log::Error(SINGLETON_DUPLICATE_ERROR);
  }

 private:
  static inline std::mutex _lock;
  static inline engine::Ref<T> _instance;
};
