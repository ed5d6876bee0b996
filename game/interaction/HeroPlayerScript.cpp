#include "game/interaction/HeroPlayerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/core/AdvancedGameManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"

void HeroPlayerScript::Describe(engine::ClassBuilder<HeroPlayerScript>& c) {
  c.Field("firstPersonController", &HeroPlayerScript::firstPersonController)
      .Field("characterController", &HeroPlayerScript::characterController)
      .Field("BodyCapsule", &HeroPlayerScript::BodyCapsule)
      .Field("Health", &HeroPlayerScript::Health)
      .Field("Stamina", &HeroPlayerScript::Stamina)
      .Field("Fullness", &HeroPlayerScript::Fullness)
      .Field("Hydration", &HeroPlayerScript::Hydration)
      .Field("Keys_Grabbed", &HeroPlayerScript::Keys_Grabbed)
      .Field("currentKeyIdinHands", &HeroPlayerScript::currentKeyIdinHands)
      .Field("FPSHands", &HeroPlayerScript::FPSHands)
      .Field("isHoldingBox", &HeroPlayerScript::isHoldingBox)
      .Field("isHeroBusy", &HeroPlayerScript::isHeroBusy)
      .Field("LayersToCheck", &HeroPlayerScript::LayersToCheck)
      .Method("PointerDown", &HeroPlayerScript::PointerDown)
      .Method("PointerUp", &HeroPlayerScript::PointerUp)
      .Method("Grab_Key", &HeroPlayerScript::Grab_Key)
      .Method("SetHeroBusy", &HeroPlayerScript::SetHeroBusy)
      .Method("Eat", &HeroPlayerScript::Eat)
      .Method("Drink", &HeroPlayerScript::Drink)
      .Method("Heal", &HeroPlayerScript::Heal)
      .Method("GetDamage", &HeroPlayerScript::GetDamage)
      .Method("IncreaseStamina", &HeroPlayerScript::IncreaseStamina)
      .Method("CheckHungrinessAndThirst", &HeroPlayerScript::CheckHungrinessAndThirst)
      .Method("Rest", &HeroPlayerScript::Rest)
      .Method("ActivatePlayer", &HeroPlayerScript::ActivatePlayer)
      .Method("ActivatePlayerInputs", &HeroPlayerScript::ActivatePlayerInputs)
      .Method("DeactivatePlayer", &HeroPlayerScript::DeactivatePlayer)
      .Method("ChangeTag", &HeroPlayerScript::ChangeTag)
      .Method("RemovingBox", &HeroPlayerScript::RemovingBox);
}

void HeroPlayerScript::Awake() { Instance = this; }

void HeroPlayerScript::Start() {
  TotalHealth = Health;
  TotalStamina = Stamina;
  TotalFullness = Fullness;
  TotalHydration = Hydration;
  engine::Time::SetScale(1);
  RedrawHealth();
  RedrawStamina();
}

void HeroPlayerScript::RedrawHealth() { OnVitalsChanged.Invoke(Vital::Health); }

void HeroPlayerScript::RedrawStamina() { OnVitalsChanged.Invoke(Vital::Stamina); }

void HeroPlayerScript::Eat(float amount) {
  Fullness = std::min(Fullness + amount, MAX_FULLNESS);
  OnVitalsChanged.Invoke(Vital::Fullness);
}

void HeroPlayerScript::Drink(float amount) {
  Hydration = std::min(Hydration + amount, MAX_HYDRATION);
  OnVitalsChanged.Invoke(Vital::Hydration);
}

void HeroPlayerScript::Heal() {
  // With TotalHealth 100, health 30 becomes 80 and health 70 becomes 100.
  Health = std::min(Health + HEAL_AMOUNT, TotalHealth);
  RedrawHealth();
}

