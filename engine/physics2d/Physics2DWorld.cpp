#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr Vector3 Z_AXIS{0, 0, 1};

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(float value) { return std::isfinite(value); }
bool Finite(Vector2 v) { return Finite(v.x) && Finite(v.y); }

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

// The plane's angle of a rotation: where it turns the x axis, seen along z.
float PlaneAngle(Quaternion rotation) {
  const Vector3 right = rotation * Vector3::Right();
  return std::atan2(right.y, right.x);
}

// Angles Box2D keeps unwrapped; a turn to a target takes the short way.
float ShortestTurn(float radians) { return std::remainder(radians, 2 * PI); }

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  float angle = 0;  // radians about z, as Box2D last had it
  bool SamePlace(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};

// Roots are most bodies; their pose needs no walk up the tree.
Pose ReadPose(const Transform& t) {
  Pose pose = t.Parent() ? Pose{t.Position(), t.Rotation(), t.LossyScale()}
                         : Pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  pose.angle = PlaneAngle(pose.rotation);
  return pose;
}

struct Settings {
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;
  float angularDrag = 0;
  bool freezeRotation = false;
  bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const Rigidbody2D& rb) {
  return {rb.bodyType, rb.mass, rb.gravityScale, rb.drag, rb.angularDrag, rb.freezeRotation};
}

// A field that must be finite and at least `low`; otherwise `fallback`, with an error.
float Checked(const Component& owner, const char* field, float value, float low, float fallback) {
  if (Finite(value) && value >= low) return value;
  Log::Error("Object '", owner.Name(), "': ", owner.ClassName(), " field '", field, "' must be a number of at least ",
             low, ", not ", value, "; using ", fallback);
  return fallback;
}

struct Body {
  Ref<SceneObject> owner;
  const SceneObject* key = nullptr;  // the owner's entry in bodyOf, even once the owner is gone
  b2Body* body = nullptr;
  std::vector<Ref<Collider2D>> colliders;  // a fixture's user data is its index here
  std::vector<ColliderShape2D> applied;    // each collider's shape as built
  Ref<Rigidbody2D> rigidbody;
  Settings settings;
  Vector2 velocity;           // last exchanged with Box2D
  float angularVelocity = 0;  // degrees per second
  Pose pose;                  // the transform as last read or written
  bool awake = true;          // awake at the last write-back: the step that puts it to sleep still moves it
  bool sweeping = false;      // a kinematic body travelling to its MovePosition target this step
  bool writeBack = false;     // placed at a target: the transform follows after the step
  bool badPose = false;       // a transform Box2D cannot take was reported

  bool Moves() const { return body->GetType() != b2_staticBody; }
};

struct PairKey {
  std::uint32_t a = 0, b = 0;  // a < b
  Ref<Collider2D> first, second;
  Vector2 point, normal;  // solids: normal from first to second
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct Gather : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

}  // namespace

