// Registers the equipment classes (the pieces, their window entries, placing,
// the tool panel, the food list, water) with the class registry.
#pragma once

void RegisterEquipmentClasses();
