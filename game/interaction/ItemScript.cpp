#include "game/interaction/ItemScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerNotices.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/NoteScript.h"
#include "game/interaction/TaskReports.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/town/DayNightManager.h"

namespace {

AudioManager* Sounds() { return AudioManager::Instance.Get(); }

void PlayGrab() {
  if (AudioManager* sounds = Sounds()) sounds->Play_Item_Grab();
}

// A companion component the item hands over to; its absence is logged.
template <class T>
T* Part(const ItemScript& item, const char* part) {
  // Logs and returns null when the component is missing; the callers in Act then skip their
  // action, but Act still returns true.
  T* found = item.GetComponent<T>();
  if (!found)
    engine::Log::Error("ItemScript on '", item.Object().Name(), "': no ", part, " beside it; interaction skipped");
  return found;
}

void SetCameraLook(bool enabled) {
  if (CameraScript* camera = CameraScript::Instance.Get()) camera->SetEnabled(enabled);
}

void PlayBlink(const char* clip) {
  if (ItemScript::OnSleepBlink.Count() == 0)
    engine::Log::Error("ItemScript: no HUD in this scene to play the blink \"", clip, "\"");
  ItemScript::OnSleepBlink.Invoke(clip);
}

}  // namespace

void ItemScript::Describe(engine::ClassBuilder<ItemScript>& c) {
  c.Field("itemType", &ItemScript::itemType)
      .Field("Name", &ItemScript::Name)
      .Field("ObjectiveTag", &ItemScript::ObjectiveTag)
      .Field("interactionType", &ItemScript::interactionType)
      .Field("eventToInvokeWhenInteract", &ItemScript::eventToInvokeWhenInteract)
      .Field("NeededHandType", &ItemScript::NeededHandType)
      .Field("isInteracted", &ItemScript::isInteracted)
      .Field("sprite", &ItemScript::sprite)
      .Field("imageToFill", &ItemScript::imageToFill)
      .State("_outlinable", &ItemScript::_outlinable)
      .State("lastTime", &ItemScript::lastTime)
      .Method("Interact", &ItemScript::Interact)
      .Method("ShowOutline", &ItemScript::ShowOutline)
      .Method("HideOutline", &ItemScript::HideOutline)
      .Method("UpdateSprite", &ItemScript::UpdateSprite)
      .Method("ActivateCollidersAndRigidbody", &ItemScript::ActivateCollidersAndRigidbody)
      .Method("DeactivateCollidersAndRigidbody", &ItemScript::DeactivateCollidersAndRigidbody);
}

void ItemScript::Start() {
  _outlinable = GetComponent<engine::Outline>();
  HideOutline();  // shown only while aimed at
}

void ItemScript::OnDestroy() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  // Clears only a reference to this very item; if the aim has moved on, the new target stays.
  if (hero && hero->InteractableObject.Get() == this) hero->InteractableObject = nullptr;
}

void ItemScript::ShowOutline() {
  if (engine::Outline* outline = _outlinable.Get()) outline->SetEnabled(true);
}

void ItemScript::HideOutline() {
  if (engine::Outline* outline = _outlinable.Get()) outline->SetEnabled(false);
}

bool ItemScript::IsCarriedBox() const {
  const BoxScript* box = itemType == ItemType::Box ? GetComponent<BoxScript>() : nullptr;
  return box && box->isHolding;
}

void ItemScript::ResetWork() {
  if (!IsWorkObject() || !GetComponent<ItemToMaintainScript>()) return;
  if (engine::Image* ring = imageToFill.Get()) {
    ring->fillAmount = 1;
    ring->Object().SetActive(false);
  }
  UpdateSprite();
}

bool ItemScript::TakeWorkStep(float now, float stepSeconds) {
  if (now <= lastTime + stepSeconds) return false;
  const ItemToMaintainScript* work = GetComponent<ItemToMaintainScript>();
  engine::Image* ring = imageToFill.Get();
  if (!work || !ring || work->durationForMaintain <= 0) {
    engine::Log::Error("HeroPlayerScript: the work spot '", Object().Name(),
                       "' needs an ItemToMaintainScript with durationForMaintain > 0 and an imageToFill");
    return false;
  }
  lastTime = now;
  ring->fillAmount -= 1.0f / work->durationForMaintain;
  UpdateSprite();
  return true;
}

bool ItemScript::ShowWorkDone() {
  engine::Image* ring = imageToFill.Get();
  if (!ring) return false;
  ring->Object().SetActive(true);
  // A tiny remainder of float steps counts as done.
  return ring->fillAmount <= 1e-4f;
}

void ItemScript::UpdateSprite() {
  engine::SpriteRenderer* work = sprite.Get();
  engine::Image* ring = imageToFill.Get();
  // The sprite fades as the ring empties: after one step of four both stand at 0.75. If either one
  // is missing the sprite is left alone.
  if (work && ring) work->SetOpacity(ring->fillAmount);
}

