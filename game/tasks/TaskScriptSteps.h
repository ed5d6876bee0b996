// Steps the story scripts share: stopping the player, unlocking achievements and
// showing or hiding an object. (The night loop's own steps, the light and the
// companion, are NightLoopSteps in game/roomflow.)
#pragma once

#include <string>

#include "engine/core/SceneObject.h"

class ATaskScript;

namespace TaskScriptSteps {

void SetPlayerCanMove(bool canMove);
void Unlock(const std::string& achievement);
void SetActive(const ATaskScript& script, engine::SceneObject* object, const char* field, bool active);

}  // namespace TaskScriptSteps