struct Physics2DWorld::Impl {
  const World* scene;
  Vector2 gravity{0, -9.81f};
  b2World world{ToB2(gravity)};
  // Triggers never push, and their overlaps are found by the world itself (Box2D
  // would only report those with a dynamic body, and only their start and end). An
  // object and its children never push each other: a body would push itself away.
  struct SolidsOnly : b2ContactFilter {
    const Impl* impl = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
      return !a->IsSensor() && !b->IsSensor() && b2ContactFilter::ShouldCollide(a, b) &&
             !impl->Related(a->GetBody(), b->GetBody());
    }
  } filter;
  std::vector<std::unique_ptr<Body>> bodies;  // slot = the Box2D body's user data
  std::vector<int> freeSlots;
  std::unordered_map<const SceneObject*, int> bodyOf;
  std::vector<PairKey> triggerPairs, solidPairs;  // touching after the last step, sorted
  std::vector<Contact2DEvent> leaving;            // exits of objects that went before a step
  std::uint32_t nextColliderId = 0;
  std::uint64_t pairsEnded = 0;
  float step = 0.02f;
  // The scene's transform count when every body last matched its transform.
  std::uint64_t syncedChanges = 0;

  explicit Impl(const World& owner) : scene(&owner) {
    filter.impl = this;
    world.SetContactFilter(&filter);
  }

  bool Related(b2Body* a, b2Body* b) const {
    const Body* first = BodyAt(a);
    const Body* second = BodyAt(b);
    const SceneObject* one = first ? first->owner.Get() : nullptr;
    const SceneObject* other = second ? second->owner.Get() : nullptr;
    if (!one || !other) return false;
    return one->GetTransform().IsChildOf(other->GetTransform()) || other->GetTransform().IsChildOf(one->GetTransform());
  }

  Body* BodyAt(b2Body* body) const {
    const std::uintptr_t slot = body->GetUserData().pointer;
    if (slot >= bodies.size()) return nullptr;
    Body* found = bodies[slot].get();
    return found && found->body == body ? found : nullptr;
  }

  Collider2D* ColliderOf(b2Fixture* fixture) const {
    const Body* body = BodyAt(fixture->GetBody());
    const std::uintptr_t index = fixture->GetUserData().pointer;
    return body && index < body->colliders.size() ? body->colliders[index].Get() : nullptr;
  }

  Body* BodyOf(const SceneObject& object) const {
    auto found = bodyOf.find(&object);
    return found == bodyOf.end() ? nullptr : bodies[static_cast<std::size_t>(found->second)].get();
  }

  const Body* RigidBodyOf(const Rigidbody2D& rigidbody) const {
    const Body* body = BodyOf(rigidbody.Object());
    return body && body->rigidbody == &rigidbody ? body : nullptr;
  }

  // ---------------------------------------------------------------- building

  int NewSlot() {
    if (!freeSlots.empty()) {
      const int slot = freeSlots.back();
      freeSlots.pop_back();
      return slot;
    }
    bodies.emplace_back();
    return static_cast<int>(bodies.size()) - 1;
  }

  // One fixture per shape, an edge one per segment; a shape Box2D cannot take is left out.
  void AddFixtures(Body& body, std::size_t index, const Collider2D& collider) {
    const ColliderShape2D& shape = body.applied[index];
    const Vector3 scale = body.pose.scale;
    const Vector2 size{std::fabs(scale.x), std::fabs(scale.y)};
    auto scaled = [&](Vector2 local) {
      return b2Vec2((local.x + shape.offset.x) * scale.x, (local.y + shape.offset.y) * scale.y);
    };
    b2FixtureDef def;
    def.friction = Checked(collider, "friction", shape.friction, 0, 0.4f);
    def.restitution = Checked(collider, "bounciness", shape.bounciness, 0, 0);
    def.density = shape.isTrigger ? 0.0f : 1.0f;
    def.isSensor = shape.isTrigger;
    def.userData.pointer = index;
    auto refuse = [&](const char* why) {
      Log::Error("Object '", collider.Name(), "': ", collider.ClassName(), " ", why, "; the collider is left out");
    };
    switch (shape.kind) {
      case ColliderShape2D::Kind::Box: {
        const float halfX = std::fabs(shape.size.x * size.x) * 0.5f;
        const float halfY = std::fabs(shape.size.y * size.y) * 0.5f;
        if (!(halfX >= b2_linearSlop && halfY >= b2_linearSlop) || !Finite(halfX + halfY) || !Finite(shape.offset))
          return refuse("field 'size' (after the object's scale) is too small or not a number");
        b2PolygonShape box;
        box.SetAsBox(halfX, halfY, scaled({0, 0}), 0);
        def.shape = &box;
        body.body->CreateFixture(&def);
        return;
      }
      case ColliderShape2D::Kind::Circle: {
        const float radius = std::fabs(shape.radius) * std::max(size.x, size.y);
        if (!(radius >= b2_linearSlop) || !Finite(radius) || !Finite(shape.offset))
          return refuse("field 'radius' (after the object's scale) is too small or not a number");
        b2CircleShape circle;
        circle.m_radius = radius;
        circle.m_p = scaled({0, 0});
        def.shape = &circle;
        body.body->CreateFixture(&def);
        return;
      }
      case ColliderShape2D::Kind::Edge: {
        int made = 0;
        for (std::size_t i = 1; i < shape.points.size(); ++i) {
          const b2Vec2 from = scaled(shape.points[i - 1]);
          const b2Vec2 to = scaled(shape.points[i]);
          if (!from.IsValid() || !to.IsValid() || (to - from).Length() < b2_linearSlop) continue;
          b2EdgeShape edge;
          edge.SetTwoSided(from, to);
          def.shape = &edge;
          body.body->CreateFixture(&def);
          ++made;
        }
        if (made == 0) refuse("field 'points' needs two or more distinct points");
        return;
      }
    }
  }

  // Box2D would weigh the shapes by area; the field says what the body weighs.
  void ApplyMass(Body& body, const Rigidbody2D& rigidbody) {
    const float mass = rigidbody.mass > 0 && Finite(rigidbody.mass) ? rigidbody.mass : 1.0f;
    if (!(rigidbody.mass > 0 && Finite(rigidbody.mass)))
      Log::Error("Object '", rigidbody.Name(), "': Rigidbody2D field 'mass' must be above 0, not ", rigidbody.mass,
                 "; using 1");
    b2Body& b = *body.body;
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    const float centre = b2Dot(data.center, data.center);
    // Box2D keeps inertia about the centre of mass; too little of it to survive the
    // round trip through the origin means none (the body does not turn).
    const float turning = (data.I - data.mass * centre) * (data.mass > 0 ? mass / data.mass : 0.0f);
    data.I = turning > 1e-4f * mass * centre && turning > 0 ? turning + mass * centre : 0.0f;
    data.mass = mass;
    b.SetMassData(&data);
  }

  void ApplySettings(Body& body, const Rigidbody2D& rigidbody) {
    body.settings = SettingsOf(rigidbody);
    b2Body& b = *body.body;
    const b2BodyType type = ToB2(rigidbody.bodyType);
    if (b.GetType() != type) b.SetType(type);
    b.SetGravityScale(Checked(rigidbody, "gravityScale", rigidbody.gravityScale, -1e6f, 1));
    b.SetLinearDamping(Checked(rigidbody, "drag", rigidbody.drag, 0, 0));
    b.SetAngularDamping(Checked(rigidbody, "angularDrag", rigidbody.angularDrag, 0, 0.05f));
    b.SetFixedRotation(rigidbody.freezeRotation);
    if (type == b2_dynamicBody) ApplyMass(body, rigidbody);  // last: the setters above reset the mass
    b.SetAwake(true);
  }

  void PushVelocity(Body& body, Rigidbody2D& rigidbody) {
    if (!Finite(rigidbody.velocity) || !Finite(rigidbody.angularVelocity)) {
      Log::Error("Object '", rigidbody.Name(), "': Rigidbody2D velocity is not a number; it stops");
      rigidbody.velocity = {};
      rigidbody.angularVelocity = 0;
    }
    body.velocity = rigidbody.velocity;
    body.angularVelocity = rigidbody.angularVelocity;
    if (!body.Moves()) return;
    body.body->SetLinearVelocity(ToB2(rigidbody.velocity));
    body.body->SetAngularVelocity(rigidbody.angularVelocity * DEG_TO_RAD);
    body.body->SetAwake(true);
  }

  void AddBody(SceneObject& owner, const std::vector<Collider2D*>& colliders, Rigidbody2D* rigidbody) {
    const int slot = NewSlot();
    auto body = std::make_unique<Body>();
    body->owner = &owner;
    body->key = &owner;
    body->pose = ReadPose(owner.GetTransform());
    b2BodyDef def;
    def.type = rigidbody ? ToB2(rigidbody->bodyType) : b2_staticBody;
    if (Finite(body->pose.position.x) && Finite(body->pose.position.y) && Finite(body->pose.angle)) {
      def.position.Set(body->pose.position.x, body->pose.position.y);
      def.angle = body->pose.angle;
    }
    def.userData.pointer = static_cast<std::uintptr_t>(slot);
    body->body = world.CreateBody(&def);
    for (Collider2D* collider : colliders) {
      if (collider->_physicsId == 0) collider->_physicsId = ++nextColliderId;
      body->colliders.emplace_back(collider);
      body->applied.push_back(collider->Shape());
      AddFixtures(*body, body->colliders.size() - 1, *collider);
    }
    if (rigidbody) {
      body->rigidbody = rigidbody;
      ApplySettings(*body, *rigidbody);
      PushVelocity(*body, *rigidbody);
    }
    if (!body->Moves()) WakeAround(*body);
    bodies[static_cast<std::size_t>(slot)] = std::move(body);
    bodyOf[&owner] = slot;
  }

  void RemoveBody(int slot) {
    std::unique_ptr<Body>& body = bodies[static_cast<std::size_t>(slot)];
    if (!body) return;
    bodyOf.erase(body->key);
    world.DestroyBody(body->body);  // what touched it wakes
    body.reset();
    freeSlots.push_back(slot);
  }

  void Refresh(SceneObject& object) {
    if (auto found = bodyOf.find(&object); found != bodyOf.end()) RemoveBody(found->second);
    if (object.IsDestroying()) return;
    std::vector<Collider2D*> colliders;
    Rigidbody2D* rigidbody = nullptr;
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* collider = dynamic_cast<Collider2D*>(component.get())) {
        colliders.push_back(collider);
      } else if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && !rigidbody) {
        rigidbody = rb;
      }
    }
    if (!colliders.empty() || rigidbody) AddBody(object, colliders, rigidbody);
  }

  // ---------------------------------------------------------------- synchronising

  // A body moved by hand wakes what rests on it and what it now meets.
  void WakeAround(const Body& body) {
    for (b2ContactEdge* edge = body.body->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
    const b2Fixture* fixture = body.body->GetFixtureList();
    if (!fixture) return;
    b2AABB box = fixture->GetAABB(0);
    for (; fixture; fixture = fixture->GetNext())
      for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) box.Combine(fixture->GetAABB(child));
    Gather gather;
    world.QueryAABB(&gather, box);
    for (b2Fixture* found : gather.found)
      if (found->GetBody()->GetType() == b2_dynamicBody) found->GetBody()->SetAwake(true);
  }

  bool Placeable(Body& body, Vector2 position, float angle) {
    if (Finite(position) && Finite(angle)) return true;
    if (!body.badPose) {
      const SceneObject* owner = body.owner.Get();
      Log::Error("Object '", owner ? owner->Name() : std::string(),
                 "': its position is not a number; 2-D physics keeps it where it was");
    }
    body.badPose = true;
    return false;
  }

  void Place(Body& body, const Pose& pose) {
    body.pose = pose;
    const Vector2 position{pose.position.x, pose.position.y};
    if (!Placeable(body, position, pose.angle)) return;
    body.body->SetTransform(ToB2(position), pose.angle);
    if (body.body->GetType() == b2_dynamicBody)
      body.body->SetAwake(true);
    else
      WakeAround(body);
  }

  // MovePosition and MoveRotation: a kinematic body travels there within the step,
  // so that it pushes what is in the way; others are placed there.
  void MoveToTarget(Body& body, Rigidbody2D& rigidbody, const Pose& now) {
    b2Body& b = *body.body;
    Vector2 position{now.position.x, now.position.y};
    float angle = now.angle;
    if (rigidbody._hasTargetPosition) position = rigidbody._targetPosition;
    if (rigidbody._hasTargetRotation) angle = rigidbody._targetRotation * DEG_TO_RAD;
    rigidbody._hasTargetPosition = rigidbody._hasTargetRotation = false;
    if (!Placeable(body, position, angle)) return;
    if (b.GetType() == b2_kinematicBody && step > 0) {
      b.SetLinearVelocity((1.0f / step) * (ToB2(position) - b.GetPosition()));
      b.SetAngularVelocity(ShortestTurn(angle - b.GetAngle()) / step);
      b.SetAwake(true);
      body.sweeping = true;
    } else {
      b.SetTransform(ToB2(position), angle);
      if (b.GetType() == b2_dynamicBody)
        b.SetAwake(true);
      else
        WakeAround(body);
    }
    body.writeBack = true;
  }

  bool ShapeChanged(const Body& body) const {
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
      const Collider2D* collider = body.colliders[i].Get();
      if (!collider || !collider->IsActiveAndEnabled() || !(collider->Shape() == body.applied[i])) return true;
    }
    return false;
  }

  // The pairs of a body that leaves before a step end with it.
  void Leave(int slot) {
    for (const Ref<Collider2D>& ref : bodies[static_cast<std::size_t>(slot)]->colliders)
      if (const Collider2D* collider = ref.Get()) {
        std::vector<Contact2DEvent> exits = Release(*collider);
        leaving.insert(leaving.end(), exits.begin(), exits.end());
      }
    RemoveBody(slot);
  }

  // Reads moved transforms into Box2D; a full sync (before a step) also rereads each
  // collider's shape and each rigid body's fields. While no transform has moved
  // there is nothing to read.
  void Sync(bool full) {
    const bool moved = scene->TransformChanges() != syncedChanges;
    if (!full && !moved) return;
    std::vector<SceneObject*> rebuild;
    for (std::size_t slot = 0; slot < bodies.size(); ++slot) {
      Body* body = bodies[slot].get();
      if (!body) continue;
      SceneObject* owner = body->owner.Get();
      if (!owner || owner->IsDestroying()) {
        Leave(static_cast<int>(slot));  // destroyed this frame, or its world went without callbacks
        continue;
      }
      // Only a body whose object or an ancestor moved since the last sync is read again.
      const bool bodyMoved = moved && owner->GetTransform().LastMoved() > syncedChanges;
      const Pose now = bodyMoved ? ReadPose(owner->GetTransform()) : body->pose;
      if (!(now.scale == body->pose.scale) || (full && ShapeChanged(*body))) {
        rebuild.push_back(owner);
        continue;
      }
      Rigidbody2D* rigidbody = body->rigidbody.Get();
      if (full && rigidbody) {
        if (!(SettingsOf(*rigidbody) == body->settings)) ApplySettings(*body, *rigidbody);
        if (!(rigidbody->velocity == body->velocity) || rigidbody->angularVelocity != body->angularVelocity)
          PushVelocity(*body, *rigidbody);
      }
      if (bodyMoved && !now.SamePlace(body->pose)) Place(*body, now);
      if (full && rigidbody && (rigidbody->_hasTargetPosition || rigidbody->_hasTargetRotation))
        MoveToTarget(*body, *rigidbody, now);
    }
    for (SceneObject* object : rebuild) Refresh(*object);
    syncedChanges = scene->TransformChanges();
  }

  // Only what Box2D moved: awake bodies, the step that put one to sleep, targets.
  // True when a moved object has children, whose own bodies may need to follow.
  bool WriteBack() {
    bool riders = false;
    for (auto& slot : bodies) {
      Body* body = slot.get();
      if (!body) continue;
      b2Body& b = *body->body;
      const bool awake = b.IsAwake();
      const bool moving = body->Moves() && (awake || body->awake);
      body->awake = awake;
      SceneObject* owner = body->owner.Get();
      if (!(moving || body->writeBack) || !owner) continue;
      const b2Vec2 position = b.GetPosition();
      const float angle = b.GetAngle();
      if (body->writeBack || position.x != body->pose.position.x || position.y != body->pose.position.y ||
          angle != body->pose.angle) {
        Transform& transform = owner->GetTransform();
        // Only the plane's part: depth and any tilt out of the plane stay as they were.
        const Quaternion turned =
            angle == body->pose.angle
                ? body->pose.rotation
                : Quaternion::AngleAxis((angle - body->pose.angle) * RAD_TO_DEG, Z_AXIS) * body->pose.rotation;
        transform.SetPositionAndRotation({position.x, position.y, body->pose.position.z}, turned);
        riders = riders || transform.ChildCount() > 0;
        body->pose = ReadPose(transform);
        body->pose.angle = angle;
      }
      body->writeBack = false;
      Rigidbody2D* rigidbody = body->rigidbody.Get();
      if (!rigidbody || !body->Moves()) continue;
      if (body->sweeping) {
        // The target is reached: the body goes on at its own velocity.
        body->sweeping = false;
        b.SetLinearVelocity(ToB2(body->velocity));
        b.SetAngularVelocity(body->angularVelocity * DEG_TO_RAD);
      } else {
        rigidbody->velocity = body->velocity = FromB2(b.GetLinearVelocity());
        rigidbody->angularVelocity = body->angularVelocity = b.GetAngularVelocity() * RAD_TO_DEG;
      }
    }
    return riders;
  }

  // ---------------------------------------------------------------- pairs

  static void AddPair(std::vector<PairKey>& pairs, Collider2D* a, Collider2D* b, Vector2 point, Vector2 normal) {
    if (!a || !b || &a->Object() == &b->Object()) return;
    if (a->PhysicsId() > b->PhysicsId()) {
      std::swap(a, b);
      normal = normal * -1.0f;
    }
    pairs.push_back({a->PhysicsId(), b->PhysicsId(), a, b, point, normal});
  }

  static void SortPairs(std::vector<PairKey>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  }

  // On a rigid body, or on a child of an object with one (a coin's own trigger).
  bool Carried(const Body& body) const {
    if (body.rigidbody) return true;
    const SceneObject* owner = body.owner.Get();
    for (const Transform* up = owner ? owner->GetTransform().Parent() : nullptr; up; up = up->Parent())
      if (const Body* above = BodyOf(up->Object()); above && above->rigidbody) return true;
    return false;
  }

  // A trigger pair overlaps where a sensor's shape meets another's; one side must be
  // carried by a rigid body, as two pieces of scenery never report each other.
  std::vector<PairKey> OverlappingTriggers() {
    std::vector<PairKey> found;
    for (const auto& slot : bodies) {
      if (!slot) continue;
      b2Body* self = slot->body;
      for (b2Fixture* sensor = self->GetFixtureList(); sensor; sensor = sensor->GetNext()) {
        if (!sensor->IsSensor()) continue;
        Gather gather;
        world.QueryAABB(&gather, sensor->GetAABB(0));
        for (b2Fixture* other : gather.found) {
          b2Body* otherBody = other->GetBody();
          if (otherBody == self) continue;
          const Body* otherOwner = BodyAt(otherBody);
          if (!otherOwner) continue;
          if (!Carried(*slot) && !Carried(*otherOwner)) continue;
          if (!b2TestOverlap(sensor->GetShape(), 0, other->GetShape(), 0, self->GetTransform(),
                             otherBody->GetTransform()))
            continue;
          AddPair(found, ColliderOf(sensor), ColliderOf(other), {}, {});
        }
      }
    }
    SortPairs(found);
    return found;
  }

  std::vector<PairKey> TouchingSolids() {
    std::vector<PairKey> found;
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
      if (!contact->IsTouching() || !contact->IsEnabled()) continue;
      b2WorldManifold manifold;
      contact->GetWorldManifold(&manifold);
      const int count = contact->GetManifold()->pointCount;
      b2Vec2 point(0, 0);
      for (int i = 0; i < count; ++i) point += manifold.points[i];
      if (count > 0) point *= 1.0f / static_cast<float>(count);
      AddPair(found, ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), FromB2(point),
              FromB2(manifold.normal));
    }
    SortPairs(found);
    return found;
  }

  // What began, went on and ended since the last step, in pair order.
  static void Compare(std::vector<PairKey>& pairs, std::vector<PairKey>& touching, bool trigger,
                      std::vector<Contact2DEvent>& events) {
    using Kind = Contact2DEvent::Kind;
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < touching.size()) {
      if (j == touching.size() || (i < pairs.size() && pairs[i] < touching[j])) {
        events.push_back({Kind::Exit, trigger, pairs[i].first, pairs[i].second, {}, {}});
        ++i;
      } else {
        const PairKey& now = touching[j];
        const bool entered = i == pairs.size() || touching[j] < pairs[i];
        events.push_back({entered ? Kind::Enter : Kind::Stay, trigger, now.first, now.second, now.point, now.normal});
        if (!entered) ++i;
        ++j;
      }
    }
    pairs.swap(touching);
  }

  std::vector<Contact2DEvent> Release(const Collider2D& collider) {
    std::vector<Contact2DEvent> exits;
    const std::uint32_t id = collider.PhysicsId();
    if (id == 0) return exits;
    for (bool trigger : {true, false})
      std::erase_if(trigger ? triggerPairs : solidPairs, [&](const PairKey& pair) {
        if (pair.a != id && pair.b != id) return false;
        exits.push_back({Contact2DEvent::Kind::Exit, trigger, pair.first, pair.second, {}, {}});
        return true;
      });
    pairsEnded += exits.size();
    return exits;
  }

  std::vector<PairKey>& PairsOf(bool trigger) { return trigger ? triggerPairs : solidPairs; }
};

