// Registers the reward offers with the class registry.
#pragma once

void RegisterOfferClasses();
