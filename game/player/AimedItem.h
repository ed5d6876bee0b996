// AimedItem: what the player's script asks of the item under the crosshair. The
// items (ItemScript, game/interaction) stand above the player, so they implement
// this and the script holds them as such: it outlines them, checks the tool, fills
// a work spot's ring step by step and hands them the interaction.
#pragma once

#include "game/core/ItemEnums.h"

class AimedItem {
 public:
  virtual bool IsUsedUp() const = 0;  // interacted with for good (old paper)
  virtual Hand_Type NeededTool() const = 0;
  virtual InteractionType Kind() const = 0;  // also the hands' animation
  virtual bool IsWork() const = 0;           // filled step by step before it is used
  virtual bool IsCarriedBox() const = 0;     // a box in the player's hands
  virtual void SetOutline(bool shown) = 0;
  virtual void ResetWork() = 0;  // the ring back to nothing done, hidden
  // One step of the work, unless the last was less than `stepSeconds` before `now`
  // (game time): true when a step was taken.
  virtual bool TakeWorkStep(float now, float stepSeconds) = 0;
  virtual bool ShowWorkDone() = 0;  // shows the ring; true once it is empty
  virtual void Use() = 0;           // the item's own interaction

 protected:
  ~AimedItem() = default;
};
