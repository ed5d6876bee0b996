#include "game/interaction/BoxScript.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/AudioManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

void BoxScript::Describe(engine::ClassBuilder<BoxScript>& c) {
  c.Field("isHolding", &BoxScript::isHolding)
      .State("rigidbody", &BoxScript::rigidbody)
      .State("initialSize", &BoxScript::initialSize)
      .Method("Interact", &BoxScript::Interact);
}

void BoxScript::Start() {
  rigidbody = GetComponent<engine::Rigidbody>();
  if (!rigidbody) engine::Log::Error("BoxScript on '", Name(), "': no Rigidbody; the box cannot be carried");
  // Kept for Drop, because PickUp overwrites the scale.
  initialSize = GetTransform().LocalScale();
}

void BoxScript::Interact() {
  if (isHolding)
    Drop();
  else
    PickUp();
}

void BoxScript::SetBoxCollider(bool enabled) {
  if (engine::BoxCollider* collider = GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

void BoxScript::PickUp() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  CameraScript* camera = CameraScript::Instance.Get();
  engine::Rigidbody* body = rigidbody.Get();
  // Checked before anything changes, so a failed pick-up leaves no half-carried box behind.
  if (!hero || !camera || !body) {
    engine::Log::Error("BoxScript on '", Name(), "': needs the player, the camera and its Rigidbody to be carried");
    return;
  }
  if (hero->isHoldingBox) return;
  isHolding = true;
  // An absolute scale, not a factor on the box's own: boxes of scale 1 and scale 2 are both
  // carried at 0.5.
  GetTransform().SetLocalScale(engine::Vector3::One() * CARRIED_SCALE);
  hero->isHoldingBox = true;
  body->isKinematic = true;
  body->useGravity = false;
  GetTransform().SetParent(&camera->GetTransform(), false);
  SetBoxCollider(false);
  GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  GetTransform().SetLocalPosition(CARRIED_POSITION);
  if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) hands->Switch_Hand(Hand_Type::Free);
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Grab();
}

void BoxScript::Drop() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  engine::Rigidbody* body = rigidbody.Get();
  if (!hero || !hero->isHoldingBox || !body) return;
  isHolding = false;
  GetTransform().SetLocalScale(initialSize);
  hero->isHoldingBox = false;
  // Has to come before the impulse, since a kinematic body does not respond to forces.
  body->isKinematic = false;
  SetBoxCollider(true);
  body->useGravity = true;
  hero->RemovingBox();
  // The box was lined up with the camera when picked up, so its forward is the way the player
  // looks. Forward plus up has length 1.41, which makes the throw about 4.2 newton-seconds at 45
  // degrees above the view.
  body->AddImpulse((GetTransform().Forward() + GetTransform().Up()) * THROW_IMPULSE);
  GetTransform().SetParent(nullptr, true);
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Grab();
}
