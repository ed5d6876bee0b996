#include "game/player/HeroPlayerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameActions.h"
#include "game/core/PlayerNotices.h"
#include "game/player/AimCondition.h"
#include "game/player/AimedItem.h"
#include "game/player/AimedPiece.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/town/DayNightManager.h"

namespace {

bool IsMobile() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  return manager && manager->controllerType == ControllerType::Mobile;
}

// The first component of `object` that is an `Interface`, or null.
template <class Interface>
engine::Component* Implementing(const engine::SceneObject& object) {
  for (const auto& component : object.Components())
    if (dynamic_cast<Interface*>(component.get())) return component.get();
  return nullptr;
}

// A condition on `object` hides it from the aim (a piece being placed).
bool HiddenFromAim(const engine::SceneObject& object) {
  for (const auto& component : object.Components())
    if (const auto* condition = dynamic_cast<const AimCondition*>(component.get());
        condition && condition->HidesFromAim())
      return true;
  return false;
}

// No condition on `object` forbids its outline (a collectable not to be taken yet).
bool HighlightAllowed(const engine::SceneObject& object) {
  for (const auto& component : object.Components())
    if (const auto* condition = dynamic_cast<const AimCondition*>(component.get());
        condition && !condition->AllowsHighlight())
      return false;
  return true;
}

}  // namespace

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
      .State("TotalHealth", &HeroPlayerScript::TotalHealth)
      .State("TotalStamina", &HeroPlayerScript::TotalStamina)
      .State("TotalFullness", &HeroPlayerScript::TotalFullness)
      .State("TotalHydration", &HeroPlayerScript::TotalHydration)
      .State("LastInteractedTime", &HeroPlayerScript::LastInteractedTime)
      .State("isButtonInteractHeld", &HeroPlayerScript::isButtonInteractHeld)
      .State("InteractableObject", &HeroPlayerScript::InteractableObject)
      .State("GrableObject", &HeroPlayerScript::GrableObject)
      .Method("Interact", &HeroPlayerScript::Interact)
      .Method("GrabBack", &HeroPlayerScript::GrabBack)
      .Method("Repair", &HeroPlayerScript::Repair)
      .Method("GrabTheItemBackToInventory", &HeroPlayerScript::GrabTheItemBackToInventory)
      .Method("PointerDown", &HeroPlayerScript::PointerDown)
      .Method("PointerUp", &HeroPlayerScript::PointerUp)
      .Method("Grab_Key", &HeroPlayerScript::Grab_Key)
      .Method("GetCurrentKey", &HeroPlayerScript::GetCurrentKey)
      .Method("SetHeroBusy", &HeroPlayerScript::SetHeroBusy)
      .Method("GetHeroBusy", &HeroPlayerScript::GetHeroBusy)
      .Method("IsAlive", &HeroPlayerScript::IsAlive)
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
  StartRoutine(TickStamina());
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (manager && (manager->HungrinessActive || manager->ThirstActive)) StartRoutine(TickHunger());
  DayNightManager::OnClearPlayerAim.Subscribe(this, [this] { LetGoOfItem(); });
}

engine::Routine HeroPlayerScript::TickStamina() {
  while (true) {
    co_await engine::WaitForSeconds{STAMINA_TICK_SECONDS};
    const FirstPersonController* movement = firstPersonController.Get();
    if (!movement || !movement->isRunning) IncreaseStamina();
  }
}

engine::Routine HeroPlayerScript::TickHunger() {
  while (true) {
    co_await engine::WaitForSeconds{HUNGER_TICK_SECONDS};
    CheckHungrinessAndThirst();
  }
}

void HeroPlayerScript::Update() {
  if (!engine::Camera::Main()) return;
  Aim();
  const AimedItem* item = Item();
  if (!item) return;
  if (IsMobile()) {
    // The held touch button repeats work steps at their own pace.
    if (isButtonInteractHeld && item->IsWork()) Interact();
  } else {
    DesktopKeys();
  }
}

bool HeroPlayerScript::ToolFits(const AimedItem& item) {
  if (item.NeededTool() == Hand_Type::Any) return true;
  const FPSHandRotator* hands = FPSHandRotator::Instance.Get();
  return hands && hands->Current_HandType == item.NeededTool();
}

AimedItem* HeroPlayerScript::Item() const { return dynamic_cast<AimedItem*>(InteractableObject.Get()); }