Physics2DWorld::Physics2DWorld(const World& scene) : _impl(std::make_unique<Impl>(scene)) {}
Physics2DWorld::~Physics2DWorld() = default;

void Physics2DWorld::RefreshObject(SceneObject& object) { _impl->Refresh(object); }

std::vector<Contact2DEvent> Physics2DWorld::ReleasePairs(const Collider2D& collider) {
  return _impl->Release(collider);
}

namespace {
PairKey KeyOf(const Collider2D& a, const Collider2D& b) {
  return {std::min(a.PhysicsId(), b.PhysicsId()), std::max(a.PhysicsId(), b.PhysicsId()), {}, {}, {}, {}};
}
}  // namespace

bool Physics2DWorld::HasPair(const Collider2D& a, const Collider2D& b, bool trigger) const {
  const std::vector<PairKey>& pairs = trigger ? _impl->triggerPairs : _impl->solidPairs;
  return std::binary_search(pairs.begin(), pairs.end(), KeyOf(a, b));
}

void Physics2DWorld::ForgetPair(const Collider2D& a, const Collider2D& b, bool trigger) {
  _impl->pairsEnded += std::erase(_impl->PairsOf(trigger), KeyOf(a, b));
}

std::uint64_t Physics2DWorld::PairsEnded() const { return _impl->pairsEnded; }

