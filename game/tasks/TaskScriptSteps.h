// Steps the story scripts share: stopping the player, waiting for the light's
// change, unlocking achievements and calling the companion.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class ATaskScript;
class DayNight;
class Rilo;

namespace TaskScriptSteps {

void SetPlayerCanMove(bool canMove);
void Unlock(const std::string& achievement);
// The scene's day and night; nullptr (logged, naming the script) when it has none.
DayNight* FindDayNight(const ATaskScript& script);
// Checks at once and then every frame until the light's change has ended.
engine::Routine WaitForTransition(DayNight& dayNight);
// Runs `step` of the companion's Rilo component on `riloManager`, or logs her absence
// naming the script and `method`.
void CallRilo(const ATaskScript& script, engine::SceneObject* riloManager, void (Rilo::*step)(), const char* method);
void SetActive(const ATaskScript& script, engine::SceneObject* object, const char* field, bool active);

}  // namespace TaskScriptSteps