AimedPiece* HeroPlayerScript::Piece() const { return dynamic_cast<AimedPiece*>(GrableObject.Get()); }

engine::Vector2 HeroPlayerScript::AimPoint() {
  return {static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2};
}

void HeroPlayerScript::LetGoOfItem() {
  AimedItem* item = Item();
  if (!item) return;
  item->SetOutline(false);
  OnAimHighlight.Invoke(false);
  item->ResetWork();
  InteractableObject = nullptr;
}

void HeroPlayerScript::Aim() {
  engine::Camera* camera = engine::Camera::Main();
  const engine::Vector2 aim = AimPoint();
  const engine::Ray ray = camera->ScreenPointToRay({aim.x, aim.y, 0});
  // The reach counts from the eye, not from the near plane.
  engine::RaycastHit hit;
  const bool any = engine::Physics::Raycast(camera->GetTransform().Position(), ray.direction, REACH, hit, LayersToCheck,
                                            engine::QueryTriggers::Ignore);
  engine::SceneObject* object = any ? hit.object.Get() : nullptr;
  if (!object || isHoldingBox) {
    if (GrableObject) ForgetPlacedPiece();
    if (engine::Component* held = InteractableObject.Get()) {
      AimedItem* item = Item();
      if (item && (held->Object().CompareTag("Item") || held->Object().CompareTag("Character"))) {
        if (!held->Enabled()) return;
        item->SetOutline(false);
        OnAimHighlight.Invoke(false);
        item->ResetWork();
      }
      if (!isHoldingBox) InteractableObject = nullptr;
    }
  } else {
    const bool placing = HiddenFromAim(*object);
    engine::Component* equipment = Implementing<AimedPiece>(*object);
    const bool tagged = object->CompareTag("Item") || object->CompareTag("Character");
    if (object->CompareTag("Item") && equipment && !placing) {
      AimAtEquipment(*equipment);
    } else if (GrableObject) {
      ForgetPlacedPiece();
    }
    if (tagged && !placing) {
      if (!AimAtItem(*object)) return;
    } else if (!equipment || placing) {
      LetGoOfItem();
    }
  }
  if (!InteractableObject) OnAimHighlight.Invoke(false);
}

// The aim has left a placed piece: neither of its prompts stays behind.
void HeroPlayerScript::ForgetPlacedPiece() {
  GrableObject = nullptr;
  OnGrabHint.Invoke(false);
  OnRepairHint.Invoke(false);
}

void HeroPlayerScript::AimAtEquipment(engine::Component& equipment) {
  if (GrableObject.Get() != &equipment) {
    GrableObject = &equipment;
    OnGrabHint.Invoke(true);
  }
  const AimedPiece* piece = Piece();
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  const bool desktop = manager && manager->controllerType == ControllerType::PC;
  if (desktop && engine::InputActions::GetDown(GameActions::GRAB)) {
    GrabTheItemBackToInventory(&equipment);
    OnGrabHint.Invoke(false);
    return;
  }
  if (piece && piece->NeedsRepair()) {
    OnRepairHint.Invoke(true);
    if (desktop && engine::InputActions::GetUp(GameActions::REPAIR)) Repair();
  }
}

bool HeroPlayerScript::AimAtItem(engine::SceneObject& hit) {
  engine::Component* found = Implementing<AimedItem>(hit);
  AimedItem* item = dynamic_cast<AimedItem*>(found);
  if (!item || !found->Enabled() || item->IsUsedUp()) return false;
  // Straight from one item to another: the first one's highlight goes.
  if (AimedItem* previous = Item(); previous && previous != item) {
    previous->SetOutline(false);
    previous->ResetWork();
  }
  InteractableObject = found;
  if (!isHoldingBox && HighlightAllowed(hit)) {
    item->SetOutline(true);
    OnAimHighlight.Invoke(true);
  }
  return true;
}

void HeroPlayerScript::DesktopKeys() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  AimedItem* item = Item();
  if (!manager || !item) return;
  if (item->IsWork()) {
    if (engine::InputActions::Get(GameActions::INTERACT)) {
      Interact();  // the work step, and the item's interaction once the ring is empty
    } else if (engine::Input::GetMouseButtonUp(0)) {
      item->ResetWork();
    }
    return;
  }
  if (engine::InputActions::GetUp(GameActions::INTERACT)) Interact();
}

