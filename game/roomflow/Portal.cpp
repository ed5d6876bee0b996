/*
 * Both public methods go through SetShown, which switches the effect object on or off; an unset
 * effect is logged and nothing else happens. Repeating a call asks for the same state again.
 */
#include "game/roomflow/Portal.h"

#include "engine/core/Log.h"

void Portal::Describe(engine::ClassBuilder<Portal>& c) {
  c.Field("_portalEffect", &Portal::_portalEffect)
      .Method("ShowEffect", &Portal::ShowEffect)
      .Method("HideEffect", &Portal::HideEffect);
}

void Portal::ShowEffect() { SetShown(true); }

void Portal::HideEffect() { SetShown(false); }

void Portal::SetShown(bool shown) {
  if (engine::SceneObject* effect = _portalEffect.Get())
    effect->SetActive(shown);
  else
    engine::Log::Error("Portal on '", Name(), "': _portalEffect is not set; skipped");
}
