// SceneSingleton<T>: a service found in the loaded scenes or created on first
// use, then kept across scene loads. Its Instance is never empty. A service wired
// to its own scene's objects (a HUD panel) sets KEPT_ACROSS_LOADS to false: it
// goes with its scene, and the next scene's own instance is found instead.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/World.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T& Instance() {
    if (T* recorded = m_Instance.Get()) return *recorded;
    engine::World& world = engine::World::Current();
    T* found = world.FindFirst<T>();
    if (!found) found = world.CreateObject(ShortName()).template AddComponent<T>();
    m_Instance = found;
    if constexpr (T::KEPT_ACROSS_LOADS) world.KeepAcrossLoads(found->Object());
    return *found;
  }

  static bool HasInstance() { return static_cast<bool>(m_Instance); }

  static constexpr bool KEPT_ACROSS_LOADS = true;

 private:
  static std::string ShortName() {
    const engine::ClassInfo* info = engine::ClassRegistry::Global().Find<T>();
    return info ? info->name : engine::ComponentTypeName(typeid(T));
  }

  static inline engine::Ref<T> m_Instance;
};
