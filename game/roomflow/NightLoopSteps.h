// Steps the night loop's story scripts share: finding the scene's day and night,
// waiting for the light's change and calling the companion.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class ATaskScript;
class DayNight;
class Rilo;

namespace NightLoopSteps {

// The scene's day and night; nullptr (logged, naming the script) when it has none.
DayNight* FindDayNight(const ATaskScript& script);
// Checks at once and then every frame until the light's change has ended.
engine::Routine WaitForTransition(DayNight& dayNight);
// Runs `step` of the companion's Rilo component on `riloManager`, or logs her absence
// naming the script and `method`.
void CallRilo(const ATaskScript& script, engine::SceneObject* riloManager, void (Rilo::*step)(), const char* method);

}  // namespace NightLoopSteps
