// Registration of the mini house's chain, its tidying and its slicing game.
#pragma once

void RegisterMiniHouseClasses();
