// What the HUD's panels reach beyond their own widgets: the economy holder's
// settings, the player they switch on and off, the camera and the pointer.
// Each lookup that finds nothing logs the caller and lets it skip its step.
#pragma once

#include "engine/core/SceneObject.h"
#include "game/player/PlayerControls.h"

class AdvancedGameManager;
class HeroPlayerScript;

namespace hud {

AdvancedGameManager* Manager();
using controls::EnableCamera;
using controls::EnableMovement;
using controls::IsMobile;
using controls::PointerFree;
using controls::PointerLocked;

HeroPlayerScript* Hero(const char* caller);
// Switches a panel the scene may leave unset.
void Show(engine::SceneObject* panel, bool shown);
void SetFog(bool on);

// Plays the panel's default clip from its beginning, even when it is still playing.
void PlayDefault(engine::SceneObject* panel, const char* field);

}  // namespace hud
