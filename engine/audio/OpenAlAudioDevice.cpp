#include "engine/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"

// OpenAL Soft's HRTF extension, asked for by name at run time; its values are written
// here rather than taken from alext.h, which not every OpenAL ships.
#ifndef ALC_HRTF_SOFT
#define ALC_HRTF_SOFT 0x1992
#endif

namespace engine {

namespace {

constexpr float MIN_PITCH = 0.001f;  // OpenAL refuses 0; the mixer's voice stands still there anyway

// A browser's OpenAL offers HRTF as Web Audio's HRTF panner, a convolution per playing
// source that a phone pays for in every frame; there the plain stereo panner serves.
#ifdef __EMSCRIPTEN__
constexpr bool WANT_HRTF = false;
#else
constexpr bool WANT_HRTF = true;
#endif

// OpenAL's axes turn the other way: its forward is -z where ours is +z.
std::array<ALfloat, 3> ToAl(Vector3 v) { return {v.x, v.y, -v.z}; }

struct BufferKey {
  const AudioClip* clip;
  bool mono;
  auto operator<=>(const BufferKey&) const = default;
};

struct Buffer {
  std::weak_ptr<const AudioClip> clip;  // the buffer is dropped once the clip is gone
  ALuint id = 0;
};

// The clip as 16-bit PCM; a stereo clip heard from a place is folded to mono, since
// OpenAL places only mono sound.
std::vector<std::int16_t> Pcm(const AudioClip& clip, bool mono) {
  const std::vector<float>& samples = clip.Samples();
  const bool fold = mono && clip.Channels() == 2;
  std::vector<std::int16_t> pcm(fold ? samples.size() / 2 : samples.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const float sample = fold ? (samples[2 * i] + samples[2 * i + 1]) * 0.5f : samples[i];
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  }
  return pcm;
}

}  // namespace

struct OpenAlAudioDevice::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::array<ALuint, AudioMixer::MAX_VOICES> sources{};
  std::array<VoiceId, AudioMixer::MAX_VOICES> playing{};  // the voice each source plays, 0 for none
  std::map<BufferKey, Buffer> buffers;

  ~Handles() {
    if (context) {
      alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
      alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
      for (auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer.id);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip, bool mono) {
    const BufferKey key{clip.get(), mono && clip->Channels() == 2};
    if (auto found = buffers.find(key); found != buffers.end()) {
      if (found->second.clip.lock() == clip) return found->second.id;
      alDeleteBuffers(1, &found->second.id);  // an old clip's, at an address used again
      buffers.erase(found);
    }
    const std::vector<std::int16_t> pcm = Pcm(*clip, key.mono);
    const bool stereo = clip->Channels() == 2 && !key.mono;
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
    buffers[key] = {clip, id};
    return id;
  }

  // Buffers whose clip no voice and no library holds any more; their sources are already detached.
  void DropUnusedBuffers() {
    std::erase_if(buffers, [](auto& entry) {
      if (!entry.second.clip.expired()) return false;
      alDeleteBuffers(1, &entry.second.id);
      return true;
    });
  }
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(std::string& error) {
  auto al = std::make_unique<Handles>();
  al->device = alcOpenDevice(nullptr);
  if (!al->device) {
    error = "OpenAL found no output device";
    return nullptr;
  }
  const bool offersHrtf = WANT_HRTF && alcIsExtensionPresent(al->device, "ALC_SOFT_HRTF") == ALC_TRUE;
  const std::array<ALCint, 3> withHrtf = {ALC_HRTF_SOFT, ALC_TRUE, 0};
  al->context = alcCreateContext(al->device, offersHrtf ? withHrtf.data() : nullptr);
  if (!al->context || alcMakeContextCurrent(al->context) != ALC_TRUE) {
    error = "OpenAL could not start a context on its output device";
    return nullptr;
  }
  alGenSources(static_cast<ALsizei>(al->sources.size()), al->sources.data());
  if (alGetError() != AL_NO_ERROR) {
    error = "OpenAL could not make " + std::to_string(AudioMixer::MAX_VOICES) + " sources";
    return nullptr;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(al)));
}

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Handles> handles) : _al(std::move(handles)) {
  ALCint rate = 0;
  alcGetIntegerv(_al->device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) _sampleRate = rate;
  if (WANT_HRTF && alcIsExtensionPresent(_al->device, "ALC_SOFT_HRTF") == ALC_TRUE) {
    ALCint hrtf = 0;
    alcGetIntegerv(_al->device, ALC_HRTF_SOFT, 1, &hrtf);
    _hrtf = hrtf == ALC_TRUE;
  }
  const ALCchar* device = alcGetString(_al->device, ALC_DEVICE_SPECIFIER);
  _name = std::string("OpenAL (") + (device ? device : "default") + (_hrtf ? ", HRTF)" : ")");
  SetListener({});
}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

