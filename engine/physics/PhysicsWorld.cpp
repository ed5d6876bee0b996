#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxQueries.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PrimitiveMesh.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Kept in each Bullet object's third user index, so the pair filter needs no lookup.
enum BodyFlags : int {
  // The roles are single bits, so the filter can OR the flags of two objects and test both with
  // one mask.
  ROLE_STATIC = 1,
  ROLE_KINEMATIC = 2,  // kinematic rigid bodies and the triggers that ride on rigid bodies
  ROLE_DYNAMIC = 4,
  ROLE_CHARACTER = 8,
  FLAG_TRIGGER = 16,
};

// The widest margin a box gets; thin boxes get less, see MakeShape.
constexpr float DEFAULT_MARGIN = 0.04f;
// How many walls one move may slide along; what motion is left after that is dropped.
constexpr int SLIDE_ITERATIONS = 4;
// Pushing out of one thing may push into the next, so the search repeats up to this often.
constexpr int DEPENETRATION_ITERATIONS = 4;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// How close to vertical a box's own up must be for an upright capsule to meet it in closed form.
constexpr float UPRIGHT = 1 - 1e-6f;

// The character's capsule, upright along y: a sphere of its margin round its core segment.
bool IsUprightCapsule(const btConvexShape& shape) {
  return shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1;
}

// Half the core segment of a shape that IsUprightCapsule().
float CapsuleHalfLength(const btConvexShape& shape) {
  return static_cast<float>(static_cast<const btCapsuleShape&>(shape).getHalfHeight());
}

// A plain box, which probes and sweeps meet in closed form (BoxQueries), or nullptr.
const btBoxShape* BoxOf(const btCollisionObject& object) {
  const btCollisionShape* shape = object.getCollisionShape();
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(shape) : nullptr;
}

// The box as a probe of `probeRadius` round a vertical segment of `halfLength` meets it:
// the core grown by the segment, rounded by the box's margin and the probe's radius.
RoundedBox Grown(const btBoxShape& box, float halfLength, float probeRadius) {
  const Vector3 core = FromBt(box.getHalfExtentsWithoutMargin());
  return {{core.x, core.y + halfLength, core.z}, static_cast<float>(box.getMargin()) + probeRadius};
}

// An upright capsule (or a sphere, `halfLength` 0) meets only boxes turned about the vertical
// in closed form: their own up is the capsule's axis.
bool ClosedFormFits(const btCollisionObject& object, float halfLength) {
  return halfLength == 0 || object.getWorldTransform().getBasis()[1][1] >= UPRIGHT;
}

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  // Scale is left out because a change of scale rebuilds the body instead of placing it.
  bool SamePlace(const Pose& o) const { return position == o.position && rotation == o.rotation; }
};

// Roots are most bodies; their pose needs no walk up the tree.
Pose ReadPose(const Transform& t) {
  if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
  return {t.Position(), t.Rotation(), t.LossyScale()};
}

// A copy of the Rigidbody fields Bullet was last given. Sync compares it with the component to see
// which bodies need ApplySettings.
struct RigidSettings {
  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;
  float angularDrag = 0;
  std::uint32_t constraints = 0;
  bool operator==(const RigidSettings&) const = default;
};

RigidSettings SettingsOf(const Rigidbody& rb) {
  return {rb.mass, rb.isKinematic, rb.useGravity, rb.drag, rb.angularDrag, rb.constraints};
}

// Drag per second as our fields give it, as the per-step damping Bullet wants.
float Damping(float drag, float step) {
  // Written as negations so that NaN also ends up as no damping.
  if (!(drag > 0) || !(step > 0)) return 0;
  // Bullet multiplies velocity by (1 - damping)^step, so this makes the factor per step 1 / (1 +
  // drag x step). With drag 1 and step 0.02 the damping is about 0.63, and 0.37^0.02 gives back 1
  // / 1.02, about 0.98.
  return math::Clamp01(1.0f - std::pow(1.0f / (1.0f + drag * step), 1.0f / step));
}

// One Bullet object and what it points to. Bullet holds raw pointers to the shape, its children
// and the mesh data, so they live here and the object must leave the Bullet world before the Body
// is freed.
struct Body {
  int flags = 0;
  Ref<SceneObject> owner;
  const SceneObject* key = nullptr;      // the owner's entry in bodiesOf, even once the owner is gone
  std::vector<Ref<Collider>> colliders;  // the shape's children in order; the first names the body
  std::vector<ColliderShape> applied;    // each collider's shape as built
  Ref<Rigidbody> rigidbody;
  Ref<CharacterController> controller;
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
  bool compound = false;
  // Stays zero for a compound, whose children carry their own centres.
  Vector3 offset;  // a single shape's centre from the object's origin, scaled, in object axes
  Pose pose;       // the transform as last read or written
  RigidSettings settings;
  // When the component's value differs from this one, game code has written it and Sync pushes it
  // into Bullet.
  Vector3 velocity;  // last exchanged with Bullet
  Vector3 angularVelocity;
  btVector3 linearFactor{1, 1, 1};
  btVector3 angularFactor{1, 1, 1};
  bool writeBack = false;  // a kinematic target was applied: the transform follows after the step
  bool awake = true;       // active at the last write-back: the step that puts it to sleep still moves it
  // Built since the last step: fields set just after AddComponent still count for queries.
  bool fresh = true;

  // Null for static colliders, triggers and controllers, which are plain collision objects.
  btRigidBody* Rigid() const { return btRigidBody::upcast(object.get()); }
  bool IsDynamic() const { return (flags & ROLE_DYNAMIC) != 0; }
};

// Two colliders that touch, named by their ids. Comparisons look at the ids alone, so a key with
// empty Refs can be used for a search, as HasPair does.
struct PairKey {
  std::uint32_t a = 0, b = 0;  // a < b
  Ref<Collider> first, second;
  bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

// Decides which pairs Bullet looks at closely. A dynamic body meets everything, a static trigger
// and a static floor are skipped, and a controller meets a static trigger but not a wall; walls
// stop it through the sweeps in Move.
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const int a = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex3();
    const int b = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex3();
    if ((a | b) & ROLE_DYNAMIC) return true;
    // Comes before the trigger test, so two static triggers do not report each other.
    if ((a & ROLE_STATIC) && (b & ROLE_STATIC)) return false;
    // Controllers and kinematic bodies do not push each other or the scenery; they only meet triggers.
    return ((a | b) & FLAG_TRIGGER) != 0;
  }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 collision algorithms, 4.4 MB
