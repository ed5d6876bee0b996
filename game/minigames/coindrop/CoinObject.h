// The falling coin: the first slot trigger it enters (tagged "Slot01" ... "Slot05")
// decides the reward; later contacts of the same coin are ignored.
#pragma once

#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/TriggerListener2D.h"

namespace CoinDrop {

class CoinObject : public engine::Component, public engine::TriggerListener2D, public engine::CollisionListener2D {
 public:
  bool collisitonDetected = false;

  static void Describe(engine::ClassBuilder<CoinObject>& c);

  // 0 to 4 for "Slot01" to "Slot05", -1 for any other tag.
  static int SlotIndexOf(std::string_view tag);

  void SetRewardIndex(int index);
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Each knock on a peg or a wall sounds, until it has landed in a slot.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace CoinDrop
