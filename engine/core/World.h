// The world: every live scene object, the frame loop that drives their
// components, the clocks, routines, scenes, templates and the main-thread queue.
// Game code reaches the running world through World::Current().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineState;

// An engine layer that takes part in the frame (physics, animation, drawing...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}      // input
  virtual void FixedStep(float) {}  // physics, after the components' fixed steps
  virtual void FrameStep(float) {}  // animation, tweens, agents, audio
  virtual void Draw() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The newest world alive; game code runs inside it.
  static World& Current();
  static World* CurrentOrNull();

  // --- objects ---
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Takes effect at the end of the frame: the object, its children and components go.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // The object's root survives scene loads from now on.
  void KeepAcrossLoads(SceneObject& object);
  SceneObject* Instantiate(const TemplateRef& ref, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                           SceneObject* parent = nullptr);
  SceneObject* Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                           SceneObject* parent = nullptr);

  // --- finding (active objects only, none that is being destroyed) ---
  // A name anywhere, or a path of names from a root ("Canvas/MenuPanel").
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindFirst() const;
  template <class T>
  std::vector<T*> FindAll() const;
  template <class T>
  int CountActive() const {
    return static_cast<int>(FindAll<T>().size());
  }
  // Every T (subclasses too) enabled on an active object and not being destroyed, in
  // creation order. Each type asked for gets a list that enabling, disabling and
  // destruction keep, so that a system walks its own components, not the world.
  template <class T, class F>
  void ForEachLive(F&& step);
  template <class T>
  std::vector<T*> Live();
  // Every live object in creation order, active or not.
  std::vector<SceneObject*> AllObjects() const;
  std::vector<SceneObject*> Roots() const;

  // --- the frame ---
  void AddSystem(EngineSystem* system) { _systems.push_back(system); }
  void RemoveSystem(EngineSystem* system);
  // Runs one whole frame of `frameSeconds` real seconds.
  void Frame(double frameSeconds);

  // Counts changes to the transforms of this world: a reader that saw the same count
  // knows that nothing has moved since.
  std::uint64_t TransformChanges() const { return _transformChanges; }
  std::uint64_t NoteTransformChange() { return ++_transformChanges; }

  TimeState& GetTime() { return _time; }
  const TimeState& GetTime() const { return _time; }
  SceneManager& Scenes() { return _scenes; }
  TemplateLibrary& Templates() { return _templates; }
  MainThreadQueue& Dispatch() { return _dispatch; }

  // --- routines (normally through Component::StartRoutine) ---
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines(const Component& owner);
  std::size_t RoutineCount() const;

  // --- used by content loading ---
  // While a batch is open, new components wait; closing it runs every creation
  // step (then enable step) of the batch before any start step.
  void BeginCreationBatch();
  void EndCreationBatch();
  // Removes objects that never ran a step, without callbacks (a refused file).
  void DiscardUnborn(SceneObject* root);
  // Removes every object that does not survive scene loads, now.
  void UnloadScene();
  int CurrentSceneIndex() const { return _sceneIndex; }
  void SetCurrentSceneIndex(int index) { _sceneIndex = index; }

  // --- internal steps, public for the component and object classes ---
  void Refresh(Component& component);
  void RefreshTree(SceneObject& object);
  void RunPendingStarts();
  void ProcessDestroyed();
  void SetWait(RoutineState& state, RoutineWait wait);  // a routine begins to wait

 private:
  friend class SceneObject;
  struct TypedList {
    const std::type_info* type;
    bool (*matches)(const Component&);
    ComponentList list;
  };
  ComponentList& ListOf(const std::type_info& type, bool (*matches)(const Component&));
  const std::vector<TypedList*>& ListsFor(const Component& component);
  void Register(Component& component);
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);
  void RetireComponent(Component& component);
  void ResumeRoutines(int phase);
  void CompactRoutines();
  bool IsRoutineReady(const RoutineState& state, int phase) const;
  void ResumeRoutine(RoutineState& state);

  World* _previous = nullptr;
  SceneManager _scenes;
  TimeState _time;
  TemplateLibrary _templates;
  MainThreadQueue _dispatch;
  std::vector<EngineSystem*> _systems;

  std::vector<std::unique_ptr<SceneObject>> _objects;
  std::vector<Ref<SceneObject>> _destroyQueue;
  std::vector<Ref<Component>> _destroyComponentQueue;
  std::vector<Ref<Component>> _startQueue;
  std::vector<Ref<Component>> _batch;
  int _batchDepth = 0;
  std::uint64_t _nextSequence = 0;
  int _sceneIndex = 0;
  bool _objectsRemoved = false;
  std::uint64_t _transformChanges = 0;

  ComponentList _updates;
  ComponentList _fixedUpdates;
  ComponentList _lateUpdates;
  std::vector<std::unique_ptr<TypedList>> _typedLists;
  std::unordered_map<const std::type_info*, std::vector<TypedList*>> _listsOfClass;  // by dynamic type

  std::vector<std::unique_ptr<RoutineState>> _routines;
  RoutineId _nextRoutineId = 0;
  int _resumeDepth = 0;
};

template <class T, class F>
void World::ForEachLive(F&& step) {
  auto matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  ListOf(typeid(T), matches).ForEach([&](Component& c) {
    // A destruction asked for this frame hides it at once, as the searches do.
    if (!c._destroying && !c._object->_destroying) step(static_cast<T&>(c));
  });
}

template <class T>
std::vector<T*> World::Live() {
  std::vector<T*> found;
  ForEachLive<T>([&](T& component) { found.push_back(&component); });
  return found;
}

template <class T>
T* World::FindFirst() const {
  for (const auto& object : _objects) {
    if (object->_destroying || !object->ActiveInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAll() const {
  std::vector<T*> found;
  for (const auto& object : _objects) {
    if (object->_destroying || !object->ActiveInHierarchy()) continue;
    for (T* component : object->GetComponents<T>()) found.push_back(component);
  }
  return found;
}

}  // namespace engine
