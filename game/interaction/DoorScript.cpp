#include "game/interaction/DoorScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerNotices.h"
#include "game/player/HeroPlayerScript.h"

void DoorScript::Describe(engine::ClassBuilder<DoorScript>& c) {
  c.Field("isLocked", &DoorScript::isLocked)
      .Field("giveLockMessage", &DoorScript::giveLockMessage)
      .Field("isOpened", &DoorScript::isOpened)
      .Field("KeyID_ToOpen", &DoorScript::KeyID_ToOpen)
      .Field("leftDoor", &DoorScript::leftDoor)
      .Field("closeDistance", &DoorScript::closeDistance)
      .State("openers", &DoorScript::openers)
      .State("LastTimeTry", &DoorScript::LastTimeTry)
      .Method("TryToOpen", &DoorScript::TryToOpen)
      .Method("UnlockAndOpen", &DoorScript::UnlockAndOpen);
}

void DoorScript::Start() {
  animation = GetComponent<engine::Animation>();
  if (!animation)
    engine::Log::Error("DoorScript on '", Name(), "': no Animation with \"DoorOpen\"; the door never moves");
}

void DoorScript::Update() {
  const engine::Vector3 here = GetTransform().Position();
  std::erase_if(openers, [&](const engine::Ref<engine::SceneObject>& opener) {
    return !opener || engine::Vector3::Distance(opener->GetTransform().Position(), here) > closeDistance;
  });
  if (isOpened && openers.empty()) TryToOpen(nullptr);
  StopAgainstBodies();
}

void DoorScript::StopAgainstBodies() {
  engine::Animation* clip = animation.Get();
  if (!clip || !clip->IsPlaying(OPEN_CLIP)) return;
  const float speed = _stoppedSpeed != 0 ? _stoppedSpeed : clip->Speed(OPEN_CLIP);
  // The sense the leaf turns in, learnt from how it moved while the clip ran forwards or back.
  const engine::Vector3 facing = GetTransform().Right();
  const float turned = engine::Vector3::Cross(_lastFacing, facing).y;
  if (_stoppedSpeed == 0 && speed != 0 && std::abs(turned) > 1e-5f) _swingSense = (turned > 0) == (speed > 0) ? 1 : -1;
  _lastFacing = facing;
  if (_swingSense == 0 || speed == 0) return;
  const bool blocked = BodyAhead(speed > 0 ? _swingSense : -_swingSense);
  if (blocked && _stoppedSpeed == 0) {
    _stoppedSpeed = speed;
    clip->SetSpeed(OPEN_CLIP, 0);
  } else if (!blocked && _stoppedSpeed != 0) {
    clip->SetSpeed(OPEN_CLIP, _stoppedSpeed);
    _stoppedSpeed = 0;
  }
}

// In the leaf's own space it lies along +x from the hinge; turning by +1 about the up axis, its
// moving face is the one towards -z.
bool DoorScript::BodyAhead(int turning) const {
  const engine::BoxCollider* leaf = GetComponent<engine::BoxCollider>();
  if (!leaf) return false;
  const engine::Vector3 half = leaf->size * 0.5f;
  const float reach = leaf->center.x + half.x;
  const float ahead = turning > 0 ? -1.0f : 1.0f;
  for (engine::CharacterController* body : GetWorld().Live<engine::CharacterController>()) {
    const engine::Vector3 centre = GetTransform().InverseTransformPoint(body->GetTransform().Position() + body->center);
    const float radius = body->radius;
    const bool alongside = std::hypot(centre.x, centre.z) < reach + radius && centre.x > -radius;
    const bool level = std::abs(centre.y - leaf->center.y) < half.y + body->height / 2;
    const float inFront = (centre.z - leaf->center.z) * ahead - half.z;
    if (alongside && level && inFront > -radius && inFront < radius + BODY_GAP) return true;
  }
  return false;
}

