// Registers the player's components (movement, look, hands, touch controls and
// the player's vital signs) with the class registry under their content names.
#pragma once

void RegisterPlayerClasses();
