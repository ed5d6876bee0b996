#include "engine/platform/SdlAudio.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/QuietStandardError.h"

namespace engine {

namespace {

constexpr int WANTED_RATE = 44100;
constexpr int BUFFER_FRAMES = 1024;  // about 23 ms at 44.1 kHz: short enough for a click to feel at once

// Opens the current driver's default output; 0 with `error` when it cannot.
SDL_AudioDeviceID OpenOutput(SDL_AudioSpec& obtained, void* self, SDL_AudioCallback callback, std::string& error) {
  SDL_AudioSpec wanted{};
  wanted.freq = WANTED_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = AudioMixer::CHANNELS;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = callback;
  // Comes back as Pull's first argument, so it must outlive the open device.
  wanted.userdata = self;
  // The mixer follows the card's rate; SDL converts format and channels itself.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) error = SDL_GetError();
  return device;
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<Target> target, std::uint32_t device, int sampleRate, std::string driver)
    : _target(std::move(target)), _device(device), _sampleRate(sampleRate), _driver(std::move(driver)) {}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  auto target = std::make_unique<Target>();
  SDL_AudioSpec obtained{};
  SDL_AudioDeviceID device = 0;
  std::string firstError;
  {
    // The sound system's own complaints about a missing device; the game says it once, below.
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      device = OpenOutput(obtained, target.get(), Pull, firstError);
      if (device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      firstError = SDL_GetError();
    }
  }
  if (device == 0) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio: ") + SDL_GetError();
      return nullptr;
    }
    std::string dummyError;
    device = OpenOutput(obtained, target.get(), Pull, dummyError);
    if (device == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      error = "SDL audio: " + firstError + "; dummy driver: " + dummyError;
      return nullptr;
    }
    Log::Warning("No sound device (", firstError, "): the game plays without sound");
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::unique_ptr<SdlAudioDevice>(
      new SdlAudioDevice(std::move(target), device, obtained.freq, std::string("SDL ") + (driver ? driver : "audio")));
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing ends the callbacks before the members are destroyed, so Pull cannot meet a freed
  // Target.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Connect(AudioMixer* mixer) {
  // Pull runs under the same lock, so once Unlock returns the earlier mixer is no longer in use by
  // the audio thread.
  Lock();
  _target->mixer = mixer;
  Unlock();
  SDL_PauseAudioDevice(_device, mixer ? 0 : 1);
}

void SdlAudioDevice::Lock() { SDL_LockAudioDevice(_device); }
void SdlAudioDevice::Unlock() { SDL_UnlockAudioDevice(_device); }

// On SDL's audio thread, which holds the device lock while it calls.
void SdlAudioDevice::Pull(void* target, std::uint8_t* stream, int bytes) {
  AudioMixer* mixer = static_cast<Target*>(target)->mixer;
  if (!mixer) {
    // Zero bytes are silence in the float format.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    return;
  }
  // Bytes become frames: in stereo, 8192 bytes / (4 * 2) = 1024 frames.
  mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * AudioMixer::CHANNELS));
}

std::unique_ptr<AudioDevice> OpenSdlAudioOrSilent() {
  std::string error;
  if (auto device = SdlAudioDevice::Open(error)) return device;
  Log::Error("Audio: ", error, "; playing silently");
  return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
