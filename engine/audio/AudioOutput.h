// Where a run's sound goes: the one place the back end is chosen.
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// OpenAL's default output when `hearable` (a windowed run); the silent device when
// not, or when there is no sound device at all (logged), so the game runs the same.
std::unique_ptr<AudioDevice> OpenAudioOutput(bool hearable);

}  // namespace engine
