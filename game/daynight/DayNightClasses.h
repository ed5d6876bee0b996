// Registers the day and night components (lighting, the night switcher, the
// battery spawner, the blink) and the scene's countdown timer they rely on.
#pragma once

void RegisterDayNightClasses();
