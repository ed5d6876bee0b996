/*
 * Adds the town's component types to the global class registry, each under a string equal to its
 * C++ name; content has to spell the class exactly that way.
 */
#include "game/town/TownClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/town/CityPointsManager.h"
#include "game/town/CivilianController.h"
#include "game/town/DayNightManager.h"
#include "game/town/NPCManager.h"
#include "game/town/WeatherManager.h"

void RegisterTownClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<DayNightManager>("DayNightManager");
  registry.Add<WeatherManager>("WeatherManager");
  registry.Add<CityPointsManager>("CityPointsManager");
  registry.Add<CivilianController>("CivilianController");
  registry.Add<NPCManager>("NPCManager");
}
