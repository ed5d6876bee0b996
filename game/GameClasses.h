// Registers every component class of the game with the class registry.
#pragma once

void RegisterGameClasses();
