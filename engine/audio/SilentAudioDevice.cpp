/*
 * Turns elapsed seconds into whole mixer frames; 0.0001 s at 44100 Hz advances 4 and carries 0.41.
 */
#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace engine {

void SilentAudioDevice::Advance(double seconds) {
  if (!_mixer || !(seconds > 0)) return;
  _carry += seconds * _sampleRate;
  const double frames = std::floor(_carry);
  _carry -= frames;
  _mixer->Advance(static_cast<int>(frames));
}

}  // namespace engine
