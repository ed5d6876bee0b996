// Registers the HUD's components with the class registry.
#pragma once

void RegisterHudClasses();
