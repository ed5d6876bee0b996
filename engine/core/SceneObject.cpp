/*
 * Keeps a node's flags, layer and component list, and hands active and enabled changes to the
 * World. Both ways of adding a component end in Attach, which links it to its object and class
 * before the World registers it. Lookup by class name and SendMessage then rely on that class
 * entry. A component reaches the World through its object, so its enable and routine calls need it
 * attached first.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : _world(&world), _transform(*this), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LAYER_COUNT) {
    Log::Error("Object '", _name, "': layer ", layer, " is outside 0..31");
    return;
  }
  _layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* node = &_transform; node; node = node->Parent())
    if (!node->Object()._activeSelf) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->RefreshTree(*this);
}

int SceneObject::SceneIndex() const {
  // The flag counts only on the root: a child of a kept root reports -1 whatever its own index.
  const SceneObject& root = const_cast<Transform&>(_transform).Root().Object();
  return root._keptAcrossLoads ? -1 : _sceneIndex;
}

Component* SceneObject::AddComponent(const ClassInfo& info) {
  if (!info.create) {
    Log::Error("Object '", _name, "': class ", info.name, " cannot be created");
    return nullptr;
  }
  return Attach(info.create(), &info, info.hooks);
}

// The object owns the component from here on. `info` is null when the template AddComponent calls;
// the class is then looked up by dynamic type, and may stay null, which ClassName and SendMessage
// allow for.
Component* SceneObject::Attach(std::unique_ptr<Component> component, const ClassInfo* info, std::uint8_t hooks) {
  Component* raw = component.get();
  raw->_object = this;
  raw->_class = info ? info : ClassRegistry::Global().Find(std::type_index(typeid(*raw)));
  raw->_hooks = hooks;
  _components.push_back(std::move(component));
  _world->Register(*raw);
  return raw;
}

// Climbs each component's base classes, so a base name also finds a derived component; the
// earliest attached match wins.
Component* SceneObject::GetComponentByClass(std::string_view className) const {
  for (const auto& component : _components) {
    if (component->_destroying) continue;
    for (const ClassInfo* info = component->Class(); info; info = info->base)
      if (info->name == className) return component.get();
  }
  return nullptr;
}

int SceneObject::SendMessage(std::string_view method, const Value& argument) {
  if (argument.IsNull()) return SendMessage(method, std::span<const ValueList>());
  // For an argument of 5 the choices are {5}, then {}, so a method without parameters still fits.
  const ValueList offered[] = {{argument}, {}};
  return SendMessage(method, std::span<const ValueList>(offered));
}

int SceneObject::SendMessage(std::string_view method, std::span<const ValueList> offered) {
  static const ValueList NONE[] = {{}};
  if (offered.empty()) offered = NONE;
  int called = 0;
  // A called method may add or destroy components, so the loop walks a copy: one gone by its turn
  // is skipped, one added meanwhile is not called.
  std::vector<Ref<Component>> components;
  for (const auto& component : _components) components.emplace_back(component.get());
  for (Ref<Component>& ref : components) {
    Component* component = ref.Get();
    if (!component || !component->Class() || !component->Class()->HasMethod(method)) continue;
    std::string error;
    if (!InvokeMethod(*component, method, PickArguments(*component->Class(), method, offered), error))
      Log::Error("Object '", _name, "': ", error);
    // A call that reported an error counts too.
    ++called;
  }
  return called;
}

// ---------------------------------------------------------------- Component

Transform& Component::GetTransform() const { return _object->GetTransform(); }
World& Component::GetWorld() const { return _object->GetWorld(); }
const std::string& Component::Name() const { return _object->Name(); }

std::string Component::ClassName() const { return _class ? _class->name : ComponentTypeName(typeid(*this)); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  _object->GetWorld().Refresh(*this);
}

RoutineId Component::StartRoutine(Routine routine) { return GetWorld().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetWorld().StopRoutine(id); }
void Component::StopAllRoutines() { GetWorld().StopAllRoutines(*this); }

}  // namespace engine
