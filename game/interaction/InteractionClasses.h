// Registers the interaction classes (items, their parts, doors and containers).
#pragma once

void RegisterInteractionClasses();
