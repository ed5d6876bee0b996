#include "game/interaction/InteractPress.h"

#include "engine/core/Log.h"
#include "game/player/HeroPlayerScript.h"

namespace {

HeroPlayerScript* Hero() {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) engine::Log::Error("InteractPress: no HeroPlayerScript in this scene");
  return hero;
}

}  // namespace

void InteractPress::OnPointerDown(const engine::PointerEventData&) {
  if (HeroPlayerScript* hero = Hero()) hero->PointerDown();
}

void InteractPress::OnPointerUp(const engine::PointerEventData&) {
  if (HeroPlayerScript* hero = Hero()) hero->PointerUp();
}

void InteractPress::OnPointerClick(const engine::PointerEventData&) {
  if (HeroPlayerScript* hero = Hero()) hero->Interact();
}

void InteractPress::OnDisable() {
  // Looked up without Hero(), so a hero already gone is not logged as an error here.
  if (HeroPlayerScript* hero = HeroPlayerScript::Instance.Get()) hero->PointerUp();
}
