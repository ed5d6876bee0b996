/*
 * Switches an item's collider on or off, at once or after a wait; a null item is ignored.
 */
#include "game/interaction/RevealedItem.h"

#include "engine/physics/Collider.h"

void RevealedItem::SetReachable(engine::SceneObject* item, bool reachable) {
  if (!item) return;
  if (engine::Collider* collider = item->GetComponent<engine::Collider>()) collider->SetEnabled(reachable);
}

void RevealedItem::RevealLater(engine::Component& owner, engine::Ref<engine::SceneObject> item, double seconds) {
  if (!item) return;
  // Item and wait are parameters, not captures: the coroutine outlives this temporary lambda.
  owner.StartRoutine([](engine::Ref<engine::SceneObject> inside, double wait) -> engine::Routine {
    co_await engine::WaitForSeconds{wait};
    SetReachable(inside.Get(), true);
  }(item, seconds));
}
