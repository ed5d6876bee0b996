// The switches that every panel over the game uses: which control scheme is in
// use, the pointer held for looking or freed for clicking, and the look and the
// movement on or off. Each does nothing where the scene lacks what it switches.
#pragma once

namespace controls {

bool IsMobile();

// Locked: held at the window's centre and hidden; free: confined and visible.
void PointerLocked();
void PointerFree();

void EnableCamera(bool enabled);
void EnableMovement(bool enabled);

}  // namespace controls