void OpenAlAudioDevice::Connect(AudioMixer* mixer) {
  _mixer = mixer;
  if (!_mixer)
    for (int slot = 0; slot < AudioMixer::MAX_VOICES; ++slot) StopSlot(slot);
}

void OpenAlAudioDevice::SetListener(const ListenerPose& pose) {
  const auto position = ToAl(pose.position);
  const auto forward = ToAl(pose.forward);
  const auto up = ToAl(pose.up);
  const std::array<ALfloat, 6> orientation = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
  alListenerfv(AL_POSITION, position.data());
  alListenerfv(AL_ORIENTATION, orientation.data());
}

// New voices start from where the mixer has them (their beginning, as a rule)
// before the mixer moves on by the frame, so no sound is skipped.
void OpenAlAudioDevice::Advance(double seconds) {
  if (!_mixer) return;
  Sync();
  if (!(seconds > 0)) return;
  _carry += seconds * _sampleRate;
  const double frames = std::floor(_carry);
  _carry -= frames;
  _mixer->Advance(static_cast<int>(frames));
}

void OpenAlAudioDevice::StopSlot(int slot) {
  if (_al->playing[slot] == 0) return;
  const ALuint source = _al->sources[slot];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  _al->playing[slot] = 0;
}

void OpenAlAudioDevice::Sync() {
  std::array<bool, AudioMixer::MAX_VOICES> sounding{};
  _mixer->Visit([&](const VoiceView& voice) { sounding[voice.slot] = _al->playing[voice.slot] == voice.id; });
  for (int slot = 0; slot < AudioMixer::MAX_VOICES; ++slot)
    if (!sounding[slot]) StopSlot(slot);
  _al->DropUnusedBuffers();

  _mixer->Visit([&](const VoiceView& voice) {
    const ALuint source = _al->sources[voice.slot];
    const VoiceSettings& settings = voice.settings;
    const bool starts = _al->playing[voice.slot] != voice.id;
    if (starts) alSourcei(source, AL_BUFFER, static_cast<ALint>(_al->BufferFor(voice.clip, settings.spatial)));
    const float volume = std::isfinite(settings.volume) ? std::max(settings.volume, 0.0f) : 0.0f;
    alSourcef(source, AL_GAIN, volume * AudioVolumes::Gain(settings.channel));
    const float pitch = std::isfinite(settings.pitch) ? settings.pitch : 1.0f;
    alSourcef(source, AL_PITCH, std::clamp(pitch, MIN_PITCH, AudioMixer::MAX_PITCH));
    alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    const auto position = ToAl(settings.spatial ? settings.position : Vector3{});
    alSourcefv(source, AL_POSITION, position.data());
    const float near = settings.minDistance > 0 ? settings.minDistance : 1.0f;
    alSourcef(source, AL_REFERENCE_DISTANCE, near);
    alSourcef(source, AL_MAX_DISTANCE, std::max(settings.maxDistance, near));
    alSourcef(source, AL_ROLLOFF_FACTOR, settings.spatial ? 1.0f : 0.0f);
    if (starts) {
      alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.seconds));
      alSourcePlay(source);
      _al->playing[voice.slot] = voice.id;
    }
  });
  static bool told = false;  // once a run: a fault that stays would fill the log every frame
  if (const ALenum problem = alGetError(); problem != AL_NO_ERROR && !told) {
    told = true;
    Log::Error("OpenAL: error ", problem, " while placing the voices; later ones are not logged");
  }
}

}  // namespace engine
