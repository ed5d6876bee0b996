// BoxScript: a box the player picks up, carries in front of the camera at half
// size and throws forwards and upwards; one box at a time.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

class BoxScript : public engine::Component {
 public:
  static constexpr float CARRIED_SCALE = 0.5f;
  static constexpr float THROW_IMPULSE = 3;  // newton-seconds along forward + up
  static inline const engine::Vector3 CARRIED_POSITION{0, -0.3f, 0.4f};

  bool isHolding = false;
  engine::Ref<engine::Rigidbody> rigidbody;  // found at start
  engine::Vector3 initialSize = engine::Vector3::One();

  static void Describe(engine::ClassBuilder<BoxScript>& c);

  void Start() override;
  void Interact();

 private:
  void PickUp();
  void Drop();
  void SetBoxCollider(bool enabled);
};
