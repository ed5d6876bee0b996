/*
 * Moves the knife until the first trigger contact, which hangs it under the segment and has the
 * live GameController slow the wheel.
 */
#include "game/minigames/knifehit/Knife.h"

#include "engine/core/SceneObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/minigames/knifehit/GameController.h"

namespace KnifeHit {

void Knife::Describe(engine::ClassBuilder<Knife>& c) {
  c.Field("speed", &Knife::speed).Field("move", &Knife::move);
  c.Method("HitTarget", &Knife::HitTarget);
}

engine::Routine Knife::MoveRoutine() {
  while (move) {
    GetTransform().Translate({0, speed, 0});
    co_await engine::NextFixedStep{};
  }
}

void Knife::HitTarget() { StartRoutine(MoveRoutine()); }

void Knife::OnTriggerEnter2D(engine::Collider2D& other) {
  // Sticking clears move, so later contacts neither shift the knife to another segment nor start a
  // second slow-down.
  if (!move) return;
  GameController* game = GameController::ins();
  if (game) game->PlayHitAnim();
  if (engine::Transform* segment = other.GetTransform().Parent()) {
    GetTransform().SetParent(segment, true);
    GetTransform().SetSiblingIndex(0);
  }
  move = false;
  if (game) game->StartRoutine(game->SlowDownWheel());
}

}  // namespace KnifeHit
