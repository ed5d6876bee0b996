#include "game/equipment/PhysicalEquipmentDetails.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/InventoryManager.h"
#include "game/interaction/TaskReports.h"

void PhysicalEquipmentDetails::Describe(engine::ClassBuilder<PhysicalEquipmentDetails>& c) {
  c.Field("equipmentIndex", &PhysicalEquipmentDetails::equipmentIndex)
      .Field("Health", &PhysicalEquipmentDetails::Health)
      .Field("TotalHealth", &PhysicalEquipmentDetails::TotalHealth)
      .Field("Name", &PhysicalEquipmentDetails::Name)
      .Field("FaultParticle", &PhysicalEquipmentDetails::FaultParticle)
      .Field("Consumption", &PhysicalEquipmentDetails::Consumption)
      .Field("equipmentType", &PhysicalEquipmentDetails::equipmentType)
      .Field("Price", &PhysicalEquipmentDetails::Price)
      .Field("RepairingPrice", &PhysicalEquipmentDetails::RepairingPrice)
      .Field("RequiredExperience", &PhysicalEquipmentDetails::RequiredExperience)
      .Field("ImageSprite", &PhysicalEquipmentDetails::ImageSprite)
      .Field("CurrentInStorage", &PhysicalEquipmentDetails::CurrentInStorage)
      .Field("UseEverySeconds", &PhysicalEquipmentDetails::UseEverySeconds)
      .Method("LoadProfile", &PhysicalEquipmentDetails::LoadProfile)
      .Method("Fix", &PhysicalEquipmentDetails::Fix)
      .Method("UseTheEquipment", &PhysicalEquipmentDetails::UseTheEquipment)
      .Method("StartWearing", &PhysicalEquipmentDetails::StartWearing);
}

void PhysicalEquipmentDetails::LoadProfile() {
  // A piece with no saved health starts at TotalHealth. The particle is then set either way, so it
  // matches the loaded state.
  Health = engine::SettingsStore::Main().GetInt(HealthKey(), TotalHealth);
  engine::ParticleSystem* fault = FaultParticle.Get();
  if (!fault) return;
  if (Health <= 0)
    fault->Play();
  else
    fault->Stop();
}

void PhysicalEquipmentDetails::SaveHealth() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  store.SetInt(HealthKey(), Health);
  store.Save();
}

void PhysicalEquipmentDetails::Fix() {
  Health = TotalHealth;
  // Saved before the effects, so a missing manager or particle costs only the visuals, not the
  // repair.
  SaveHealth();
  if (InventoryManager* manager = InventoryManager::Instance.Get())
    manager->SpawnBuildEffect(GetTransform().Position());
  else
    engine::Log::Error("PhysicalEquipmentDetails on '", Name, "': no InventoryManager; no repair effect");
  if (engine::ParticleSystem* fault = FaultParticle.Get())
    fault->Stop();
  else
    engine::Log::Error("PhysicalEquipmentDetails on '", Name, "': FaultParticle is not set");
}

void PhysicalEquipmentDetails::UseTheEquipment() {
  engine::ParticleSystem* fault = FaultParticle.Get();
  if (!fault) engine::Log::Error("PhysicalEquipmentDetails on '", Name, "': FaultParticle is not set");
  // Tested before the subtraction: Consumption >= Health means this use breaks the piece. With
  // health 3 and consumption 5 the particle starts and -2 is stored, which still counts as broken.
  // An already playing particle is not started again.
  if (fault && Consumption >= Health && !fault->IsPlaying()) fault->Play();
  Health -= Consumption;
  SaveHealth();
}

// An interval of zero or less means the piece does not wear. Each call starts another routine, so
// a second call would double the wear.
void PhysicalEquipmentDetails::StartWearing() {
  if (UseEverySeconds > 0) StartRoutine(Wear());
}

engine::Routine PhysicalEquipmentDetails::Wear() {
  while (true) {
    // Waits first, so the first use comes one full interval after the start. The loop goes on
    // while the piece is broken, so wear resumes after Fix without another StartWearing.
    co_await engine::WaitForSeconds{UseEverySeconds};
    // A broken piece is not used until it is repaired.
    if (Health > 0) UseTheEquipment();
  }
}

bool PhysicalEquipmentDetails::FindRepairPrice(int& price) const {
  const InventoryManager* inventory = InventoryManager::Instance.Get();
  const EquipmentScript* entry = inventory ? inventory->FindEntry(Name) : nullptr;
  if (!entry || !entry->EquipmentDetail) return false;
  price = entry->EquipmentDetail->RepairingPrice;
  return true;
}

bool PhysicalEquipmentDetails::TakeBack() {
  InventoryManager* inventory = InventoryManager::Instance.Get();
  if (!inventory) {
    engine::Log::Error("HeroPlayerScript: no InventoryManager in this scene; '", Name, "' stays placed");
    return false;
  }
  engine::SceneObject& piece = Object();
  inventory->Recover(Name);
  std::erase_if(inventory->CurrentEquipmentList, [&piece](const auto& placed) { return placed.Get() == &piece; });
  inventory->RemovefromSystem(&piece, Name);
  TaskReports::ReverseCheckTask(TypeName());
  GetWorld().Destroy(&piece);
  return true;
}
