#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"

namespace engine {
namespace {
// Worlds nest like a stack through _previous, so they have to be destroyed in the reverse order of
// their creation for this pointer to stay valid.
World* g_current = nullptr;

enum RoutinePhase { PHASE_FIXED, PHASE_FRAME, PHASE_END_OF_FRAME };

// Lists the object before its descendants. The pointers are raw, so callers that run callbacks
// while walking the result convert them to Ref first.
void CollectTree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.GetTransform().Children()) CollectTree(child->Object(), out);
}
}  // namespace

// ---------------------------------------------------------------- World

World::World() : _previous(g_current), _scenes(*this) { g_current = this; }

World::~World() {
  // Tear down without callbacks into game code that may already be half gone.
  for (auto& state : _routines)
    if (state->root) state->root.destroy();
  // Routine frames are destroyed before the objects, so the destructors of their locals can still
  // reach components.
  _routines.clear();
  _objects.clear();
  g_current = _previous;
}

World& World::Current() {
  if (!g_current) {
    // Game code ran with no world; a process-wide one keeps it from crashing. It only
    // stands in: it never becomes current, so CurrentOrNull() still says no world runs.
    static World& fallback = []() -> World& {
      static World standIn;
      g_current = standIn._previous;
      return standIn;
    }();
    Log::Error("No world is running; using an empty one");
    return fallback;
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

// The object is held by pointer, so the returned reference stays valid when _objects grows.
// Appending also keeps _objects in creation order, which the searches rely on for their "first
// match".
SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  created._sceneIndex = _sceneIndex;
  _objects.push_back(std::move(object));
  if (parent) created.GetTransform().SetParent(&parent->GetTransform(), false);
  return created;
}

// Sequence numbers start at 1 and rise with registration. Outside a batch, Awake and OnEnable can
// run before this returns.
void World::Register(Component& component) {
  component._sequence = ++_nextSequence;
  if (_batchDepth > 0) {
    _batch.emplace_back(&component);
    return;
  }
  Refresh(component);
}

void World::BeginCreationBatch() { ++_batchDepth; }

// Batches nest: with two open, the first close lowers the depth from 2 to 1 and does nothing more.
// At zero the list is swapped out, because an Awake may register further components, which are
// then refreshed directly.
void World::EndCreationBatch() {
  if (--_batchDepth > 0) return;
  std::vector<Ref<Component>> batch;
  batch.swap(_batch);
  // Every creation step of the batch first, then every enable step.
  for (Ref<Component>& ref : batch) {
    Component* component = ref.Get();
    if (!component || component->_awoken || component->_destroying) continue;
    // Components on inactive objects are passed over without being marked; Refresh wakes them when
    // their object becomes active.
    if (!component->Object().ActiveInHierarchy()) continue;
    component->_awoken = true;
    component->Awake();
  }
  for (Ref<Component>& ref : batch)
    if (Component* component = ref.Get()) Refresh(*component);
}

// Compares what the component should be with _live, which records what it was last told, so
// repeated calls without a change deliver nothing. Awake needs just an active object, while
// OnEnable also needs the component itself enabled.
void World::Refresh(Component& component) {
  if (_batchDepth > 0 && !component._awoken) return;  // the batch will do it
  SceneObject& object = component.Object();
  bool active = object.ActiveInHierarchy() && !component._destroying && !object._destroying;
  if (active && !component._awoken) {
    component._awoken = true;
    component.Awake();
    active = object.ActiveInHierarchy() && !component._destroying;  // the creation step may have changed that
  }
  const bool live = active && component._enabled;
  if (live && !component._live) {
    // Set before the lists and OnEnable, so a nested Refresh from that callback sees the component
    // as live already and does not add it twice.
    component._live = true;
    if (component._hooks & HOOK_UPDATE) _updates.Add(&component);
    if (component._hooks & HOOK_FIXED_UPDATE) _fixedUpdates.Add(&component);
    if (component._hooks & HOOK_LATE_UPDATE) _lateUpdates.Add(&component);
    if (!_typedLists.empty())
      for (TypedList* typed : ListsFor(component)) typed->list.Add(&component);
    // Enabling, disabling and enabling again before the queue runs leaves one entry, so Start runs
    // once.
    if (!component._started && !component._startQueued) {
      component._startQueued = true;
      _startQueue.emplace_back(&component);
    }
    component.OnEnable();
  } else if (!live && component._live) {
    component._live = false;
    if (component._hooks & HOOK_UPDATE) _updates.Remove(&component);
    if (component._hooks & HOOK_FIXED_UPDATE) _fixedUpdates.Remove(&component);
    if (component._hooks & HOOK_LATE_UPDATE) _lateUpdates.Remove(&component);
    if (!_typedLists.empty())
      for (TypedList* typed : ListsFor(component)) typed->list.Remove(&component);
    component.OnDisable();
  }
}

// The list for a type is built on first request from the components already live; from then on
// Refresh maintains it. TypedList sits behind a pointer so that returned references survive growth
// of _typedLists.
ComponentList& World::ListOf(const std::type_info& type, bool (*matches)(const Component&)) {
  for (const auto& typed : _typedLists)
    if (*typed->type == type) return typed->list;
  TypedList& typed = *_typedLists.emplace_back(std::make_unique<TypedList>(TypedList{&type, matches, {}}));
  // Cached answers were worked out without the new list, and would keep components of known
  // classes from joining it.
  _listsOfClass.clear();
  for (const auto& object : _objects)
    if (object)
      for (const auto& component : object->_components)
        if (component->_live && matches(*component)) typed.list.Add(component.get());
  return typed.list;
}

// Keyed by the dynamic type, so the matching casts run once per class and not at each enable or
// disable. An empty entry is a valid answer: no list wants that class.
const std::vector<World::TypedList*>& World::ListsFor(const Component& component) {
  auto [entry, added] = _listsOfClass.try_emplace(&typeid(component));
  if (added)
    for (const auto& typed : _typedLists)
      if (typed->matches(component)) entry->second.push_back(typed.get());
  return entry->second;
}

// Components are gathered before any callback, since a callback may alter the tree. Disabling a
// component alone does not stop its routines; deactivating its object does.
void World::RefreshTree(SceneObject& object) {
  std::vector<SceneObject*> tree;
  CollectTree(object, tree);
  std::vector<Ref<Component>> components;
  for (SceneObject* node : tree)
    for (auto& component : node->_components) components.emplace_back(component.get());
  for (Ref<Component>& ref : components) {
    Component* component = ref.Get();
    if (!component) continue;
    Refresh(*component);
    // A deactivated object's routines end with it.
    if (!component->Object().ActiveInHierarchy()) StopAllRoutines(*component);
  }
}

// Repeats until the queue stays empty, so components enabled by a Start get their own Start in the
// same call.
void World::RunPendingStarts() {
  while (!_startQueue.empty()) {
    std::vector<Ref<Component>> queue;
    queue.swap(_startQueue);
    for (Ref<Component>& ref : queue) {
      Component* component = ref.Get();
      if (!component) continue;
      component->_startQueued = false;
      if (component->_started || !component->_live) continue;  // queued again when enabled
      component->_started = true;
      component->Start();
    }
  }
}

// The whole tree is marked at once, which hides it from searches, but just its top is queued. A
// second request for any marked object does nothing.
void World::Destroy(SceneObject* object) {
  if (!object || object->_destroying) return;
  std::vector<SceneObject*> tree;
  CollectTree(*object, tree);
  for (SceneObject* node : tree) node->_destroying = true;
  _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  // The mark does not take the component off the per-frame lists, so its Update may still run
  // until the queue is processed.
  component->_destroying = true;
  _destroyComponentQueue.emplace_back(component);
}

// Order matters: OnDisable, then OnDestroy, and OnDestroy goes only to components that had their
// Awake. The memory is freed by the caller.
void World::RetireComponent(Component& component) {
  component._destroying = true;
  Refresh(component);  // delivers OnDisable and leaves the per-frame lists
  StopAllRoutines(component);
  if (component._awoken) component.OnDestroy();
  StopAllRoutines(component);  // in case OnDestroy started one
}

void World::DestroyNow(Component& component) {
  RetireComponent(component);
  auto& owned = component.Object()._components;
  std::erase_if(owned, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> tree;
  CollectTree(object, tree);
  std::vector<Ref<SceneObject>> refs(tree.begin(), tree.end());
  for (SceneObject* node : tree) node->_destroying = true;
  for (Ref<SceneObject>& ref : refs) {
    SceneObject* node = ref.Get();
    if (!node) continue;
    std::vector<Ref<Component>> components;
    for (auto& component : node->_components) components.emplace_back(component.get());
    for (Ref<Component>& component : components)
      if (Component* c = component.Get()) RetireComponent(*c);
  }
  object.GetTransform().SetParent(nullptr, false);
  for (Ref<SceneObject>& ref : refs) {
    SceneObject* node = ref.Get();
    if (!node) continue;
    node->GetTransform()._parent = nullptr;
    node->GetTransform()._children.clear();
    node->GetTransform()._worldStale = true;
    for (auto& owned : _objects)
      if (owned.get() == node) owned.reset();
  }
  _objectsRemoved = true;
}

void World::ProcessDestroyed() {
  // OnDestroy may request more destruction, so both queues are drained until neither refills.
  while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(_destroyComponentQueue);
    for (Ref<Component>& ref : components)
      if (Component* component = ref.Get()) DestroyNow(*component);
    std::vector<Ref<SceneObject>> objects;
    objects.swap(_destroyQueue);
    for (Ref<SceneObject>& ref : objects)
      if (SceneObject* object = ref.Get()) DestroyNow(*object);
  }
  if (_objectsRemoved) {
    std::erase(_objects, nullptr);
    _objectsRemoved = false;
  }
}

// Suited to objects whose components are still waiting in an open batch: their Refs there turn
// empty and EndCreationBatch skips them.
void World::DiscardUnborn(SceneObject* root) {
  if (!root) return;
  std::vector<SceneObject*> tree;
  CollectTree(*root, tree);
  root->GetTransform().SetParent(nullptr, false);
  for (SceneObject* node : tree)
    for (auto& owned : _objects)
      if (owned.get() == node) owned.reset();
  std::erase(_objects, nullptr);
}

void World::UnloadScene() {
  std::vector<Ref<SceneObject>> roots;
  for (SceneObject* root : Roots())
    if (!root->_keptAcrossLoads) roots.emplace_back(root);
  for (Ref<SceneObject>& ref : roots)
    if (SceneObject* root = ref.Get()) DestroyNow(*root);
  std::erase(_objects, nullptr);
  _objectsRemoved = false;
}

// UnloadScene tests the flag on roots alone, so keeping a child keeps its whole tree, siblings
// included.
void World::KeepAcrossLoads(SceneObject& object) {
  SceneObject& root = object.GetTransform().Root().Object();
  root._keptAcrossLoads = true;
}

SceneObject* World::Instantiate(const TemplateRef& ref, SceneObject* parent) {
  auto source = _templates.Find(ref.path);
  if (!source) return nullptr;
  return source->Instantiate(*this, parent);
}

SceneObject* World::Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
  auto source = _templates.Find(templatePath);
  if (!source) return nullptr;
  return Instantiate(*source, position, rotation, parent);
}

