// SceneObject: a named node of a scene with a transform, a tag, a layer, an
// active flag and its components.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

constexpr int LAYER_COUNT = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
inline LayerMask LayerBit(int layer) { return 1u << (layer & 31); }

class SceneObject : public Tracked {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& GetWorld() const { return *_world; }
  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);  // 0..31; other values are refused with an error

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroying() const { return _destroying; }
  // The build index of the scene that made it, or -1 once it survives scene loads.
  int SceneIndex() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  // By registered class; nullptr (with an error) when the class is unknown.
  Component* AddComponent(const ClassInfo& info);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByClass(std::string_view className) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Calls the named method on every component that has one (by the class
  // registry); returns the number of components called. Each gets the first of
  // `offered` its method takes (see PickArguments); a null `argument` offers none.
  int SendMessage(std::string_view method, const Value& argument = {});
  int SendMessage(std::string_view method, std::span<const ValueList> offered);

 private:
  friend class World;
  Component* Attach(std::unique_ptr<Component> component, const ClassInfo* info, std::uint8_t hooks);

  World* _world;
  Transform _transform;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  int _sceneIndex = 0;
  bool _keptAcrossLoads = false;  // meaningful on roots
  bool _activeSelf = true;
  bool _destroying = false;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  Attach(std::move(component), nullptr, HooksOf<T>());
  return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : _components)
    if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroying) return found;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : _components)
    if (auto* match = dynamic_cast<T*>(component.get()); match && !component->_destroying) found.push_back(match);
  return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : _transform.Children())
    if (T* found = child->Object().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const Transform* node = &_transform; node; node = node->Parent())
    if (T* found = node->Object().GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _object->GetComponent<T>();
}

}  // namespace engine