// written through at start; a room meets a few dozen pairs at once. The dispatcher takes
// from the heap when a pool runs dry, so a busier scene only pays a little more a pair.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  const World* scene;
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<Body>> bodies;  // slot = the Bullet object's user index
  std::vector<int> freeSlots;
  std::unordered_map<const SceneObject*, std::vector<int>> bodiesOf;
  std::vector<PairKey> pairs;  // trigger pairs touching after the last step, sorted
  std::uint32_t nextColliderId = 0;
  Vector3 gravity = {0, -9.81f, 0};
  float step = 0.02f;
  bool sleeping = true;
  // The scene's transform count when every body last matched its transform.
  std::uint64_t syncedChanges = 0;
  bool freshBodies = false;  // some body has not been through a step yet
  int dynamicBodies = 0;     // with none, nothing needs waking round a moved one

  explicit Impl(const World& owner) : scene(&owner) {
    // Set before any body is added, so no pair is formed without the filter.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    // Sleeping and static objects keep their boxes; a moved one is updated on its own.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    // Objects leave the Bullet world while it still exists; the member destructors run after this.
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i]) RemoveBody(static_cast<int>(i));
  }

  // Null for an object that holds no slot, such as a query's probe. Comparing the pointers makes
  // sure the slot really belongs to this object.
  Body* BodyOf(const btCollisionObject* object) const {
    const int slot = object->getUserIndex();
    if (slot < 0 || slot >= static_cast<int>(bodies.size())) return nullptr;
    Body* body = bodies[static_cast<std::size_t>(slot)].get();
    return body && body->object.get() == object ? body : nullptr;
  }

  // The collider a contact or hit on a body's child shape belongs to.
  Collider* ColliderOf(const Body& body, int childIndex) const {
    if (body.colliders.empty()) return nullptr;
    // Only in a compound does the index count colliders. On a single mesh it may be a triangle
    // number, so triangle 37 still means collider 0.
    const std::size_t index = body.compound && childIndex >= 0 && childIndex < static_cast<int>(body.colliders.size())
                                  ? static_cast<std::size_t>(childIndex)
                                  : 0;
    return body.colliders[index].Get();
  }

  // Trigger and layer as they are now: a query may follow a change in the same frame.
  bool Accepts(const btCollisionObject* object, LayerMask mask, bool withTriggers) const {
    const Body* body = BodyOf(object);
    if (!body || body->colliders.empty()) return false;
    // The first collider can speak for the whole body, since Refresh puts each trigger in a body
    // of its own.
    const Collider* collider = body->colliders.front().Get();
    const SceneObject* owner = body->owner.Get();
    if (!collider || !owner) return false;
    // A controller counts as solid here whatever its isTrigger says.
    if (!withTriggers && !body->controller && collider->isTrigger) return false;
    return (LayerBit(owner->Layer()) & mask) != 0;
  }

  const Body* RigidBodyOf(const Rigidbody& rigidbody) const {
    auto found = bodiesOf.find(&rigidbody.Object());
    if (found == bodiesOf.end()) return nullptr;
    // The list also holds the triggers riding on the object, whose `rigidbody` is empty, so the
    // match is by component.
    for (int slot : found->second)
      if (const Body* body = bodies[static_cast<std::size_t>(slot)].get(); body && body->rigidbody == &rigidbody)
        return body;
    return nullptr;
  }

  // ---------------------------------------------------------------- building

  btTransform Placement(const Body& body, const Pose& pose) const {
    const btQuaternion rotation = ToBt(pose.rotation);
    // The offset turns with the object. At (5, 0, 0), turned 90 degrees about z, an offset of (0,
    // 1, 0) becomes (-1, 0, 0) and the shape's centre lies at (4, 0, 0). WriteBack undoes this.
    return btTransform(rotation, ToBt(pose.position + pose.rotation * body.offset));
  }

  // Builds the Bullet shape with the scale worked in; that is why a new scale needs a rebuild.
  // Returns null for an unknown mesh name. The centre is not applied here but by the caller, as
  // the body's offset or the child's transform.
  std::unique_ptr<btCollisionShape> MakeShape(Body& body, const ColliderShape& desc, Vector3 scale, bool convexOnly,
                                              const Collider& collider) {
    // Boxes, spheres and capsules are symmetric, so a mirrored scale gives the same shape. Meshes
    // below use the signed scale.
    const Vector3 s = Abs(scale);
    switch (desc.kind) {
      case ColliderShape::Kind::Box: {
        const Vector3 half = Abs(Vector3::Scale(desc.size, s)) * 0.5f;
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        const float smallest = std::min({half.x, half.y, half.z});
        // Bullet keeps a box's margin inside its half extents, so the margin must stay below the
        // thinnest one. A plate 0.02 thick has a half extent of 0.01 and gets a margin of 0.005
        // instead of 0.04.
        box->setMargin(std::min(DEFAULT_MARGIN, smallest * 0.5f));
        return box;
      }
      case ColliderShape::Kind::Sphere:
        // A Bullet sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1,
        // 3, 2) gives 1.5.
        return std::make_unique<btSphereShape>(std::fabs(desc.radius) * std::max({s.x, s.y, s.z}));
      case ColliderShape::Kind::Capsule: {
        const int axis = desc.direction;
        const float along = axis == 0 ? s.x : (axis == 2 ? s.z : s.y);
        const float across = axis == 0 ? std::max(s.y, s.z) : (axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
        const float radius = std::fabs(desc.radius) * across;
        // Bullet wants the length between the cap centres. Radius 0.5 and height 2 at scale (1, 2,
        // 1) along y give 2 x 2 - 2 x 0.5 = 3. A capsule shorter than its two caps gets 0 and is a
        // sphere.
        const float cylinder = std::max(0.0f, std::fabs(desc.height) * along - 2 * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
      }
      case ColliderShape::Kind::Mesh: {
        const PrimitiveMesh* mesh = PrimitiveMesh::Find(desc.mesh);
        if (!mesh) {
          Log::Error("Object '", collider.Name(), "': MeshCollider field 'mesh' names no primitive: '", desc.mesh,
                     "'; the collider is left out");
          return nullptr;
        }
        // Bullet's triangle mesh shape is meant for bodies that do not move, so dynamic bodies and
        // the children of a compound get the hull.
        if (desc.convex || convexOnly) {
          auto hull = std::make_unique<btConvexHullShape>();
          // `false` puts off the bounds update until all points are in; recalcLocalAabb then does
          // it once.
          for (const Vector3& vertex : mesh->vertices) hull->addPoint(ToBt(Vector3::Scale(vertex, scale)), false);
          hull->recalcLocalAabb();
          return hull;
        }
        // Bullet only reads the shared vertex data.
        auto triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), const_cast<int*>(mesh->indices.data()), 3 * sizeof(int),
            static_cast<int>(mesh->vertices.size()), const_cast<float*>(&mesh->vertices.front().x), sizeof(Vector3));
        triangles->setScaling(ToBt(scale));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // The shape keeps a pointer to this array, so the body must own it. Moving the unique_ptr
        // does not move the array itself.
        body.meshes.push_back(std::move(triangles));
        return shape;
      }
    }
    return nullptr;
  }

  int NewSlot() {
    if (!freeSlots.empty()) {
      const int slot = freeSlots.back();
      freeSlots.pop_back();
      return slot;
    }
    bodies.emplace_back();
    return static_cast<int>(bodies.size()) - 1;
  }

  void AssignId(Collider& collider) {
    // 0 means the collider has not entered physics yet. A rebuilt collider keeps its number, so
    // the order of hits and the trigger pairs survive a Refresh.
    if (collider._physicsId == 0) collider._physicsId = ++nextColliderId;
  }

  // One Bullet object for `colliders` (a static collider, a trigger, a rigid body's solids).
  void AddBody(SceneObject& owner, std::vector<Collider*> colliders, Rigidbody* rigidbody,
               CharacterController* controller, bool riding) {
    auto body = std::make_unique<Body>();
    body->owner = &owner;
    body->key = &owner;
    body->pose = ReadPose(owner.GetTransform());
    for (Collider* collider : colliders) {
      body->colliders.emplace_back(collider);
      body->applied.push_back(collider->Shape());
    }
    const bool convexOnly = rigidbody && !rigidbody->isKinematic;
    if (colliders.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>();
      for (std::size_t i = 0; i < colliders.size(); ++i) {
        auto child = MakeShape(*body, body->applied[i], body->pose.scale, true, *colliders[i]);
        if (!child) child = std::make_unique<btEmptyShape>();
        const btTransform local(btQuaternion::getIdentity(),
                                ToBt(Vector3::Scale(body->applied[i].center, body->pose.scale)));
        compound->addChildShape(local, child.get());
        body->children.push_back(std::move(child));
      }
      body->shape = std::move(compound);
      body->compound = true;
    } else if (controller) {
      // Upright whatever the object's rotation and scale; Place() adds the centre unrotated.
      body->shape = MakeShape(*body, body->applied[0], Vector3::One(), false, *controller);
    } else if (colliders.size() == 1) {
      body->shape = MakeShape(*body, body->applied[0], body->pose.scale, convexOnly, *colliders[0]);
      if (!body->shape) return;
      body->offset = Vector3::Scale(body->applied[0].center, body->pose.scale);
    } else {
      body->shape = std::make_unique<btEmptyShape>();  // a rigid body with triggers only still moves
    }

    const bool trigger = !controller && colliders.size() == 1 && colliders[0]->isTrigger;
    int flags = ROLE_STATIC;
    if (controller) {
      flags = ROLE_CHARACTER;
    } else if (rigidbody) {
      flags = rigidbody->isKinematic ? ROLE_KINEMATIC : ROLE_DYNAMIC;
    } else if (riding) {
      flags = ROLE_KINEMATIC;
    }
    if (trigger) flags |= FLAG_TRIGGER;
    body->flags = flags;

    const btTransform placement =
        controller ? btTransform(btQuaternion::getIdentity(), ToBt(body->pose.position + controller->center))
                   : Placement(*body, body->pose);
    if (rigidbody) {
      body->rigidbody = rigidbody;
      body->settings = SettingsOf(*rigidbody);
      const float mass = rigidbody->isKinematic ? 0.0f : ValidMass(*rigidbody);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), Inertia(*body->shape, mass));
      info.m_startWorldTransform = placement;
      auto rigid = std::make_unique<btRigidBody>(info);
      if (rigidbody->isKinematic) {
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setActivationState(DISABLE_DEACTIVATION);
      }
      rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->object = std::move(rigid);
    } else {
      body->object = std::make_unique<btCollisionObject>();
      body->object->setCollisionShape(body->shape.get());
      body->object->setWorldTransform(placement);
      int collisionFlags =
          flags & ROLE_STATIC ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
      body->object->setCollisionFlags(collisionFlags);
    }
    body->controller = controller;
    btCollisionObject* object = body->object.get();
    if (trigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Triggers, controllers and kinematic bodies stay awake so that sleeping bodies keep meeting them.
    if (flags & (FLAG_TRIGGER | ROLE_CHARACTER | ROLE_KINEMATIC)) {
      object->forceActivationState(DISABLE_DEACTIVATION);
    }

    const int slot = NewSlot();
    object->setUserIndex(slot);
    object->setUserIndex3(flags);
    if (!sleeping && (flags & ROLE_DYNAMIC)) object->forceActivationState(DISABLE_DEACTIVATION);
    if (btRigidBody* rigid = body->Rigid()) {
      world.addRigidBody(rigid);
      ApplySettings(*body, *rigidbody);
      PushVelocity(*body, *rigidbody);
    } else {
      world.addCollisionObject(object);
      if ((flags & ROLE_STATIC) && !trigger) object->setActivationState(ISLAND_SLEEPING);
    }
    bodiesOf[&owner].push_back(slot);
    if (flags & ROLE_DYNAMIC) ++dynamicBodies;
    bodies[static_cast<std::size_t>(slot)] = std::move(body);
    freshBodies = true;
  }

  // A body of triggers only has an empty shape, which has no inertia to give: it does not turn.
  static btVector3 Inertia(const btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && shape.getShapeType() != EMPTY_SHAPE_PROXYTYPE) shape.calculateLocalInertia(mass, inertia);
    return inertia;
  }

  float ValidMass(const Rigidbody& rigidbody) const {
    // Zero, negative, infinite and NaN masses all fail this test.
    if (rigidbody.mass > 0 && std::isfinite(rigidbody.mass)) return rigidbody.mass;
    Log::Error("Object '", rigidbody.Name(), "': Rigidbody field 'mass' must be above 0, not ", rigidbody.mass,
               "; using 1");
    return 1;
  }

  // Carries the Rigidbody's fields into Bullet and remembers them in `settings`, so Sync calls it
  // again only after a change. Drag is converted with the current step length.
  void ApplySettings(Body& body, const Rigidbody& rigidbody) {
    btRigidBody* rigid = body.Rigid();
    body.settings = SettingsOf(rigidbody);
    const std::uint32_t c = rigidbody.constraints;
    // A factor of 0 takes away motion along that axis, and 1 leaves it alone.
    body.linearFactor = {c & FREEZE_POSITION_X ? 0.0f : 1.0f, c & FREEZE_POSITION_Y ? 0.0f : 1.0f,
                         c & FREEZE_POSITION_Z ? 0.0f : 1.0f};
    body.angularFactor = {c & FREEZE_ROTATION_X ? 0.0f : 1.0f, c & FREEZE_ROTATION_Y ? 0.0f : 1.0f,
                          c & FREEZE_ROTATION_Z ? 0.0f : 1.0f};
    // A kinematic body keeps the zero mass it was built with.
    if (rigidbody.isKinematic) return;
    const float mass = ValidMass(rigidbody);
    rigid->setMassProps(mass, Inertia(*body.shape, mass));
    // The inertia in world axes is derived from the one just set, so it has to be computed again.
    rigid->updateInertiaTensor();
    rigid->setDamping(Damping(rigidbody.drag, step), Damping(rigidbody.angularDrag, step));
    rigid->setLinearFactor(body.linearFactor);
    rigid->setAngularFactor(body.angularFactor);
    rigid->setGravity(rigidbody.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    // A sleeping body would not react to its new gravity or mass.
    rigid->activate(true);
  }

  // Gives Bullet the velocity game code asked for, then copies back what Bullet took. With x
  // frozen, (3, 0, 4) becomes (0, 0, 4) in the component as well; without the copy Sync would see
  // a difference again at each step.
  void PushVelocity(Body& body, Rigidbody& rigidbody) {
    btRigidBody* rigid = body.Rigid();
    if (rigidbody.isKinematic) {
      // Only noted, so that Sync does not take the same value for a new one next time.
      body.velocity = rigidbody.velocity;
      body.angularVelocity = rigidbody.angularVelocity;
      return;
    }
    rigid->setLinearVelocity(ToBt(rigidbody.velocity) * body.linearFactor);
    rigid->setAngularVelocity(ToBt(rigidbody.angularVelocity) * body.angularFactor);
    rigidbody.velocity = body.velocity = FromBt(rigid->getLinearVelocity());
    rigidbody.angularVelocity = body.angularVelocity = FromBt(rigid->getAngularVelocity());
    rigid->activate(true);
  }

  void RemoveBody(int slot) {
    std::unique_ptr<Body>& body = bodies[static_cast<std::size_t>(slot)];
    if (!body) return;
    if (auto listed = bodiesOf.find(body->key); listed != bodiesOf.end()) {
      std::erase(listed->second, slot);
      if (listed->second.empty()) bodiesOf.erase(listed);
    }
    // What rested on it falls now, asleep or not.
    if (!(body->flags & FLAG_TRIGGER)) WakeAround(*body->object);
    if (btRigidBody* rigid = body->Rigid()) {
      world.removeRigidBody(rigid);
    } else {
      world.removeCollisionObject(body->object.get());
    }
    if (body->IsDynamic()) --dynamicBodies;
    body.reset();
    freeSlots.push_back(slot);
  }

  // Throws away the object's bodies and builds them again from its active components. Each
  // controller and each trigger gets a body of its own, as does each solid without a rigid body;
  // with a rigid body the solids are joined into one. Velocity lives on in the Rigidbody
  // component, from which AddBody pushes it back.
  void Refresh(SceneObject& object) {
    if (auto found = bodiesOf.find(&object); found != bodiesOf.end()) {
      // A copy, because RemoveBody edits the original list.
      const std::vector<int> slots = found->second;
      for (int slot : slots) RemoveBody(slot);
    }
    std::vector<Collider*> colliders;
    Rigidbody* rigidbody = nullptr;
    for (const auto& component : object.Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* collider = dynamic_cast<Collider*>(component.get())) {
        AssignId(*collider);
        colliders.push_back(collider);
      } else if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && !rigidbody) {
        // Only the first active Rigidbody counts.
        rigidbody = rb;
      }
    }
    if (colliders.empty() && !rigidbody) return;
    std::vector<Collider*> solids;
    for (Collider* collider : colliders) {
      if (auto* controller = dynamic_cast<CharacterController*>(collider)) {
        // A controller stays apart even on an object with a Rigidbody, because Move places it
        // itself.
        AddBody(object, {collider}, nullptr, controller, false);
      } else if (rigidbody && !collider->isTrigger) {
        solids.push_back(collider);
      } else {
        // With a rigid body on the object, the trigger becomes kinematic instead of static and
        // follows the moving transform.
        AddBody(object, {collider}, nullptr, nullptr, rigidbody != nullptr);
      }
    }
    // Built even when `solids` is empty: the rigid body then moves with an empty shape.
    if (rigidbody) AddBody(object, solids, rigidbody, nullptr, false);
  }

  // ---------------------------------------------------------------- synchronising

  void WakeAround(const btCollisionObject& object) {
    if (dynamicBodies == 0) return;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other->getUserIndex3() & ROLE_DYNAMIC) other->activate(true);
        return true;
      }
    } waker;
    const btVector3 slack(0.1f, 0.1f, 0.1f);
    broadphase.aabbTest(low - slack, high + slack, waker);
  }

  // Puts a body at a new pose at once, without sweeping through what lies between. It also updates
  // the box and the remembered pose, so queries find it there and Sync does not take the same move
  // for a new one.
  void Place(Body& body, const Pose& pose) {
    btCollisionObject& object = *body.object;
    if (body.controller) {
      if (CharacterController* controller = body.controller.Get())
        object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(pose.position + controller->center)));
    } else {
      object.setWorldTransform(Placement(body, pose));
    }
    if (body.IsDynamic()) {
      // The interpolation transform is moved along, or it would still hold the place the body has
      // left.
      object.setInterpolationWorldTransform(object.getWorldTransform());
      object.activate(true);
    } else if (body.flags & ROLE_STATIC) {
      object.setInterpolationWorldTransform(object.getWorldTransform());
      // Bodies that the scenery was moved to, such as a wall pushed against sleeping boxes, must
      // react to it.
      WakeAround(object);
    }
    // Needed here because the constructor turned off the box update for objects that are not
    // active.
    world.updateSingleAabb(&object);
    body.pose = pose;
  }

  bool ShapeChanged(const Body& body) const {
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
      const Collider* collider = body.colliders[i].Get();
      if (!collider || !collider->IsActiveAndEnabled() || !collider->StillShaped(body.applied[i])) return true;
    }
    return false;
  }

  // Reads moved transforms into Bullet; a full sync (before a step) also rereads
  // each collider's shape and each rigid body's fields. While no transform has
  // moved and every body has been through a step, a query has nothing to read.
  void Sync(bool full) {
    const bool moved = scene->TransformChanges() != syncedChanges;
    if (!full && !moved && !freshBodies) return;
    const bool checkFresh = freshBodies;
    if (full) freshBodies = false;
    std::vector<SceneObject*> rebuild;
    for (std::size_t slot = 0; slot < bodies.size(); ++slot) {
      Body* body = bodies[slot].get();
      if (!body) continue;
      SceneObject* owner = body->owner.Get();
      if (!owner) {
        RemoveBody(static_cast<int>(slot));  // its world went without callbacks
        continue;
      }
      // Only a body whose object or an ancestor moved since the last sync is read again.
      const Transform& transform = owner->GetTransform();
      const bool bodyMoved = moved && transform.MovedSince(syncedChanges);
      const Pose now = bodyMoved ? ReadPose(transform) : body->pose;
      Rigidbody* rigidbody = body->rigidbody.Get();
      const bool checkShape = full || (checkFresh && body->fresh);
      if (full) body->fresh = false;
      if (!(now.scale == body->pose.scale) || (checkShape && ShapeChanged(*body)) ||
          (full && rigidbody && rigidbody->isKinematic != body->settings.isKinematic)) {
        rebuild.push_back(owner);
        continue;
      }
      if (full && rigidbody && (rigidbody->_hasTargetPosition || rigidbody->_hasTargetRotation)) {
        Pose target = now;
        if (rigidbody->_hasTargetPosition) target.position = rigidbody->_targetPosition;
        if (rigidbody->_hasTargetRotation) target.rotation = rigidbody->_targetRotation.Normalized();
        rigidbody->_hasTargetPosition = rigidbody->_hasTargetRotation = false;
        // A kinematic body is not teleported: Bullet sweeps it there during the step.
        if (body->IsDynamic()) {
          Place(*body, target);
        } else {
          body->object->setWorldTransform(Placement(*body, target));
          world.updateSingleAabb(body->object.get());
          body->pose = now;
        }
        body->writeBack = true;
      } else if (bodyMoved && !now.SamePlace(body->pose)) {
        Place(*body, now);
      }
      if (full && rigidbody) {
        if (!(SettingsOf(*rigidbody) == body->settings)) ApplySettings(*body, *rigidbody);
        if (!(rigidbody->velocity == body->velocity) || !(rigidbody->angularVelocity == body->angularVelocity))
          PushVelocity(*body, *rigidbody);
      }
    }
    std::sort(rebuild.begin(), rebuild.end());
    rebuild.erase(std::unique(rebuild.begin(), rebuild.end()), rebuild.end());
    for (SceneObject* object : rebuild) Refresh(*object);
    syncedChanges = scene->TransformChanges();
  }

  // Only what Bullet moved: active bodies, the step that put one to sleep, kinematic targets.
  void WriteBack() {
    for (auto& slot : bodies) {
      Body* body = slot.get();
      if (!body) continue;
      const bool active = body->object->isActive();
      // A body that fell asleep in this step still moved during it, so it is written one last
      // time; after that `awake` is false and it is skipped.
      const bool dynamic = body->IsDynamic() && (active || body->awake);
      if (!(dynamic || body->writeBack)) continue;
      body->awake = active;
      SceneObject* owner = body->owner.Get();
      if (!owner) continue;
      body->writeBack = false;
      const btTransform& placed = body->object->getWorldTransform();
      const Quaternion rotation = FromBt(placed.getRotation());
      Transform& transform = owner->GetTransform();
      // The reverse of Placement: from a centre at (4, 0, 0) the turned offset (-1, 0, 0) is taken
      // away, which gives the object's position (5, 0, 0) again.
      transform.SetPositionAndRotation(FromBt(placed.getOrigin()) - rotation * body->offset, rotation);
      // Read back from the transform rather than copied from Bullet, so rounding on the way
      // through a parent does not look like a move in the next Sync.
      body->pose = ReadPose(transform);
      Rigidbody* rigidbody = body->rigidbody.Get();
      if (rigidbody && body->IsDynamic()) {
        const btRigidBody* rigid = body->Rigid();
        // Both copies get the same value, so a later difference can only come from a write to the
        // component.
        rigidbody->velocity = body->velocity = FromBt(rigid->getLinearVelocity());
        rigidbody->angularVelocity = body->angularVelocity = FromBt(rigid->getAngularVelocity());
      }
    }
  }

  // ---------------------------------------------------------------- triggers

  std::vector<TriggerEvent> FindTriggerPairs() {
    // Collects the trigger pairs in contact now and compares them with `pairs` from the step
    // before. Both lists are sorted, so one pass through them yields the Enter, Stay and Exit
    // events in id order.
    std::vector<PairKey> touching;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* objectA = manifold->getBody0();
      const btCollisionObject* objectB = manifold->getBody1();
      if (!((objectA->getUserIndex3() | objectB->getUserIndex3()) & FLAG_TRIGGER)) continue;
      // Overlapping boxes are not a touch: a contact point must reach.
      const btManifoldPoint* contact = nullptr;
      for (int p = 0; p < manifold->getNumContacts() && !contact; ++p)
        if (manifold->getContactPoint(p).getDistance() <= 0) contact = &manifold->getContactPoint(p);
      if (!contact) continue;
      const Body* bodyA = BodyOf(objectA);
      const Body* bodyB = BodyOf(objectB);
      if (!bodyA || !bodyB) continue;
      Collider* a = ColliderOf(*bodyA, contact->m_index0);
      Collider* b = ColliderOf(*bodyB, contact->m_index1);
      // The parts of one object (a rigid body and the triggers riding on it) never report each other.
      if (!a || !b || &a->Object() == &b->Object()) continue;
      // The lower id goes first, so a pair has the same key whichever way round Bullet reports it.
      if (a->PhysicsId() > b->PhysicsId()) std::swap(a, b);
      touching.push_back(PairKey{a->PhysicsId(), b->PhysicsId(), a, b});
    }
    std::sort(touching.begin(), touching.end());
    // Two objects may share more than one manifold, but the pair must be reported once.
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    std::vector<TriggerEvent> events;
    std::size_t i = 0, j = 0;
    // If 1-2 and 3-4 touched before and 1-2 and 2-5 touch now, this gives Stay for 1-2, Enter for
    // 2-5 and Exit for 3-4.
    while (i < pairs.size() || j < touching.size()) {
      if (j == touching.size() || (i < pairs.size() && pairs[i] < touching[j])) {
        events.push_back({TriggerEvent::Kind::Exit, pairs[i].first, pairs[i].second});
        ++i;
      } else if (i == pairs.size() || touching[j] < pairs[i]) {
        events.push_back({TriggerEvent::Kind::Enter, touching[j].first, touching[j].second});
        ++j;
      } else {
        events.push_back({TriggerEvent::Kind::Stay, touching[j].first, touching[j].second});
        ++i;
        ++j;
      }
    }
    // Stored before any listener hears of it, so HasPair already answers for this step while the
    // events are delivered.
    pairs.swap(touching);
    return events;
  }

  // ---------------------------------------------------------------- queries

  struct RayCallback : btCollisionWorld::RayResultCallback {
    const Impl* impl = nullptr;
    const btCollisionObject* ignore = nullptr;
    LayerMask mask = ALL_LAYERS;
    bool withTriggers = true;
    bool all = false;
    btVector3 from, to;
    struct Found {
      float fraction;
      btVector3 normal;
      const btCollisionObject* object;
      int child;
    };
    std::vector<Found> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // Refused here, an object costs no exact ray test.
      return object != ignore && impl->Accepts(object, mask, withTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      const btCollisionObject* object = result.m_collisionObject;
      btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                            : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      found.push_back({static_cast<float>(result.m_hitFraction), normal, object, child});
      m_collisionObject = object;
      // Shortening the ray to the hit lets Bullet skip what lies behind it. With `all` the ray
      // keeps its full length, so farther hits still arrive.
      if (!all) m_closestHitFraction = result.m_hitFraction;
      return all ? m_closestHitFraction : result.m_hitFraction;
    }
  };

  std::vector<RaycastHit> Ray(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                              QueryTriggers triggers, bool all) {
    std::vector<RaycastHit> hits;
    const Vector3 unit = direction.Normalized();
    // The negated comparison turns away NaN as well as negative distances.
    if (unit.SquaredLength() == 0 || !(maxDistance >= 0)) return hits;
    // Also makes an unlimited ray finite: origin plus direction times infinity would be no usable
    // end point.
    const float length = std::min(maxDistance, Physics::MAX_DISTANCE);
    Sync(false);
    RayCallback callback;
    callback.impl = this;
    callback.mask = mask;
    callback.withTriggers = triggers == QueryTriggers::Collide;
    callback.all = all;
    callback.from = ToBt(origin);
    callback.to = ToBt(origin + unit * length);
    world.rayTest(callback.from, callback.to, callback);
    struct Candidate {
      RaycastHit hit;
      std::uint32_t id;
    };
    std::vector<Candidate> candidates;
    for (const auto& found : callback.found) {
      const Body* body = BodyOf(found.object);
      Collider* collider = body ? ColliderOf(*body, found.child) : nullptr;
      if (!collider) continue;
      RaycastHit hit;
      // Bullet reports how far along the ray the hit lies as a fraction: 0.25 of a 40 m ray is 10
      // m.
      hit.distance = found.fraction * length;
      hit.point = origin + unit * hit.distance;
      hit.normal = FromBt(found.normal).Normalized();
      hit.collider = collider;
      hit.object = &collider->Object();
      candidates.push_back({hit, collider->PhysicsId()});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
    });
    // A mesh reports each triangle it crosses: the collider counts once, at its nearest.
    std::vector<std::uint32_t> seen;
    for (Candidate& candidate : candidates) {
      // The list is sorted, so the first entry of a collider is its nearest and the later ones can
      // go.
      if (std::find(seen.begin(), seen.end(), candidate.id) != seen.end()) continue;
      seen.push_back(candidate.id);
      hits.push_back(std::move(candidate.hit));
      if (!all) break;
    }
    return hits;
  }

  struct ContactCallback : btCollisionWorld::ContactResultCallback {
    const Impl* impl = nullptr;
    const btCollisionObject* self = nullptr;
    LayerMask mask = ALL_LAYERS;
    bool withTriggers = true;
    const btCollisionObject* ignore = nullptr;
    struct Found {
      const btCollisionObject* object;
      int child;
      btVector3 normal;  // from the other towards the probe
      float distance;
    };
    std::vector<Found> found;
    // The probe as a sphere round a vertical segment (a sphere's is 0): the boxes it may
    // meet are set aside for AnswerBoxes() instead of Bullet's narrow phase.
    bool closedForm = false;
    Vector3 center;
    float radius = 0;
    float halfLength = 0;
    mutable std::vector<const btCollisionObject*> boxes;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (object == ignore) return false;
      if (!impl->Accepts(object, mask, withTriggers)) return false;
      if (closedForm && BoxOf(*object) && ClosedFormFits(*object, halfLength)) {
        boxes.push_back(object);
        return false;
      }
      return true;
    }

    void AnswerBoxes() {
      for (const btCollisionObject* object : boxes) {
        const btTransform& placed = object->getWorldTransform();
        const BoxContact contact =
            ContactWithBox(FromBt(placed.invXform(ToBt(center))), Grown(*BoxOf(*object), halfLength, radius));
        if (contact.distance <= 0)
          found.push_back({object, -1, placed.getBasis() * ToBt(contact.normal), contact.distance});
      }
      boxes.clear();
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
      if (point.getDistance() > 0) return 0;
      const bool probeFirst = wrap0->getCollisionObject() == self;
      const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
      // The normal points from the second object to the first.
      const btVector3 normal = probeFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      found.push_back({other, probeFirst ? index1 : index0, normal, static_cast<float>(point.getDistance())});
      return 0;
    }
  };

  // Each collider once, by how far its surface lies from the probe's centre (0 inside
  // it), then by entry order: the same scene always answers in the same order.
  std::vector<Collider*> NearestFirst(const std::vector<ContactCallback::Found>& found, float radius) const {
    struct Near {
      Collider* collider;
      float distance;
    };
    std::vector<Near> near;
    // With radius 2, a contact of -0.5 means the surface lies 1.5 from the centre. If the probe
    // sinks in 2 or more, the centre is inside and the distance is 0.
    for (const auto& contact : found) {
      const Body* body = BodyOf(contact.object);
      Collider* collider = body ? ColliderOf(*body, contact.child) : nullptr;
      if (!collider) continue;
      // A contact's distance is minus the depth the probe sinks in.
      const float distance = std::max(radius + contact.distance, 0.0f);
      auto seen = std::find_if(near.begin(), near.end(), [&](const Near& n) { return n.collider == collider; });
      if (seen == near.end())
        near.push_back({collider, distance});
      else
        seen->distance = std::min(seen->distance, distance);
    }
    std::sort(near.begin(), near.end(), [](const Near& a, const Near& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.collider->PhysicsId() < b.collider->PhysicsId();
    });
    std::vector<Collider*> colliders;
    for (const Near& n : near) colliders.push_back(n.collider);
    return colliders;
  }

  std::vector<Collider*> Overlap(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers, bool firstOnly) {
    std::vector<Collider*> colliders;
    if (!(radius >= 0)) return colliders;
    Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    ContactCallback callback;
    callback.impl = this;
    callback.self = &probe;
    callback.mask = mask;
    callback.withTriggers = triggers == QueryTriggers::Collide;
    callback.closedForm = true;
    callback.center = center;
    callback.radius = static_cast<float>(sphere.getRadius());
    world.contactTest(&probe, callback);
    callback.AnswerBoxes();
    colliders = NearestFirst(callback.found, radius);
    if (firstOnly && colliders.size() > 1) colliders.resize(1);
    return colliders;
  }

  // ---------------------------------------------------------------- the character controller

  struct Sweep {
    // The result of one capsule sweep; normal and point mean something only when `hit` is true.
    bool hit = false;
    float distance = 0;  // free travel before the skin
    Vector3 normal;
    Vector3 point;
  };

  struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const Impl* impl = nullptr;
    const btCollisionObject* self = nullptr;
    btVector3 direction;
    // The swept capsule, upright: the boxes on its way are set aside for AnswerBoxes().
    bool closedForm = false;
    float radius = 0;
    float halfLength = 0;
    mutable std::vector<const btCollisionObject*> boxes;

    SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (object == self || !impl->Accepts(object, ALL_LAYERS, false)) return false;
      if (closedForm && BoxOf(*object) && ClosedFormFits(*object, halfLength)) {
        boxes.push_back(object);
        return false;
      }
      return true;
    }

    // Each box as Bullet's own sweep would report it, through the same filter.
    void AnswerBoxes() {
      const btVector3 motion = m_convexToWorld - m_convexFromWorld;
      for (const btCollisionObject* object : boxes) {
        const btTransform& placed = object->getWorldTransform();
        const btBoxShape& box = *BoxOf(*object);
        const btMatrix3x3 toBox = placed.getBasis().transpose();
        const std::optional<BoxHit> hit = SweepPointAgainstBox(FromBt(placed.invXform(m_convexFromWorld)),
                                                               FromBt(toBox * motion), Grown(box, halfLength, radius));
        if (!hit || !(hit->fraction < m_closestHitFraction)) continue;
        // The touch on the box itself: the nearest core point to the capsule's segment, out by the margin.
        const Vector3 core = FromBt(box.getHalfExtentsWithoutMargin());
        const BoxContact& contact = hit->contact;
        Vector3 onCore = contact.point - contact.normal * (radius + static_cast<float>(box.getMargin()));
        onCore.y = math::Clamp(onCore.y, -core.y, core.y);
        const btVector3 normal = placed.getBasis() * ToBt(contact.normal);
        btCollisionWorld::LocalConvexResult result(
            object, nullptr, normal, placed(ToBt(onCore + contact.normal * static_cast<float>(box.getMargin()))),
            hit->fraction);
        addSingleResult(result, true);
      }
      boxes.clear();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
      const btVector3 normal =
          normalInWorldSpace ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      // Touching something while moving along it or away from it does not stop the move.
      if (normal.dot(direction) > -1e-3f) return m_closestHitFraction;
      result.m_hitNormalLocal = normal;
      return ClosestConvexResultCallback::addSingleResult(result, true);
    }
  };

  Sweep SweepCapsule(const btConvexShape& shape, const btCollisionObject* self, Vector3 from, Vector3 direction,
                     float distance, float skin) {
    Sweep sweep;
    sweep.distance = distance;
    if (distance <= 0) return sweep;
    const float reach = distance + skin;
    const btVector3 start = ToBt(from);
    const btVector3 end = ToBt(from + direction * reach);
    SweepCallback callback(start, end);
    callback.impl = this;
    callback.self = self;
    callback.direction = ToBt(direction);
    callback.closedForm = IsUprightCapsule(shape);
    callback.radius = static_cast<float>(shape.getMargin());
    callback.halfLength = callback.closedForm ? CapsuleHalfLength(shape) : 0;
    world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), start),
                          btTransform(btQuaternion::getIdentity(), end), callback, 0);
    callback.AnswerBoxes();
    if (!callback.hasHit()) return sweep;
    sweep.hit = true;
    sweep.distance = math::Clamp(callback.m_closestHitFraction * reach - skin, 0.0f, distance);
    sweep.normal = FromBt(callback.m_hitNormalWorld).Normalized();
    sweep.point = FromBt(callback.m_hitPointWorld);
    return sweep;
  }

  // Pushes the capsule out of anything solid it sinks into (a door that swung into it).
  Vector3 Depenetrate(const btConvexShape& shape, const btCollisionObject* self, Vector3 position) {
    for (int iteration = 0; iteration < DEPENETRATION_ITERATIONS; ++iteration) {
      btCollisionObject probe;
      probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
      ContactCallback callback;
      callback.impl = this;
      callback.self = &probe;
      callback.ignore = self;
      callback.withTriggers = false;
      callback.closedForm = IsUprightCapsule(shape);
      callback.center = position;
      callback.radius = static_cast<float>(shape.getMargin());
      callback.halfLength = callback.closedForm ? CapsuleHalfLength(shape) : 0;
      world.contactTest(&probe, callback);
      callback.AnswerBoxes();
      Vector3 push;
      for (const auto& found : callback.found)
        if (found.distance < -1e-4f) push += FromBt(found.normal) * -found.distance;
      if (push.SquaredLength() < 1e-10f) break;
      position += push;
    }
    return position;
  }

  // A capsule on a ledge touches its edge at a slant: the ground under its centre decides.
  bool SteepUnder(const btCollisionObject* self, Vector3 center, float reach, float cosSlope) {
    RayCallback callback;
    callback.impl = this;
    callback.ignore = self;
    callback.withTriggers = false;
    callback.from = ToBt(center);
    callback.to = ToBt(center - Vector3::Up() * reach);
    world.rayTest(callback.from, callback.to, callback);
    // The hits come in no set order, so the nearest is searched for.
    const auto nearest = std::min_element(callback.found.begin(), callback.found.end(),
                                          [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    // With a limit of 45 degrees cosSlope is about 0.71, so a 60 degree slope with normal.y 0.5 is
    // steep. No ground within reach does not count as steep.
    return nearest != callback.found.end() && FromBt(nearest->normal).Normalized().y < cosSlope;
  }

  // Moves the capsule in stages: out of what it sinks into, up by the rise and the step height,
  // across with sliding, then down again by the step and the fall. The flags gather what each
  // stage met. At the end the transform and the Bullet object are both placed.
  std::uint8_t Move(CharacterController& controller, Vector3 motion) {
    Sync(false);  // first: it may rebuild bodies
    SceneObject& owner = controller.Object();
    Body* body = nullptr;
    if (auto found = bodiesOf.find(&owner); found != bodiesOf.end())
      for (int slot : found->second)
        if (bodies[static_cast<std::size_t>(slot)]->controller == &controller)
          body = bodies[static_cast<std::size_t>(slot)].get();
    if (!body) {
      // Not in physics (no system, or disabled): it moves freely.
      owner.GetTransform().Translate(motion);
      return COLLIDED_NONE;
    }
    const float radius = std::max(controller.radius, 1e-3f);
    btCapsuleShape shape(radius, std::max(0.0f, controller.height - 2 * radius));
    const btCollisionObject* self = body->object.get();
    const float skin = std::max(controller.skinWidth, 1e-3f);
    // A surface's normal.y is the cosine of its slope, so steepness can be tested without angles:
    // below this value it is too steep.
    const float cosSlope = std::cos(math::Clamp(controller.slopeLimit, 0.0f, 90.0f) * DEG_TO_RAD);
    const Vector3 up = Vector3::Up();
    Transform& transform = owner.GetTransform();
    // From here on `position` is the capsule's centre; controller.center is taken off again at the
    // end.
    Vector3 position = Depenetrate(shape, self, transform.Position() + controller.center);
    // Taken after the push out, so going back to it cannot put the capsule into a wall again.
    const Vector3 start = position;
    std::uint8_t flags = COLLIDED_NONE;

    const Vector3 horizontal = {motion.x, 0, motion.z};
    const bool walking = horizontal.SquaredLength() > 1e-12f;
    const float rise = std::max(motion.y, 0.0f);
    // No stepping while rising: the step's way back down would eat the jump.
    const float step = walking && motion.y <= 0 ? std::max(controller.stepOffset, 0.0f) : 0.0f;

    // Across, sliding along what it meets; it never climbs here: steps and slopes are
    // taken by the step up before and the step down after.
    auto across = [&](Vector3 from, std::uint8_t& sideFlags, bool& blocked) {
      Vector3 remaining = horizontal;
      for (int i = 0; i < SLIDE_ITERATIONS && remaining.SquaredLength() > 1e-12f; ++i) {
        const float length = remaining.Length();
        const Vector3 direction = remaining / length;
        const Sweep sweep = SweepCapsule(shape, self, from, direction, length, skin);
        // Advances by the free part of the sweep, also when something was hit.
        from += direction * sweep.distance;
        if (!sweep.hit) break;
        blocked = true;
        // A slope gentle enough to walk on blocks this stage but sets no side flag; a surface
        // facing well downwards counts as overhead.
        if (sweep.normal.y < cosSlope) sideFlags |= sweep.normal.y < -0.5f ? COLLIDED_ABOVE : COLLIDED_SIDES;
        // Flattened, so that sliding cannot lift the capsule up a slope.
        const Vector3 wall = Vector3{sweep.normal.x, 0, sweep.normal.z}.Normalized();
        Vector3 rest = direction * (length - sweep.distance);
        // Removes the part that runs into the wall. With (0.6, 0, 0) left and a wall normal of
        // (-0.71, 0, 0.71), what remains is about (0.3, 0, 0.3), along the wall.
        rest -= wall * Vector3::Dot(rest, wall);
        remaining = rest;
      }
      return from;
    };
    // Horizontal distance only, since the two ways being compared run at different heights.
    auto travel = [](Vector3 a, Vector3 b) { return Vector3{b.x - a.x, 0, b.z - a.z}.Length(); };

    // Up: the rise of the move, plus the step height to walk over low ledges.
    float climbed = 0;
    if (rise + step > 0) {
      const Sweep sweep = SweepCapsule(shape, self, position, up, rise + step, skin);
      climbed = sweep.distance;
      // Only a rise that was cut short counts as bumping the head; a low ceiling that shortens the
      // step does not.
      if (sweep.hit && climbed < rise) flags |= COLLIDED_ABOVE;
      position += up * climbed;
    }
    // The part of the climb that belongs to the step, which may be less than stepOffset under a
    // ceiling. The way down has to give it back.
    float stepUsed = std::max(0.0f, climbed - rise);

    std::uint8_t sideFlags = COLLIDED_NONE;
    bool blocked = false;
    const Vector3 raised = position;
    position = across(raised, sideFlags, blocked);
    if (blocked && stepUsed > 0) {
      // Raised by the step it may meet what hangs low ahead (a lintel, a table top) that
      // the body itself passes under: then the way without the step wins.
      std::uint8_t lowFlags = COLLIDED_NONE;
      bool lowBlocked = false;
      // The same place without the step's lift.
      const Vector3 low = raised - up * stepUsed;
      const Vector3 lowEnd = across(low, lowFlags, lowBlocked);
      // The lower way must get farther by more than rounding, or the raised one is kept.
      if (travel(low, lowEnd) > travel(raised, position) + 1e-4f) {
        position = lowEnd;
        sideFlags = lowFlags;
        stepUsed = 0;
      }
    }
    flags |= sideFlags;

    // Down: back off the step, then the fall of the move; touching within the skin is ground.
    const float fall = std::max(-motion.y, 0.0f);
    // Step and fall are one sweep, so a capsule that stepped up lands on the ledge, or goes on
    // falling if there is none.
    Sweep down = SweepCapsule(shape, self, position, -up, stepUsed + fall, skin);
    position -= up * down.distance;
    const float startFeet = start.y - controller.height * 0.5f;
    // The contact point is compared with where the feet began. With the feet at 0.08 and a step of
    // 0.3, a contact above 0.381 is too high.
    const bool tooHigh = down.hit && down.point.y > startFeet + step + 1e-3f;
    // A slanted normal may come from a ledge's edge, so the ray under the centre has to agree. It
    // reaches from the centre to the feet plus the step and the skin.
    const bool tooSteep = down.hit && down.normal.y < cosSlope &&
                          SteepUnder(self, position, controller.height * 0.5f + stepUsed + skin, cosSlope);
    if (stepUsed > 0 && position.y > start.y + 1e-4f && (tooHigh || tooSteep)) {
      // The step landed it on a ledge above the step height or on ground too steep to stand on: a wall.
      position = start;
      flags |= COLLIDED_SIDES;
      down = SweepCapsule(shape, self, position, -up, fall, skin);
      position -= up * down.distance;
    }
    if (down.hit) flags |= COLLIDED_BELOW;

    transform.SetPosition(position - controller.center);
    // Moves the Bullet object too, so other queries and controllers in this frame meet it at its
    // new place.
    Place(*body, ReadPose(transform));
    return flags;
  }
};

PhysicsWorld::PhysicsWorld(const World& scene) : _impl(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::RefreshObject(SceneObject& object) { _impl->Refresh(object); }

// Ends the pairs of one collider now instead of at the next step, and returns their exits. With
// the pairs gone from the list, the next step does not report the same exits again.
std::vector<TriggerEvent> PhysicsWorld::ReleasePairs(const Collider& collider) {
  std::vector<TriggerEvent> exits;
  const std::uint32_t id = collider.PhysicsId();
  // The collider never entered physics, so it is in no pair.
  if (id == 0) return exits;
  // Erasing keeps the rest in order, which HasPair's binary search depends on.
  std::erase_if(_impl->pairs, [&](const PairKey& pair) {
    if (pair.a != id && pair.b != id) return false;
    exits.push_back({TriggerEvent::Kind::Exit, pair.first, pair.second});
    return true;
  });
  return exits;
}

bool PhysicsWorld::HasPair(const Collider& a, const Collider& b) const {
  // Put in the stored order, lower id first, so the arguments may come either way round.
  PairKey key{std::min(a.PhysicsId(), b.PhysicsId()), std::max(a.PhysicsId(), b.PhysicsId()), {}, {}};
  return std::binary_search(_impl->pairs.begin(), _impl->pairs.end(), key);
}

void PhysicsWorld::SyncTransforms() { _impl->Sync(false); }

// Runs one fixed step. The full Sync has to come before the simulation, so changed fields and
// targets count in this step, and the trigger pairs are read last, from the contacts it left.
std::vector<TriggerEvent> PhysicsWorld::Step(float seconds) {
  Impl& impl = *_impl;
  // Set before Sync, which uses it to turn drag into damping.
  if (seconds > 0) impl.step = seconds;
  impl.Sync(true);
  // With 0 substeps Bullet takes a single step of exactly `seconds`, without splitting or saving
  // up time.
  impl.world.stepSimulation(seconds, 0);
  impl.WriteBack();
  // Once per step rather than before every query: what rides on the moved bodies follows them.
  impl.Sync(false);
  // Bullet moves bodies after it last measured their boxes; queries before the next step need them now.
  impl.world.updateAabbs();
  return impl.FindTriggerPairs();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, QueryTriggers triggers,
                           RaycastHit* hit) {
  std::vector<RaycastHit> hits = _impl->Ray(origin, direction, maxDistance, mask, triggers, false);
  if (hits.empty()) return false;
  // Left alone on a miss, and a null `hit` asks only whether there was one.
  if (hit) *hit = std::move(hits.front());
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  return _impl->Ray(origin, direction, maxDistance, mask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                                   bool firstOnly) {
  return _impl->Overlap(center, radius, mask, triggers, firstOnly);
}

std::uint8_t PhysicsWorld::MoveCharacter(CharacterController& controller, Vector3 motion) {
  return _impl->Move(controller, motion);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& rigidbody) const {
  const Body* body = _impl->RigidBodyOf(rigidbody);
  // False as well for a kinematic body and for a Rigidbody that has no body here.
  return body && body->IsDynamic() && !body->object->isActive();
}

void PhysicsWorld::WakeUp(const Rigidbody& rigidbody) {
  if (const Body* body = _impl->RigidBodyOf(rigidbody)) body->object->activate(true);
}

void PhysicsWorld::SetSleepingEnabled(bool enabled) {
  // Remembered for bodies built later, as AddBody reads it; the loop sees to those that exist.
  _impl->sleeping = enabled;
  for (auto& body : _impl->bodies)
    if (body && body->IsDynamic()) body->object->forceActivationState(enabled ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

Vector3 PhysicsWorld::Gravity() const { return _impl->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  Impl& impl = *_impl;
  impl.gravity = gravity;
  impl.world.setGravity(ToBt(gravity));
  // The bodies ignore the world's gravity because of BT_DISABLE_WORLD_GRAVITY, so each one that
  // uses gravity is given the new value.
  for (auto& body : impl.bodies) {
    if (!body || !body->IsDynamic()) continue;
    const Rigidbody* rigidbody = body->rigidbody.Get();
    if (rigidbody && rigidbody->useGravity) {
      body->Rigid()->setGravity(ToBt(gravity));
      // A sleeping body would hang where it is until something else woke it.
      body->object->activate(true);
    }
  }
}

int PhysicsWorld::BulletObjectCount() const { return _impl->world.getNumCollisionObjects(); }

}  // namespace engine