void HeroPlayerScript::ShowNeededTool(Hand_Type needed) {
  const auto names = EnumNames(Hand_Type{});
  const std::string text = std::string(names[static_cast<std::size_t>(needed)]) + " Needed!";
  PlayerNotices::Warn(text);
}

void HeroPlayerScript::WorkStep(AimedItem& item) {
  if (!item.TakeWorkStep(static_cast<float>(engine::Time::GameTime()), WORK_STEP_SECONDS)) return;
  SetHeroBusy(true);
  if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) hands->AnimateHand(item.Kind());
}

bool HeroPlayerScript::FinishWorkIfDone(AimedItem& item) {
  if (!item.ShowWorkDone()) return false;
  item.ResetWork();
  item.Use();
  FPSHandRotator* hands = FPSHandRotator::Instance.Get();
  if (hands && hands->Current_HandType == Hand_Type::Build) hands->Switch_Hand(Hand_Type::Free);
  return true;
}

void HeroPlayerScript::Interact() {
  AimedItem* item = Item();
  if (!item) return;
  if (!ToolFits(*item)) {
    ShowNeededTool(item->NeededTool());
    return;
  }
  if (item->IsWork()) {
    WorkStep(*item);
    FinishWorkIfDone(*item);
    return;
  }
  if (item->IsCarriedBox()) {
    item->Use();
    return;
  }
  if (item->IsUsedUp()) return;
  const InteractionType type = item->Kind();
  item->Use();
  if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) hands->AnimateHand(type);
}

void HeroPlayerScript::GrabBack() {
  if (engine::Component* equipment = GrableObject.Get()) GrabTheItemBackToInventory(equipment);
  OnGrabHint.Invoke(false);
}

void HeroPlayerScript::GrabTheItemBackToInventory(engine::Component* itemDetail) {
  AimedPiece* piece = dynamic_cast<AimedPiece*>(itemDetail);
  if (!piece) return;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Item_Grab();
  const bool aimed = GrableObject.Get() == itemDetail;
  if (piece->TakeBack() && aimed) GrableObject = nullptr;
}

void HeroPlayerScript::Repair() {
  const FPSHandRotator* hands = FPSHandRotator::Instance.Get();
  if (!hands || hands->Current_HandType != Hand_Type::Repair) {
    ShowNeededTool(Hand_Type::Repair);
    return;
  }
  AimedPiece* equipment = Piece();
  int price = 0;
  if (!equipment || !equipment->FindRepairPrice(price)) return;
  AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) return;
  manager->UpdatePlayerValues();
  if (manager->playerValues.Money < price) {
    PlayerNotices::Warn(INSUFFICIENT_MONEY);
    return;
  }
  equipment->Fix();
  if (FPSHandRotator* tools = FPSHandRotator::Instance.Get()) tools->AnimateHand(InteractionType::Repair);
  manager->Spend(price);
  OnRepairHint.Invoke(false);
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
  Health = std::min(Health + HEAL_AMOUNT, TotalHealth);
  RedrawHealth();
}

void HeroPlayerScript::GetDamage(int Damage) {
  Health -= static_cast<float>(Damage);
  OnHurt.Invoke();
  if (Health < 0) Health = 0;
  RedrawHealth();
  if (CameraScript* camera = CameraScript::Instance.Get())
    camera->fCamShakeImpulse = CameraScript::HURT_SHAKE;
  else
    engine::Log::Error("HeroPlayerScript.GetDamage: CameraScript.Instance is missing; no shake");
  if (IsAlive()) return;
  SetMovement(false);
  OnDied.Invoke();
  if (FPSHands)
    FPSHands->SetActive(false);
  else
    engine::Log::Error("HeroPlayerScript on '", Name(), "': FPSHands is not set; the hands stay at game over");
}

void HeroPlayerScript::IncreaseStamina() {
  if (Stamina >= TotalStamina || !IsAlive() || engine::InputActions::Get(GameActions::RUN)) return;
  Stamina += 1;
  RedrawStamina();
}

void HeroPlayerScript::CheckHungrinessAndThirst() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) {
    engine::Log::Error("HeroPlayerScript.CheckHungrinessAndThirst: AdvancedGameManager.Instance is missing; skipped");
    return;
  }
  if (IsAlive() && manager->HungrinessActive) {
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
  co_await engine::WaitForSeconds{BOX_RELEASE_SECONDS};
  for (const auto* collider : {&BodyCapsule, &characterController})
    if (engine::Collider* c = collider->Get()) c->SetEnabled(true);
}
