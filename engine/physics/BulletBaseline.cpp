/*
 * Builds a plain Bullet scene of unit boxes stacked in columns on a fixed floor, steps it and
 * casts rays down into it. Step refreshes the bounding boxes that CastDown's rays are tested
 * against.
 */
#include "engine/physics/BulletBaseline.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

struct BulletBaseline::Scene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape floorShape{btVector3(100, 0.5f, 100)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btCollisionObject floor;
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  // Members are destroyed in reverse order, the boxes and the floor before the world, so they
  // leave it here while they still exist.
  ~Scene() {
    for (auto& box : boxes) world.removeRigidBody(box.get());
    world.removeCollisionObject(&floor);
  }
};

std::vector<Vector3> BulletBaseline::ColumnBases(int columns) {
  // The side of the smallest square grid that holds all columns: 10 columns give 4, and column 5
  // stands at x 2, z 2. With none, the loop never divides by the side.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(columns))));
  std::vector<Vector3> bases;
  for (int i = 0; i < columns; ++i)
    bases.push_back({static_cast<float>(i % side) * 2.0f, 0, static_cast<float>(i / side) * 2.0f});
  return bases;
}

BulletBaseline::BulletBaseline(int columns, int perColumn) : _scene(std::make_unique<Scene>()) {
  Scene& s = *_scene;
  s.world.setGravity(btVector3(0, -9.81f, 0));
  s.world.setForceUpdateAllAabbs(false);
  s.floor.setCollisionShape(&s.floorShape);
  // Half a metre thick each way, the floor has its top at height 0, where the lowest boxes,
  // centred at 0.5, rest.
  s.floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
  s.world.addCollisionObject(&s.floor);
  btVector3 inertia(0, 0, 0);
  s.boxShape.calculateLocalInertia(1, inertia);
  for (const Vector3& base : ColumnBases(columns)) {
    for (int level = 0; level < perColumn; ++level) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &s.boxShape, inertia);
      info.m_startWorldTransform =
          btTransform(btQuaternion::getIdentity(), btVector3(base.x, 0.5f + static_cast<float>(level), base.z));
      auto box = std::make_unique<btRigidBody>(info);
      // Keeps resting boxes from falling asleep, so each step works on all of them.
      box->setActivationState(DISABLE_DEACTIVATION);
      s.world.addRigidBody(box.get());
      s.boxes.push_back(std::move(box));
    }
  }
}

BulletBaseline::~BulletBaseline() = default;

void BulletBaseline::Step(float seconds) {
  // With 0 substeps, Bullet takes one step of exactly `seconds` instead of dividing it into fixed
  // ones.
  _scene->world.stepSimulation(seconds, 0);
  _scene->world.updateAabbs();  // as our layer does, so that rays after the step see the boxes where they are
}

int BulletBaseline::CastDown(const std::vector<Vector3>& origins, float length, float& heightSum) const {
  int hits = 0;
  for (const Vector3& origin : origins) {
    const btVector3 from(origin.x, origin.y, origin.z);
    const btVector3 to = from - btVector3(0, length, 0);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    _scene->world.rayTest(from, to, callback);
    if (!callback.hasHit()) continue;
    ++hits;
    // Added to what the caller passed in, not reset; misses add nothing.
    heightSum += callback.m_hitPointWorld.y();
  }
  return hits;
}

}  // namespace engine
