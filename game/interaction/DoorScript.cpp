#include "game/interaction/DoorScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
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

void DoorScript::Open(engine::SceneObject* opener) {
  if (opener) HoldOpen(*opener);
  PlayOpenClip(true);
  isOpened = true;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_Wooden_Open_At(GetTransform().Position());
}

void DoorScript::PlayOpenClip(bool forwards) {
  engine::Animation* clip = animation.Get();
  if (!clip) return;
  clip->SetTime(OPEN_CLIP, forwards ? 0 : clip->Length(OPEN_CLIP));
  clip->SetSpeed(OPEN_CLIP, forwards ? 1.0f : -1.0f);
  clip->Play(OPEN_CLIP);
}

DoorScript* DoorScript::OtherWing() const {
  for (engine::Collider* collider : engine::Physics::OverlapSphere(GetTransform().Position(), OTHER_WING_RADIUS))
    if (DoorScript* door = collider->Object().GetComponent<DoorScript>(); door && door != this) return door;
  return nullptr;
}

engine::Routine DoorScript::DelayedOpen() {
  LastTimeTry -= DEBOUNCE_SECONDS;  // lets the call below through the debounce
  co_await engine::WaitForSeconds{DELAYED_OPEN_SECONDS};
  TryToOpen(nullptr);
}