void HeroPlayerScript::GetDamage(int Damage) {
  Health -= static_cast<float>(Damage);
  // Raised before the clamp: with health 10 and damage 25, listeners of OnHurt can read -15, while
  // OnVitalsChanged is raised with 0.
  OnHurt.Invoke();
  if (Health < 0) Health = 0;
  RedrawHealth();
  if (CameraScript* camera = CameraScript::Instance.Get())
    camera->fCamShakeImpulse = CameraScript::HURT_SHAKE;
  else
    engine::Log::Error("HeroPlayerScript.GetDamage: CameraScript.Instance is missing; no shake");
  // From here on only death is handled; movement is already off when OnDied is raised.
  if (IsAlive()) return;
  SetMovement(false);
  OnDied.Invoke();
  if (FPSHands)
    FPSHands->SetActive(false);
  else
    engine::Log::Error("HeroPlayerScript on '", Name(), "': FPSHands is not set; the hands stay at game over");
}

void HeroPlayerScript::IncreaseStamina() {
  // One point per tick, so with the default 1000 an empty bar refills in about 50 seconds. Holding
  // left shift blocks it even when the player is not moving.
  if (Stamina >= TotalStamina || !IsAlive() || engine::Input::GetKey(engine::Key::LeftShift)) return;
  Stamina += 1;
  RedrawStamina();
}

// Starvation is dealt as one blow larger than the health left. The added 1 covers rounding down:
// health 62.5 rounds to 62, and the damage is 63.
void HeroPlayerScript::CheckHungrinessAndThirst() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) {
    engine::Log::Error("HeroPlayerScript.CheckHungrinessAndThirst: AdvancedGameManager.Instance is missing; skipped");
    return;
  }
  if (IsAlive() && manager->HungrinessActive) {
    // With a HungerSpeed of 5, a fullness of 100 lasts 20 ticks, which is 10 minutes. The clamp
    // gives exactly 0, and the test for starvation below relies on that.
    Fullness = std::max(Fullness - manager->HungerSpeed, 0.0f);
    OnVitalsChanged.Invoke(Vital::Fullness);
  }
  if (IsAlive() && manager->ThirstActive) {
    Hydration = std::max(Hydration - manager->ThirstSpeed, 0.0f);
    OnVitalsChanged.Invoke(Vital::Hydration);
  }
  // Starving or dying of thirst takes all the health that is left.
  if (IsAlive() && (Fullness == 0 || Hydration == 0)) GetDamage(static_cast<int>(std::nearbyint(Health)) + 1);
}

// Switches the controller and the collider independently: if one is missing it is logged and the
// other still follows.
void HeroPlayerScript::SetMovement(bool enabled) {
  if (FirstPersonController* movement = firstPersonController.Get())
    movement->SetEnabled(enabled);
  else
    engine::Log::Error("HeroPlayerScript on '", Name(), "': firstPersonController is not set");
  if (engine::Collider* collider = characterController.Get())
    collider->SetEnabled(enabled);
  else
    engine::Log::Error("HeroPlayerScript on '", Name(), "': characterController is not set");
}

void HeroPlayerScript::ActivatePlayer() {
  engine::Transform& player = GetTransform();
  player.SetRotation(engine::Quaternion::Identity());
  // Set last, so it is the one that holds: under a turned parent the player ends up facing as the
  // parent does.
  player.SetLocalRotation(engine::Quaternion::Identity());
  SetMovement(true);
}

void HeroPlayerScript::ActivatePlayerInputs() { SetMovement(true); }

void HeroPlayerScript::DeactivatePlayer() { SetMovement(false); }

void HeroPlayerScript::ChangeTag(bool hide) { Object().SetTag(hide ? "Untagged" : "Player"); }

void HeroPlayerScript::RemovingBox() { StartRoutine(LetGoOfBox()); }

engine::Routine HeroPlayerScript::LetGoOfBox() {
  // The dropped box would otherwise be pushed by the body that held it.
  for (const auto* collider : {&BodyCapsule, &characterController})
    if (engine::Collider* c = collider->Get()) c->SetEnabled(false);
  // The colliders are looked up afresh after the wait, since either may have gone in the meantime.
  co_await engine::WaitForSeconds{BOX_RELEASE_SECONDS};
  for (const auto* collider : {&BodyCapsule, &characterController})
    if (engine::Collider* c = collider->Get()) c->SetEnabled(true);
}