// If an outer batch is open, creation steps wait for that one to close. The batch is closed even
// when nothing was created, to keep the depth balanced.
SceneObject* World::Instantiate(const ObjectTemplate& source, Vector3 position, Quaternion rotation,
                                SceneObject* parent) {
  // The pose is set before the creation steps run, so they see where they are.
  BeginCreationBatch();
  SceneObject* created = source.Instantiate(*this, parent);
  if (created) created->GetTransform().SetPositionAndRotation(position, rotation);
  EndCreationBatch();
  return created;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& object : _objects)
      if (!object->_destroying && object->Name() == nameOrPath && object->ActiveInHierarchy()) return object.get();
    return nullptr;
  }
  // "Canvas/MenuPanel" splits into root "Canvas" and remainder "MenuPanel". If one root of that
  // name lacks a usable match, the next root with the same name is tried.
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (const auto& object : _objects) {
    if (object->_destroying || object->GetTransform().Parent() || object->Name() != rootName) continue;
    Transform* found = object->GetTransform().Find(nameOrPath.substr(slash + 1));
    if (found && found->Object().ActiveInHierarchy() && !found->Object()._destroying) return &found->Object();
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& object : _objects)
    if (!object->_destroying && object->Tag() == tag && object->ActiveInHierarchy()) return object.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& object : _objects)
    if (!object->_destroying && object->Tag() == tag && object->ActiveInHierarchy()) found.push_back(object.get());
  return found;
}

