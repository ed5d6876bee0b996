#include "game/companion/CompanionClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/companion/Rilo.h"
#include "game/companion/RiloAI.h"
#include "game/companion/RiloDoorScriptOpener.h"
#include "game/companion/RiloNightSounds.h"
#include "game/companion/RiloSkin.h"
#include "game/companion/SkinShopUI.h"

void RegisterCompanionClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<Rilo>("Rilo");
  registry.Add<RiloAI>("RiloAI");
  registry.Add<RiloDoorScriptOpener>("RiloDoorScriptOpener");
  registry.Add<RiloNightSounds>("RiloNightSounds");
  registry.Add<RiloSkin>("RiloSkin");
  registry.Add<SkinShopUI>("SkinShopUI");
}
