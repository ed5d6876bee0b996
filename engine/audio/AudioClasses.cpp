#include "engine/audio/AudioClasses.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterAudioClasses() { ClassRegistry::Global().Add<AudioSource>("AudioSource"); }

}  // namespace engine
