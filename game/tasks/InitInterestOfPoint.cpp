/*
 * Applies the step's show and hide lists, with nothing to play at StartScript.
 */
#include "game/tasks/InitInterestOfPoint.h"

void InitInterestOfPoint::Describe(engine::ClassBuilder<InitInterestOfPoint>& c) { c.Base<ATaskScript>(); }

void InitInterestOfPoint::StartScript() {}

void InitInterestOfPoint::AfterScriptEvent() { ShowHideObjects(); }