// Unlike the searches, this includes objects already marked for destruction.
std::vector<SceneObject*> World::AllObjects() const {
  std::vector<SceneObject*> all;
  for (const auto& object : _objects)
    if (object) all.push_back(object.get());
  return all;
}

std::vector<SceneObject*> World::Roots() const {
  std::vector<SceneObject*> roots;
  for (const auto& object : _objects)
    if (object && !object->GetTransform().Parent()) roots.push_back(object.get());
  return roots;
}

void World::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

void World::Frame(double frameSeconds) {
  World* outer = g_current;
  g_current = this;

  // 1. Input, and results that background work handed back.
  ++_time.frameCount;
  // Negative times become 0 and long stalls are cut to the maximum. realTime adds this limited
  // value, so it ignores timeScale but falls behind the wall clock after a stall.
  _time.unscaledDeltaTime = std::min(std::max(frameSeconds, 0.0), _time.maximumDeltaTime);
  _time.realTime += _time.unscaledDeltaTime;
  _time.deltaTime = _time.unscaledDeltaTime * _time.timeScale;
  for (EngineSystem* system : _systems) system->BeginFrame();
  _dispatch.RunPending();
  RunPendingStarts();

  // 2. Fixed steps.
  _time.gameTime += _time.deltaTime;
  _time.accumulator += _time.deltaTime;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; the next such frame
  // has 0.06 and runs three. The small tolerance keeps rounding from delaying that third step.
  // fixedDeltaTime must be above zero for the loop to end.
  while (_time.accumulator >= _time.fixedDeltaTime - 1e-9) {
    _time.accumulator -= _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    ++_time.fixedStepCount;
    _time.inFixedStep = true;
    _fixedUpdates.ForEach([](Component& c) {
      // Components join the lists before their Start has run, and a step may disable others during
      // the walk, so both flags are checked at the call.
      if (c._started && c._live) c.FixedUpdate();
    });
    ResumeRoutines(PHASE_FIXED);
    for (EngineSystem* system : _systems) system->FixedStep(static_cast<float>(_time.fixedDeltaTime));
    _time.inFixedStep = false;
  }
  // Lets components enabled during the fixed steps start in time for this frame's Update. Those
  // enabled later wait for the next frame.
  RunPendingStarts();

  // 3. Per-frame steps, then routines waiting for a frame or for seconds.
  _updates.ForEach([](Component& c) {
    if (c._started && c._live) c.Update();
  });
  ResumeRoutines(PHASE_FRAME);

  // 4.-6. Engine systems, late steps, drawing.
  for (EngineSystem* system : _systems) system->FrameStep(static_cast<float>(_time.deltaTime));
  _lateUpdates.ForEach([](Component& c) {
    if (c._started && c._live) c.LateUpdate();
  });
  for (EngineSystem* system : _systems) system->Draw();

  // 7. End of frame routines; 8. destruction and scene changes.
  ResumeRoutines(PHASE_END_OF_FRAME);
  // Freed here, after the update lists and routine passes are done. Scene changes follow last.
  ProcessDestroyed();
  _scenes.EndOfFrame();

  g_current = outer;
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!owner.Object().ActiveInHierarchy() || owner._destroying) {
    Log::Error("Cannot start a routine on '", owner.Name(), "': the object is inactive");
    handle.destroy();
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->id = ++_nextRoutineId;
  state->world = this;
  state->owner = &owner;
  state->root = handle;
  state->top = handle;
  handle.promise().state = state.get();
  RoutineState& started = *state;
  _routines.push_back(std::move(state));
  // Copied now because compaction may free the state if the routine finished in its first run.
  const RoutineId id = started.id;
  ResumeRoutine(started);
  // Inside another routine's resume, ResumeRoutines may be walking the list by index, so erasing
  // is left to the outermost call.
  if (_resumeDepth == 0) CompactRoutines();
  return id;
}