std::vector<Contact2DEvent> Physics2DWorld::Step(float seconds) {
  Impl& impl = *_impl;
  if (seconds > 0) impl.step = seconds;
  impl.Sync(true);
  impl.world.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  // What rides on the moved bodies (a trigger on a child object) follows them now;
  // the written bodies themselves already match their transforms.
  if (impl.WriteBack())
    impl.Sync(false);
  else
    impl.syncedChanges = impl.scene->TransformChanges();
  std::vector<Contact2DEvent> events;
  events.swap(impl.leaving);
  std::vector<PairKey> triggers = impl.OverlappingTriggers();
  std::vector<PairKey> solids = impl.TouchingSolids();
  Impl::Compare(impl.triggerPairs, triggers, true, events);
  Impl::Compare(impl.solidPairs, solids, false, events);
  return events;
}

bool Physics2DWorld::IsSleeping(const Rigidbody2D& rigidbody) const {
  const Body* body = _impl->RigidBodyOf(rigidbody);
  return body && body->body->GetType() == b2_dynamicBody && !body->body->IsAwake();
}

void Physics2DWorld::WakeUp(const Rigidbody2D& rigidbody) {
  if (const Body* body = _impl->RigidBodyOf(rigidbody)) body->body->SetAwake(true);
}

Vector2 Physics2DWorld::Gravity() const { return _impl->gravity; }

void Physics2DWorld::SetGravity(Vector2 gravity) {
  if (!Finite(gravity)) {
    Log::Error("2-D gravity must be a number; it stays (", _impl->gravity.x, ", ", _impl->gravity.y, ")");
    return;
  }
  _impl->gravity = gravity;
  _impl->world.SetGravity(ToB2(gravity));
  for (b2Body* body = _impl->world.GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
}

int Physics2DWorld::BodyCount() const { return _impl->world.GetBodyCount(); }

}  // namespace engine
