#include "game/town/TownClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/town/DayNightManager.h"
#include "game/town/WeatherManager.h"

void RegisterTownClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<DayNightManager>("DayNightManager");
  registry.Add<WeatherManager>("WeatherManager");
}
