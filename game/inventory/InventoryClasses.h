// Registers the inventory store's classes with the class registry.
#pragma once

void RegisterInventoryClasses();