void DoorScript::TryToOpen(engine::SceneObject* opener) {
  const float now = static_cast<float>(engine::Time::GameTime());
  if (now <= LastTimeTry + DEBOUNCE_SECONDS) return;
  LastTimeTry = now;
  if (!isLocked) {
    if (isOpened)
      Close();
    else
      Open(opener);
    return;
  }
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  const bool hasKey =
      hero && std::find(hero->Keys_Grabbed.begin(), hero->Keys_Grabbed.end(), KeyID_ToOpen) != hero->Keys_Grabbed.end();
  if (hasKey) {
    Unlock();
    if (DoorScript* other = OtherWing()) other->UnlockAndOpen();
    StartRoutine(DelayedOpen());
    return;
  }
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_TryOpen_At(GetTransform().Position());
  if (giveLockMessage) PlayerNotices::Warn(LOCKED_MESSAGE);
}

void DoorScript::UnlockAndOpen() {
  isLocked = false;
  StartRoutine(DelayedOpen());
}

void DoorScript::Unlock() {
  isLocked = false;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_UnLock_At(GetTransform().Position());
}

void DoorScript::Close() {
  isOpened = false;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_Close_At(GetTransform().Position());
  PlayOpenClip(false);
}

void DoorScript::HoldOpen(engine::SceneObject& opener) {
  const bool known = std::any_of(openers.begin(), openers.end(),
                                 [&](const engine::Ref<engine::SceneObject>& held) { return held.Get() == &opener; });
  if (!known) openers.emplace_back(&opener);
}

bool DoorScript::Swinging() const {
  const engine::Animation* clip = animation.Get();
  if (!clip || !clip->IsPlaying(OPEN_CLIP)) return false;
  // A clip that clamps at its end keeps playing there, at rest.
  const float speed = clip->Speed(OPEN_CLIP);
  const double time = clip->Time(OPEN_CLIP);
  return speed > 0 ? time < clip->Length(OPEN_CLIP) : speed < 0 ? time > 0 : true;
}

bool DoorScript::SweepsTowards(engine::Vector3 point, float margin) const {
  if (!Swinging()) return false;
  const engine::BoxCollider* leaf = GetComponent<engine::BoxCollider>();
  if (!leaf || _swingSense == 0) return true;
  const float speed = _stoppedSpeed != 0 ? _stoppedSpeed : animation->Speed(OPEN_CLIP);
  const int turning = speed > 0 ? _swingSense : -_swingSense;
  // In the leaf's own space, as BodyAhead sees it: along +x from the hinge, moving towards -z when turning by +1.
  const engine::Vector3 local = GetTransform().InverseTransformPoint(point);
  const float reach = std::abs(leaf->center.x) + leaf->size.x / 2;
  const float ahead = (local.z - leaf->center.z) * (turning > 0 ? -1.0f : 1.0f);
  const float along = leaf->center.x < 0 ? -local.x : local.x;
  return ahead > 0 && along > -margin && std::hypot(local.x, local.z) < reach + margin;
}

void DoorScript::Open(engine::SceneObject* opener) {
  if (opener) HoldOpen(*opener);
  PlayOpenClip(true);
  isOpened = true;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_Wooden_Open_At(GetTransform().Position());
}

void DoorScript::PlayOpenClip(bool forwards) {
  engine::Animation* clip = animation.Get();
  if (!clip) return;
  _stoppedSpeed = 0;  // a new swing: whatever held the last one is looked at again
  clip->SetTime(OPEN_CLIP, forwards ? 0 : clip->Length(OPEN_CLIP));
  clip->SetSpeed(OPEN_CLIP, forwards ? 1.0f : -1.0f);
  clip->Play(OPEN_CLIP);
}

// Gives the first other door the query returns, not the nearest; only a collider on the same
// object as a DoorScript counts.
DoorScript* DoorScript::OtherWing() const {
  for (engine::Collider* collider : engine::Physics::OverlapSphere(GetTransform().Position(), OTHER_WING_RADIUS))
    if (DoorScript* door = collider->Object().GetComponent<DoorScript>(); door && door != this) return door;
  return nullptr;
}

engine::Routine DoorScript::DelayedOpen() {
  // After a try at 10.0 the stamp becomes 9.0, so the call half a second later passes, as 10.5 is
  // more than 9.0 + 1. Without this it would be refused.
  LastTimeTry -= DEBOUNCE_SECONDS;  // lets the call below through the debounce
  co_await engine::WaitForSeconds{DELAYED_OPEN_SECONDS};
  TryToOpen(nullptr);
}
