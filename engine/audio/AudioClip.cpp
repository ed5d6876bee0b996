#include "engine/audio/AudioClip.h"

#include <cmath>
#include <iterator>

#include "engine/core/ContentSource.h"

namespace engine {

namespace {

constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 192000;
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

std::uint32_t Read32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
bool Is(const std::uint8_t* p, const char (&tag)[5]) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate > 0 ? sampleRate : 1),
      _channels(channels == 2 ? 2 : 1),
      _samples(std::move(samples)) {
  _samples.resize(_samples.size() - _samples.size() % _channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, int targetRate, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ContentSource::Main().Read(file, FileKind::Sound, bytes, error)) {
    error = ContentSource::Main().Locate(file) + " " + error;
    return nullptr;
  }
  auto clip = Decode(bytes, file.stem().string(), targetRate, error);
  if (!clip) error = file.string() + ": " + error;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name, int targetRate,
                                             std::string& error) {
  if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size() && !haveData) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::uint32_t size = Read32(chunk + 4);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) {
      error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file";
      return nullptr;
    }
    if (Is(chunk, "fmt ")) {
      if (size < 16) {
        error = "format chunk is too short";
        return nullptr;
      }
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t format = Read16(f);
      // An extensible header carries the real format in its sub-format GUID.
      if (format == FORMAT_EXTENSIBLE && size >= 40) format = Read16(f + 24);
      if (format != FORMAT_PCM) {
        error = "format " + std::to_string(format) + " is not PCM";
        return nullptr;
      }
      channels = Read16(f + 2);
      rate = static_cast<int>(Read32(f + 4));
      bits = Read16(f + 14);
      haveFormat = true;
    } else if (Is(chunk, "data")) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat || !haveData) {
    error = haveFormat ? "no data chunk" : "no format chunk before the data";
    return nullptr;
  }
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (only mono and stereo are played)";
    return nullptr;
  }
  if (bits != 16) {
    error = std::to_string(bits) + "-bit samples (only 16-bit PCM is read)";
    return nullptr;
  }
  if (rate < MIN_RATE || rate > MAX_RATE) {
    error = "sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(MIN_RATE) + ".." +
            std::to_string(MAX_RATE);
    return nullptr;
  }
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
  const std::size_t count = data.size() / frameBytes * channels;
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<float>(static_cast<std::int16_t>(Read16(data.data() + i * 2))) / 32768.0f;
  auto clip = std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
  if (targetRate > 0 && targetRate != rate) return clip->Resampled(targetRate);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Resampled(int targetRate) const {
  if (targetRate <= 0 || targetRate == _sampleRate) return std::make_shared<AudioClip>(*this);
  const std::int64_t frames = Frames();
  const double step = static_cast<double>(_sampleRate) / targetRate;
  const auto outFrames = static_cast<std::int64_t>(std::llround(static_cast<double>(frames) / step));
  std::vector<float> out(static_cast<std::size_t>(outFrames * _channels));
  for (std::int64_t j = 0; j < outFrames; ++j) {
    const double position = static_cast<double>(j) * step;
    const auto i0 = std::min(static_cast<std::int64_t>(position), frames - 1);
    const std::int64_t i1 = std::min(i0 + 1, frames - 1);
    const float fraction = static_cast<float>(position - static_cast<double>(i0));
    for (int c = 0; c < _channels; ++c) {
      const float a = _samples[static_cast<std::size_t>(i0 * _channels + c)];
      const float b = _samples[static_cast<std::size_t>(i1 * _channels + c)];
      out[static_cast<std::size_t>(j * _channels + c)] = a + (b - a) * fraction;
    }
  }
  return std::make_shared<AudioClip>(_name, targetRate, _channels, std::move(out));
}

}  // namespace engine
