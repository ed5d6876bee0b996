// PhysicalEquipmentDetails: one piece of equipment the seller sells (a decoration
// or a poster): its name, price, repair price, picture and condition. On a placed
// piece it also keeps the condition: it wears with use, shows its fault effect
// once broken and is mended by a repair. The condition is stored per placement.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ItemEnums.h"
#include "game/player/AimedPiece.h"

class PhysicalEquipmentDetails : public engine::Component, public AimedPiece {
 public:
  static constexpr const char* HEALTH_SUFFIX = "_Health";

  int equipmentIndex = 0;  // placement index of a placed piece
  int Health = 100;
  int TotalHealth = 100;
  std::string Name;                                   // the template's name; also the stored key of its owned count
  engine::Ref<engine::ParticleSystem> FaultParticle;  // plays while broken
  int Consumption = 4;                                // condition lost per use
  EquipmentType equipmentType = EquipmentType::Decoration;
  int Price = 0;
  int RepairingPrice = 0;
  int RequiredExperience = 0;  // compared with the player's energy when buying
  std::string ImageSprite;     // picture in the shop window
  int CurrentInStorage = 0;    // no behaviour
  // A placed piece is used by the household this often (seconds of game time);
  // each use wears it by Consumption. 0: never used.
  float UseEverySeconds = 30;

  static void Describe(engine::ClassBuilder<PhysicalEquipmentDetails>& c);

  std::string HealthKey() const { return Name + std::to_string(equipmentIndex) + HEALTH_SUFFIX; }
  // "Decoration" or "Poster": what the task manager hears when one is built or taken back.
  std::string TypeName() const {
    return std::string(EnumNames(equipmentType)[static_cast<std::size_t>(equipmentType)]);
  }
  bool IsPoster() const { return equipmentType == EquipmentType::Poster; }

  void LoadProfile();
  void Fix() override;
  // As the player's aim sees a placed piece.
  bool NeedsRepair() const override { return Health < TotalHealth; }
  bool FindRepairPrice(int& price) const override;
  bool TakeBack() override;
  void UseTheEquipment();
  // From now on the piece wears in play (it has been placed).
  void StartWearing();

 private:
  engine::Routine Wear();
  void SaveHealth();
};
