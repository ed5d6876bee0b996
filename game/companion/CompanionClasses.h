// Registers the companion's components with the class registry.
#pragma once

void RegisterCompanionClasses();
