#include "game/companion/CompanionClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/companion/Rilo.h"
#include "game/companion/RiloAI.h"
#include "game/companion/RiloDoorScriptOpener.h"

void RegisterCompanionClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<Rilo>("Rilo");
  registry.Add<RiloAI>("RiloAI");
  registry.Add<RiloDoorScriptOpener>("RiloDoorScriptOpener");
}
