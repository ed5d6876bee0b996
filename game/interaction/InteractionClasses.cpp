/*
 * Enters the interaction components into the global class registry, each under a text name that
 * matches its C++ class name.
 */
#include "game/interaction/InteractionClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DoorTrigger.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/InteractPress.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/NoteScript.h"
#include "game/interaction/PlayerDoorOpener.h"

void RegisterInteractionClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  // Add takes the class as a template argument, so a new component needs its header included above
  // as well as its own line here.
  registry.Add<ItemScript>("ItemScript");
  registry.Add<KeyScript>("KeyScript");
  registry.Add<NoteScript>("NoteScript");
  registry.Add<GainScript>("GainScript");
  registry.Add<FoodScript>("FoodScript");
  registry.Add<DrinkScript>("DrinkScript");
  registry.Add<ItemToMaintainScript>("ItemToMaintainScript");
  // BinScript and the other small data components come from ItemParts.h, not from headers of their
  // own.
  registry.Add<BinScript>("BinScript");
  registry.Add<DoorScript>("DoorScript");
  registry.Add<DoorTrigger>("DoorTrigger");
  registry.Add<PlayerDoorOpener>("PlayerDoorOpener");
  registry.Add<DrawerScript>("DrawerScript");
  registry.Add<CabinetScript>("CabinetScript");
  registry.Add<BoxScript>("BoxScript");
  registry.Add<InteractPress>("InteractPress");
}