namespace {
// A routine cannot be destroyed while it runs; it then ends when it next yields.
void Stop(RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    state.cancelled = true;
    return;
  }
  state.root.destroy();
  state.root = {};
  state.finished = true;
}
}  // namespace

void World::StopRoutine(RoutineId id) {
  for (auto& state : _routines)
    if (state->id == id) Stop(*state);
  if (_resumeDepth == 0) CompactRoutines();
}

void World::StopAllRoutines(const Component& owner) {
  for (auto& state : _routines)
    if (state->owner.Get() == &owner) Stop(*state);
  if (_resumeDepth == 0) CompactRoutines();
}

std::size_t World::RoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const auto& state) { return !state->finished; }));
}

// Turns a relative wait into an absolute one: 2 seconds asked at game time 10 become 12. Counted
// waits store the current count, and readiness needs a greater one.
void World::SetWait(RoutineState& state, RoutineWait wait) {
  switch (wait.kind) {
    case WaitKind::GameTime:
      wait.until += _time.gameTime;
      break;
    case WaitKind::RealTime:
      wait.until += _time.realTime;
      break;
    case WaitKind::FixedStep:
      wait.fromCount = _time.fixedStepCount;
      break;
    default:
      wait.fromCount = _time.frameCount;
      break;
  }
  state.wait = std::move(wait);
}

