/*
 * Enters the sound components and the tab helper in the global class registry, each under a string
 * equal to its C++ type name.
 */
#include "game/core/SoundClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/AudioManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundSwitch.h"
#include "game/core/TabController.h"

void RegisterSoundClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<AudioManager>("AudioManager");
  registry.Add<SoundManager>("SoundManager");
  registry.Add<SoundSwitch>("SoundSwitch");
  registry.Add<TabController>("TabController");
}
