// AimCondition: a component that changes how the player's aim treats its object
// (a piece still being placed, a collectable not yet to be taken). They stand
// above the player and implement this.
#pragma once

class AimCondition {
 public:
  // Neither an item nor a placed piece while this holds (a hologram being placed).
  virtual bool HidesFromAim() const { return false; }
  // The aimed item is outlined only while this holds.
  virtual bool AllowsHighlight() const { return true; }

 protected:
  ~AimCondition() = default;
};