void ItemScript::Interact() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) {
    engine::Log::Error("ItemScript on '", Object().Name(), "': no HeroPlayerScript in this scene; interaction skipped");
    return;
  }
  const float now = static_cast<float>(engine::Time::GameTime());
  // The time is kept on the hero, not the item, so using one item also holds back the next. A
  // press that comes too early is dropped, not queued.
  if (now < hero->LastInteractedTime + INTERACT_COOLDOWN) return;
  // Stamped before the outcome is known: a bed that refuses or a missing component uses up the
  // cooldown too.
  hero->LastInteractedTime = now;
  // Before Act, because Act may destroy this object. It fires even if the bed then refuses.
  eventToInvokeWhenInteract.Invoke();
  if (!Act()) return;  // the bed's refusal keeps the prompt
  PlayerNotices::ClearShortMessage();
}

// Returns false only when the bed refuses. Relies on Interact having found a hero: the key case
// uses Instance without a test.
bool ItemScript::Act() {
  switch (itemType) {
    case ItemType::Door:
      if (auto* door = Part<DoorScript>(*this, "DoorScript")) door->TryToOpen(nullptr);
      break;
    case ItemType::Key:
      if (auto* key = Part<KeyScript>(*this, "KeyScript")) {
        PlayGrab();
        key->isGrabbed = true;
        HeroPlayerScript::Instance->Grab_Key(key->KeyID);
        GetWorld().Destroy(&Object());
      }
      break;
    case ItemType::Note:
      if (auto* note = Part<NoteScript>(*this, "NoteScript")) {
        if (!note->isReading)
          note->Read();
        else
          note->PutAway();
      }
      break;
    case ItemType::Cabinet:
      if (auto* cabinet = Part<CabinetScript>(*this, "CabinetScript")) cabinet->Open();
      break;
    case ItemType::Drawer:
      if (auto* drawer = Part<DrawerScript>(*this, "DrawerScript")) drawer->Interact();
      break;
    case ItemType::Box:
      if (auto* box = Part<BoxScript>(*this, "BoxScript")) box->Interact();
      break;
    case ItemType::MedKit:
    case ItemType::Flower:
      PlayGrab();
      if (itemType == ItemType::Flower) GetWorld().Destroy(&Object());
      break;
    case ItemType::Bed:
      return GoToBed();
    case ItemType::ItemToMaintain:
      if (AudioManager* sounds = Sounds()) sounds->Play_Audio_PressAndHoldMaintainDone();
      GetWorld().Destroy(&Object());
      PlayGrab();
      TaskReports::CheckTaskByTag(ObjectiveTag);
      TaskReports::CheckTaskByName(Name);
      break;
    case ItemType::NPC:
      if (Object().SendMessage("SpeakwithHero") == 0)
        engine::Log::Error("ItemScript on '", Object().Name(), "': nothing beside it answers SpeakwithHero");
      break;
    case ItemType::MoneyBag:
      if (auto* bag = Part<GainScript>(*this, "GainScript")) {
        if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get())
          manager->Get(CollactableType::Money, bag->amount);
        else
          engine::Log::Error("ItemScript on '", Object().Name(),
                             "': AdvancedGameManager.Instance is missing; the bag pays nothing");
        GetWorld().Destroy(&Object());
      }
      break;
    case ItemType::Seller:
      if (Object().SendMessage("Talk") == 0)
        engine::Log::Error("ItemScript on '", Object().Name(), "': nothing beside it answers Talk");
      break;
    case ItemType::OldPaper:
      if (AudioManager* sounds = Sounds()) sounds->Play_audioClip_PaperCrease();
      // Keeps the aim and Interact in HeroPlayerScript from choosing this paper again, which would
      // start a second routine while it falls.
      isInteracted = true;
      StartRoutine(CrumpleOldPaper());
      break;
    case ItemType::Food:
    case ItemType::Drink:
      StoreFoodOrDrink();
      break;
    // Nothing more than the event happens for these; a bin does its work in OnTriggerEnter.
    case ItemType::None:
    case ItemType::Shop:
    case ItemType::Bin:
    case ItemType::Equipment:
    case ItemType::ItemQuestCheck:
      break;
  }
  return true;
}

void ItemScript::StoreFoodOrDrink() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  const std::string key = STORAGE_PREFIX + Name;
  store.SetInt(key, engine::checked::SaturatingAdd(store.GetInt(key), 1));
  store.Save();
  PlayGrab();
  GetWorld().Destroy(&Object());
}

bool ItemScript::GoToBed() {
  DayNightManager* clock = DayNightManager::Instance.Get();
  if (!clock) {
    engine::Log::Error("ItemScript on '", Object().Name(), "': no DayNightManager in this scene; the bed does nothing");
    return true;
  }
  if (clock->IsDaylight()) {
    PlayerNotices::Warn("You can't go to bed before sunset!");
    return false;
  }
  StartRoutine(Sleep());
  return true;
}

