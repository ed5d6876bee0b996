/*
 * Adds two component classes to the global registry, each under a string equal to its C++ name.
 */
#include "game/speech/SpeechClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/speech/DialogueArea.h"
#include "game/speech/SpeechManager.h"

void RegisterSpeechClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<SpeechManager>("SpeechManager");
  registry.Add<DialogueArea>("DialogueArea");
}
