#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Not-a-number, infinite and negative volumes become silence. There is no upper limit here, as Mix
// clamps the finished sum.
float Gain(float volume) { return std::isfinite(volume) && volume > 0 ? volume : 0.0f; }
// Negative or runaway speeds would read outside the clip.
float Speed(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, AudioMixer::MAX_PITCH) : 1.0f; }

}  // namespace

// The pool never changes size afterwards. A rate of zero or less becomes 44100, which also keeps
// the division in Render valid.
AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100), _voices(MAX_VOICES) {}

void AudioMixer::SetMasterVolume(float volume) {
  // Clamping would let not-a-number through, and it would then spoil every mixed sample.
  // Infinities are clamped to 0 or 1.
  if (std::isnan(volume)) {
    Log::Error("Master volume: not a number; kept ", MasterVolume());
    return;
  }
  _masterVolume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  if (!clip || clip->Frames() == 0) return 0;
  Voice* slot = nullptr;
  for (Voice& voice : _voices)
    if (!voice.playing) {
      slot = &voice;
      break;
    }
  if (!slot) {
    // No slot is free, so take over the non-looping voice with the smallest id; ids count upwards,
    // so that is the one started first.
    for (Voice& voice : _voices)
      if (!voice.settings.loop && (!slot || voice.id < slot->id)) slot = &voice;
  }
  if (!slot) {
    Log::Warning("Audio mixer: all ", MAX_VOICES, " voices loop; '", clip->Name(), "' is not played");
    return 0;
  }
  slot->clip = std::move(clip);
  slot->id = ++_lastId;
  slot->position = 0;
  slot->settings = settings;
  slot->playing = true;
  return slot->id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  // A voice that has ended keeps its id until its slot is reused, so a matching id alone does not
  // mean it still sounds.
  for (Voice& voice : _voices)
    if (voice.id == id) return voice.playing ? &voice : nullptr;
  return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const { return const_cast<AudioMixer*>(this)->Find(id); }

void AudioMixer::Set(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Find(id)) voice->settings = settings;
}

void AudioMixer::Stop(VoiceId id) {
  if (Voice* voice = Find(id)) {
    voice->playing = false;
    voice->clip.reset();
  }
}

void AudioMixer::StopAll() {
  for (Voice& voice : _voices) {
    voice.playing = false;
    voice.clip.reset();
  }
}

bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

double AudioMixer::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->position / voice->clip->SampleRate() : 0.0;
}

int AudioMixer::PlayingCount() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

void AudioMixer::Mix(float* out, int frames) {
  if (frames <= 0) return;
  // Render adds to the buffer, so it must start from zero. Clamping waits until all voices are
  // summed: 0.8 and 0.7 give 1.5, written as 1.
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * CHANNELS, 0.0f);
  Render(out, frames);
  for (float* sample = out; sample != out + static_cast<std::ptrdiff_t>(frames) * CHANNELS; ++sample)
    *sample = std::clamp(*sample, -1.0f, 1.0f);
}

void AudioMixer::Advance(int frames) {
  if (frames > 0) Render(nullptr, frames);
}

void AudioMixer::Visit(const std::function<void(const VoiceView&)>& visit) const {
  for (std::size_t slot = 0; slot < _voices.size(); ++slot) {
    const Voice& voice = _voices[slot];
    if (voice.playing)
      visit({static_cast<int>(slot), voice.id, voice.clip, voice.settings, voice.position / voice.clip->SampleRate()});
  }
}

void AudioMixer::Render(float* out, int frames) {
  for (Voice& voice : _voices) {
    if (!voice.playing) continue;
    const AudioClip& clip = *voice.clip;
    const auto length = static_cast<double>(clip.Frames());
    const int channels = clip.Channels();
    const float* samples = clip.Samples().data();
    const bool loop = voice.settings.loop;
    // A clip kept at another rate than the mixer's still plays at its own speed.
    const double step = Speed(voice.settings.pitch) * clip.SampleRate() / _sampleRate;
    const double start = voice.position;
    if (out) {
      const float gain = Gain(voice.settings.volume) * AudioVolumes::Gain(voice.settings.channel);
      const auto last = static_cast<std::int64_t>(length) - 1;
      for (int i = 0; i < frames; ++i) {
        // From the start each time, so that mixing and Advance land on the same position.
        double position = start + step * i;
        if (position >= length) {
          if (!loop) break;
          position = std::fmod(position, length);
        }
        const auto i0 = static_cast<std::int64_t>(position);
        const std::int64_t i1 = i0 < last ? i0 + 1 : (loop ? 0 : last);
        const auto fraction = static_cast<float>(position - static_cast<double>(i0));
        const float* a = samples + i0 * channels;
        const float* b = samples + i1 * channels;
        const float left = a[0] + (b[0] - a[0]) * fraction;
        const float right = channels == 2 ? a[1] + (b[1] - a[1]) * fraction : left;
        out[2 * i] += left * gain;
        out[2 * i + 1] += right * gain;
      }
    }
    const double end = start + step * frames;
    if (end < length) {
      voice.position = end;
    } else if (loop) {
      voice.position = std::fmod(end, length);
    } else {
      voice.position = length;
      voice.playing = false;  // its clip is released by the main thread when the slot is reused
    }
  }
}

}  // namespace engine
