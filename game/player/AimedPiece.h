// AimedPiece: what the player's script asks of a placed piece of equipment under
// the crosshair (PhysicalEquipmentDetails, game/equipment, above the player): whether
// it is worn, what its repair costs in the shop, the repair itself, and taking it
// back into the inventory.
#pragma once

class AimedPiece {
 public:
  virtual bool NeedsRepair() const = 0;
  // The shop's price of its repair; false when the shop has no entry for it (or the
  // scene no shop).
  virtual bool FindRepairPrice(int& price) const = 0;
  virtual void Fix() = 0;
  // Back into the inventory and out of the world; false (logged) when there is no
  // shop to take it.
  virtual bool TakeBack() = 0;

 protected:
  ~AimedPiece() = default;
};
