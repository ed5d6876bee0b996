/*
 * Ties a world's 2-D bodies to its components. Each fixed step yields contact events, which are
 * delivered to the listeners on both objects; a collider that leaves has its exits delivered at
 * once. Listeners may disable or destroy things while events are still going out, so delivery
 * holds references and checks them again before each call. Systems enter a shared list on
 * construction and leave it on destruction, which is how components find the one for their world.
 */
#include "engine/physics2d/Physics2DSystem.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace engine {
namespace {

std::vector<Physics2DSystem*>& Systems() {
  static std::vector<Physics2DSystem*> systems;
  return systems;
}

// Every listener of kind L not yet destroyed; none on an object that is going, whose
// handlers may already have let go of what they use. Disabled ones hear too, as
// handlers that test their own enabled flag expect.
template <class L>
std::vector<Ref<Component>> ListenersOn(const SceneObject& object) {
  std::vector<Ref<Component>> listeners;
  if (object.IsDestroying()) return listeners;
  // A listener interface is not itself a Component, so the cast crosses over to the component side
  // of the same object, which a Ref can follow.
  for (L* listener : object.GetComponents<L>()) listeners.emplace_back(dynamic_cast<Component*>(listener));
  return listeners;
}

// The list must come from ListenersOn<TriggerListener2D>, since the cast back is used without a
// null check. Both references are resolved again for each listener, because the one before may
// have destroyed either component.
void TellTrigger(const std::vector<Ref<Component>>& listeners, Contact2DEvent::Kind kind,
                 const Ref<Collider2D>& other) {
  for (const Ref<Component>& ref : listeners) {
    Component* component = ref.Get();
    Collider2D* otherCollider = other.Get();
    if (!component || !otherCollider || component->Object().IsDestroying()) continue;
    auto* listener = dynamic_cast<TriggerListener2D*>(component);
    switch (kind) {
      case Contact2DEvent::Kind::Enter:
        listener->OnTriggerEnter2D(*otherCollider);
        break;
      case Contact2DEvent::Kind::Stay:
        listener->OnTriggerStay2D(*otherCollider);
        break;
      case Contact2DEvent::Kind::Exit:
        listener->OnTriggerExit2D(*otherCollider);
        break;
    }
  }
}

void TellCollision(const std::vector<Ref<Component>>& listeners, Contact2DEvent::Kind kind,
                   const Ref<Collider2D>& other, Vector2 point, Vector2 normal) {
  for (const Ref<Component>& ref : listeners) {
    Component* component = ref.Get();
    Collider2D* otherCollider = other.Get();
    if (!component || !otherCollider || component->Object().IsDestroying()) continue;
    auto* listener = dynamic_cast<CollisionListener2D*>(component);
    // Holds a reference to the other collider, so it is meant for the length of the call and not
    // for keeping.
    const Collision2D collision{*otherCollider, point, normal};
    switch (kind) {
      case Contact2DEvent::Kind::Enter:
        listener->OnCollisionEnter2D(collision);
        break;
      case Contact2DEvent::Kind::Stay:
        listener->OnCollisionStay2D(collision);
        break;
      case Contact2DEvent::Kind::Exit:
        listener->OnCollisionExit2D(collision);
        break;
    }
  }
}

}  // namespace

Physics2DSystem::Physics2DSystem(World& world) : _world(&world), _bodies(world) {
  Systems().push_back(this);
  std::vector<SceneObject*> physical;
  world.ForEachLive<Collider2D>([&](Collider2D& collider) { physical.push_back(&collider.Object()); });
  world.ForEachLive<Rigidbody2D>([&](Rigidbody2D& body) { physical.push_back(&body.Object()); });
  std::vector<SceneObject*> seen;
  // An object with two colliders and a body is listed three times but refreshed once.
  for (SceneObject* object : physical) {
    if (std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
    seen.push_back(object);
    _bodies.RefreshObject(*object);
  }
}

Physics2DSystem::~Physics2DSystem() { std::erase(Systems(), this); }

Physics2DSystem* Physics2DSystem::Of(const World& world) {
  auto& systems = Systems();
  // Searched from the newest, so if two systems serve one world the later one answers.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if ((*it)->_world == &world) return *it;
  return nullptr;
}

Physics2DSystem* Physics2DSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? Of(*world) : nullptr;
}

void Physics2DSystem::FixedStep(float seconds) { Deliver(_bodies.Step(seconds), true); }

void Physics2DSystem::ObjectChanged(SceneObject& object) { _bodies.RefreshObject(object); }

// Runs inside the collider's OnDisable, so exit handlers are called before that returns. The
// bodies are refreshed before any handler runs.
void Physics2DSystem::ColliderLeft(Collider2D& collider) {
  _bodies.RefreshObject(collider.Object());
  Deliver(_bodies.ReleasePairs(collider), false);
}

void Physics2DSystem::Deliver(const std::vector<Contact2DEvent>& events, bool checkPairs) {
  // Taken before any listener runs. While the count stays the same no pair has ended, and the
  // HasPair lookup below can be skipped.
  const std::uint64_t pairsEnded = _bodies.PairsEnded();
  for (const Contact2DEvent& event : events) {
    Collider2D* a = event.a.Get();
    Collider2D* b = event.b.Get();
    if (!a || !b) continue;
    // Exits skip these checks: if one object is being destroyed, the listeners on the other still
    // hear that the pair ended.
    if (event.kind != Contact2DEvent::Kind::Exit) {
      // An earlier listener may have ended the pair (disabling one side already sent its exit).
      if (checkPairs && _bodies.PairsEnded() != pairsEnded && !_bodies.HasPair(*a, *b, event.trigger)) continue;
      // Or asked for one side's destruction: the pair is over before it was told.
      if (a->Object().IsDestroying() || b->Object().IsDestroying()) {
        // Nobody heard this Enter, so no Exit should follow. At a Stay the Enter has already gone
        // out, so the pair is kept.
        if (event.kind == Contact2DEvent::Kind::Enter) _bodies.ForgetPair(*a, *b, event.trigger);
        continue;
      }
    }
    if (event.trigger) {
      // Both lists are made before either side is told, so a listener that a handler on the first
      // object adds to the second does not hear this event.
      const std::vector<Ref<Component>> onA = ListenersOn<TriggerListener2D>(a->Object());
      const std::vector<Ref<Component>> onB = ListenersOn<TriggerListener2D>(b->Object());
      TellTrigger(onA, event.kind, event.b);
      TellTrigger(onB, event.kind, event.a);
    } else {
      const std::vector<Ref<Component>> onA = ListenersOn<CollisionListener2D>(a->Object());
      const std::vector<Ref<Component>> onB = ListenersOn<CollisionListener2D>(b->Object());
      // The event's normal points from a to b, which is already b's view, and is flipped for a.
      // With a as the ground under b, b gets (0, 1) and a gets (0, -1).
      TellCollision(onA, event.kind, event.b, event.point, event.normal * -1.0f);
      TellCollision(onB, event.kind, event.a, event.point, event.normal);
    }
  }
}

}  // namespace engine
