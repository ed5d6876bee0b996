// The player's vital signs, as the player tells the HUD which one changed.
#pragma once

enum class Vital { Health = 0, Stamina = 1, Fullness = 2, Hydration = 3 };
