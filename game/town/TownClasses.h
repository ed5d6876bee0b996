// Registers the town's components (the simulation clock and the weather) with
// the class registry under their content names.
#pragma once

void RegisterTownClasses();
