// Registers the console games and the touch helpers with the class registry.
#pragma once

void RegisterMiniGameClasses();