// A Frame wait begun during Update is not resumed until the next frame, but time and condition
// waits can be met in the same frame. An Until wait without a condition is ready at the next frame
// phase.
bool World::IsRoutineReady(const RoutineState& state, int phase) const {
  const RoutineWait& wait = state.wait;
  switch (wait.kind) {
    case WaitKind::FixedStep:
      return phase == PHASE_FIXED && _time.fixedStepCount > wait.fromCount;
    case WaitKind::EndOfFrame:
      return phase == PHASE_END_OF_FRAME;
    case WaitKind::Frame:
      return phase == PHASE_FRAME && _time.frameCount > wait.fromCount;
    case WaitKind::GameTime:
      return phase == PHASE_FRAME && _time.gameTime >= wait.until - 1e-9;
    case WaitKind::RealTime:
      return phase == PHASE_FRAME && _time.realTime >= wait.until - 1e-9;
    case WaitKind::Until:
      return phase == PHASE_FRAME && (!wait.condition || wait.condition());
    case WaitKind::None:
      return false;
  }
  return false;
}

void World::ResumeRoutine(RoutineState& state) {
  if (!state.owner) {
    state.cancelled = true;
  } else {
    state.running = true;
    // Cleared before resuming, because the routine sets its next wait while it runs.
    state.wait = RoutineWait{};
    ++_resumeDepth;
    state.top.resume();
    --_resumeDepth;
    state.running = false;
  }
  // Covers a missing owner, a stop requested while running, and normal completion. finished is
  // tested before done(), which must not be called on an empty handle.
  if (state.cancelled || state.finished || state.root.done()) {
    if (state.root) state.root.destroy();
    state.root = {};
    state.finished = true;
  }
}

void World::ResumeRoutines(int phase) {
  // Routines started during this pass have already had their first run, so the count is fixed
  // beforehand. Indexing stays valid when a start makes the vector reallocate.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& state = *_routines[i];
    if (state.finished || state.running) continue;
    if (!state.owner) {
      ResumeRoutine(state);  // its owner is gone: ends it
      continue;
    }
    if (IsRoutineReady(state, phase)) ResumeRoutine(state);
  }
  if (_resumeDepth == 0) CompactRoutines();
}

void World::CompactRoutines() {
  // A running state is kept even if finished, since ResumeRoutine still uses it after the
  // coroutine returns.
  std::erase_if(_routines, [](const auto& state) { return state->finished && !state->running; });
}

}  // namespace engine