// The healing and the clock's Sleep happen after the first blink has had its time, and control
// returns only after the second. The hero, clock and camera are looked up again after a wait,
// since they may have gone. Whatever is switched off at the top must be switched on at the end:
// movement through ActivatePlayer, which also resets the player's rotation, and the camera look.
engine::Routine ItemScript::Sleep() {
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->DeactivatePlayer();
  SetCameraLook(false);
  PlayBlink("GotoSleep");
  co_await engine::WaitForSeconds{SLEEP_CLOSE_SECONDS};
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->Heal();
  if (DayNightManager* clock = DayNightManager::Instance.Get()) clock->Sleep();
  PlayBlink("Blink");
  co_await engine::WaitForSeconds{SLEEP_OPEN_SECONDS};
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->ActivatePlayer();
  SetCameraLook(true);
}

engine::Routine ItemScript::CrumpleOldPaper() {
  if (engine::Animation* animation = Object().GetComponentInChildren<engine::Animation>()) animation->Play();
  co_await engine::WaitForSeconds{OLD_PAPER_CRUMPLE_SECONDS};
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    // All three are needed for the paper to drop: a body that is kinematic or has its position
    // frozen does not fall.
    body->isKinematic = false;
    body->useGravity = true;
    body->constraints = engine::FREEZE_NONE;
  } else {
    engine::Log::Error("ItemScript on '", Object().Name(), "': the old paper has no Rigidbody; it does not fall");
  }
  if (engine::Transform* second = GetTransform().Child(1)) second->Object().SetActive(false);
  co_await engine::WaitForSeconds{OLD_PAPER_FALL_SECONDS};
  GetWorld().Destroy(&Object());
}

// Lets through only a loose box: the bin must be enabled, the thing thrown tagged "Item" and of
// type Box with a BoxScript, and its body not kinematic. SwallowIntoBin relies on these checks.
void ItemScript::OnTriggerEnter(engine::Collider& other) {
  if (!Enabled() || itemType != ItemType::Bin) return;
  engine::SceneObject& thrown = other.Object();
  if (!thrown.CompareTag("Item")) return;
  ItemScript* item = thrown.GetComponent<ItemScript>();
  BoxScript* box = thrown.GetComponent<BoxScript>();
  if (!item || item->itemType != ItemType::Box || !box) return;
  engine::Rigidbody* body = box->rigidbody.Get();
  if (!body || body->isKinematic) return;  // still carried
  SwallowIntoBin(thrown);
}

void ItemScript::SwallowIntoBin(engine::SceneObject& other) {
  eventToInvokeWhenInteract.Invoke();
  // A reference into the thrown object's ItemScript, so that object must be destroyed last.
  const std::string& name = other.GetComponent<ItemScript>()->Name;
  BinScript* bin = GetComponent<BinScript>();
  // Stays null for other names, which are swallowed without showing a model.
  const std::vector<engine::Ref<engine::SceneObject>>* models = nullptr;
  if (bin && name == "Box") models = &bin->Boxes;
  if (bin && name == "Plastic Barrel Trash") models = &bin->trashBags;
  if (!bin && (name == "Box" || name == "Plastic Barrel Trash"))
    engine::Log::Error("ItemScript on '", Object().Name(), "': the bin has no BinScript; nothing shown");
  if (models && !models->empty()) {
    engine::SceneObject* first = (*models)[0].Get();
    engine::SceneObject* second = models->size() > 1 ? (*models)[1].Get() : nullptr;
    // The first model appears first, then the second. With two models, box one shows Boxes[0], box
    // two Boxes[1], and a third changes nothing but is still destroyed. An empty first slot goes
    // straight to the second.
    engine::SceneObject* shown = first && !first->ActiveSelf() ? first : second;
    if (shown) shown->SetActive(true);
  }
  GetWorld().Destroy(&other);
}

// With physical true the item becomes solid and falls, with false it becomes inert. Only the
// Rigidbody on the item itself is switched, while colliders are switched on the whole tree below
// it.
void ItemScript::SetCollidersAndRigidbody(bool physical) {
  if (physical) GetTransform().SetLocalScale(engine::Vector3::One());
  std::vector<engine::Transform*> pending{&GetTransform()};
  while (!pending.empty()) {
    engine::Transform* node = pending.back();
    pending.pop_back();
    for (engine::Collider* collider : node->Object().GetComponents<engine::Collider>()) collider->SetEnabled(physical);
    for (engine::Transform* child : node->Children()) pending.push_back(child);
  }
  // HeroPlayerScript's aim and the bin both look for the tag "Item", so an untagged item is
  // neither offered nor swallowed.
  Object().SetTag(physical ? "Item" : "Untagged");
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->useGravity = physical;
    body->isKinematic = !physical;
  }
}

void ItemScript::ActivateCollidersAndRigidbody() { SetCollidersAndRigidbody(true); }
void ItemScript::DeactivateCollidersAndRigidbody() { SetCollidersAndRigidbody(false); }
