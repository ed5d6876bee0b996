// Component: the unit of behaviour attached to a scene object. The world calls
// its lifecycle steps; only the steps a class overrides cost anything per frame.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct ClassInfo;

// Which per-frame steps a class overrides; decided at compile time.
enum ComponentHooks : std::uint8_t {
  HOOK_UPDATE = 1,
  HOOK_FIXED_UPDATE = 2,
  HOOK_LATE_UPDATE = 4,
};

class Component : public Tracked {
 public:
  virtual ~Component() = default;

  SceneObject& Object() const { return *_object; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const std::string& Name() const;  // the object's name

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const { return _live; }

  const ClassInfo* Class() const { return _class; }
  std::string ClassName() const;  // registered name, or "Component" when unregistered

  template <class T>
  T* GetComponent() const;

  // Starts a routine on this component: it runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Lifecycle, in the order the world calls them.
  virtual void Awake() {}  // creation step: once, when first active
  virtual void OnEnable() {}
  virtual void Start() {}  // once, before the first per-frame step
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class SceneObject;
  friend class ComponentList;

  SceneObject* _object = nullptr;
  const ClassInfo* _class = nullptr;
  std::uint64_t _sequence = 0;  // creation order, which per-frame steps follow
  std::uint8_t _hooks = 0;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;  // OnEnable delivered and not yet OnDisable
  bool _started = false;
  bool _startQueued = false;
  bool _destroying = false;
};

template <class T>
constexpr std::uint8_t HooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= HOOK_UPDATE;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    hooks |= HOOK_FIXED_UPDATE;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) hooks |= HOOK_LATE_UPDATE;
  return hooks;
}

}  // namespace engine
