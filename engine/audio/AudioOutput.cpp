#include "engine/audio/AudioOutput.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/OpenAlAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStandardError.h"

namespace engine {

namespace {

// The tests and CI ask for no sound card this way, as they did when SDL played the sound.
bool AskedForNoDevice() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::string_view(driver) == "dummy";
}

}  // namespace

std::unique_ptr<AudioDevice> OpenAudioOutput(bool hearable) {
  if (!hearable || AskedForNoDevice()) return std::make_unique<SilentAudioDevice>();
  std::string error;
  {
    // The sound system's own complaints about a missing device; the game says it once, below.
    const QuietStandardError quiet;
    if (auto device = OpenAlAudioDevice::Open(error)) return device;
  }
  Log::Warning("No sound device (", error, "): the game plays without sound");
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
