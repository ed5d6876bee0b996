// Registers the sound effect and sound switch components of the game core.
#pragma once

void RegisterSoundClasses();
