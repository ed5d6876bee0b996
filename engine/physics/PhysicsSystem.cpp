/*
 * Ties one PhysicsWorld to its World and passes trigger events on to listeners. Systems register
 * themselves in a shared list, which Of and Current search. Each fixed step runs the simulation
 * and delivers the events it returns; a collider that leaves has its exits delivered at once.
 * Handlers may disable or destroy things, so events and listeners are held through Refs and
 * checked again before each call.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace {

// A function-local static, so the list exists by the time the first system registers.
std::vector<PhysicsSystem*>& Systems() {
  static std::vector<PhysicsSystem*> systems;
  return systems;
}

// Every listener not yet destroyed, on an object that may itself be going: disabled
// ones hear too, as handlers that test their own enabled flag expect.
std::vector<Ref<Component>> ListenersOn(const SceneObject& object) {
  std::vector<Ref<Component>> listeners;
  for (TriggerListener* listener : object.GetComponents<TriggerListener>())
    listeners.emplace_back(dynamic_cast<Component*>(listener));
  return listeners;
}

void Tell(const std::vector<Ref<Component>>& listeners, TriggerEvent::Kind kind, const Ref<Collider>& otherRef) {
  for (const Ref<Component>& ref : listeners) {
    // Looked up for every listener, because the handler called before may have destroyed this one
    // or the other collider.
    Component* component = ref.Get();
    Collider* otherPtr = otherRef.Get();
    if (!component || !otherPtr) continue;
    Collider& other = *otherPtr;
    auto* listener = dynamic_cast<TriggerListener*>(component);
    switch (kind) {
      case TriggerEvent::Kind::Enter:
        listener->OnTriggerEnter(other);
        break;
      case TriggerEvent::Kind::Stay:
        listener->OnTriggerStay(other);
        break;
      case TriggerEvent::Kind::Exit:
        listener->OnTriggerExit(other);
        break;
    }
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : _world(&world), _bodies(world) {
  Systems().push_back(this);
  // Colliders enabled before this system existed found none to report to, so they are taken in
  // here.
  for (SceneObject* object : world.AllObjects()) {
    const bool physical = std::any_of(object->Components().begin(), object->Components().end(), [](const auto& c) {
      return c->IsActiveAndEnabled() && (dynamic_cast<Collider*>(c.get()) || dynamic_cast<Rigidbody*>(c.get()));
    });
    if (physical) _bodies.RefreshObject(*object);
  }
}

PhysicsSystem::~PhysicsSystem() { std::erase(Systems(), this); }

PhysicsSystem* PhysicsSystem::Of(const World& world) {
  auto& systems = Systems();
  // Searched from the back, so the newest of several systems for one world wins.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if ((*it)->_world == &world) return *it;
  return nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? Of(*world) : nullptr;
}

void PhysicsSystem::FixedStep(float seconds) { Deliver(_bodies.Step(seconds), true); }

void PhysicsSystem::ObjectChanged(SceneObject& object) { _bodies.RefreshObject(object); }

void PhysicsSystem::ColliderLeft(Collider& collider) {
  // The bodies are rebuilt first, so exit handlers that run a query no longer meet this collider.
  _bodies.RefreshObject(collider.Object());
  Deliver(_bodies.ReleasePairs(collider), false);
}

void PhysicsSystem::Deliver(const std::vector<TriggerEvent>& events, bool checkPairs) {
  for (const TriggerEvent& event : events) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b) continue;
    // An earlier listener may have ended the pair (disabling one side already sent its exit).
    if (checkPairs && event.kind != TriggerEvent::Kind::Exit && !_bodies.HasPair(*a, *b)) continue;
    // Both lists are made before anyone is told, since a handler on one side may destroy the other
    // side's object.
    const std::vector<Ref<Component>> onA = ListenersOn(a->Object());
    const std::vector<Ref<Component>> onB = ListenersOn(b->Object());
    Tell(onA, event.kind, event.b);
    Tell(onB, event.kind, event.a);
  }
}

}  // namespace engine
