#include "engine/audio/AudioClip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "engine/core/ContentSource.h"

namespace engine {

namespace {

constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 192000;
constexpr int MAX_SECONDS = 600;  // longer than any clip or voice the game has, by far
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

// libvorbisfile reads the stream through these, from memory.
struct MemoryStream {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;

  static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self) {
    auto& stream = *static_cast<MemoryStream*>(self);
    const std::size_t wanted = size * count;
    const std::size_t given = std::min(wanted, stream.bytes.size() - stream.at);
    std::memcpy(into, stream.bytes.data() + stream.at, given);
    stream.at += given;
    return size == 0 ? 0 : given / size;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<MemoryStream*>(self);
    const auto size = static_cast<ogg_int64_t>(stream.bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(stream.at) : size;
    if (offset > size - base || base + offset < 0) return -1;
    stream.at = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->at); }
};

// An Ogg Vorbis stream, whole, through libvorbisfile. A stream that would decode
// to more than MAX_SECONDS is refused rather than allowed to fill the memory.
std::shared_ptr<AudioClip> DecodeVorbis(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
  MemoryStream stream{bytes};
  OggVorbis_File file;
  const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
  if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
    error = "damaged Ogg Vorbis stream (its headers cannot be read)";
    return nullptr;
  }
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (channels != 1 && channels != 2) {
    ov_clear(&file);
    error = std::to_string(channels) + " channels (only mono and stereo are played)";
    return nullptr;
  }
  if (rate < MIN_RATE || rate > MAX_RATE) {
    ov_clear(&file);
    error = "sample rate " + std::to_string(rate) + " Hz is outside " + std::to_string(MIN_RATE) + ".." +
            std::to_string(MAX_RATE);
    return nullptr;
  }
  const auto limit = static_cast<std::size_t>(MAX_SECONDS) * static_cast<std::size_t>(rate * channels);
  std::vector<float> samples;
  for (;;) {
    float** decoded = nullptr;
    int section = 0;
    const long frames = ov_read_float(&file, &decoded, 4096, &section);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the stream: what follows still plays
    const vorbis_info* now = ov_info(&file, section);
    if (frames < 0 || !now || now->channels != channels || now->rate != rate) {
      error = frames < 0 ? "damaged Ogg Vorbis stream" : "the stream changes its channels or rate part-way";
      ov_clear(&file);
      return nullptr;
    }
    if (samples.size() + static_cast<std::size_t>(frames * channels) > limit) {
      ov_clear(&file);
      error = "longer than " + std::to_string(MAX_SECONDS) + " s";
      return nullptr;
    }
    for (long i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c) samples.push_back(std::clamp(decoded[c][i], -1.0f, 1.0f));
  }
  ov_clear(&file);
  return std::make_shared<AudioClip>(std::move(name), rate, channels, std::move(samples));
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
  if (bytes.size() >= 4 && Is(bytes.data(), "OggS")) {
    auto clip = DecodeVorbis(bytes, std::move(name), error);
    if (clip && targetRate > 0 && targetRate != clip->SampleRate()) return clip->Resampled(targetRate);
    return clip;
  }
  if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    error = "not a WAV file nor an Ogg Vorbis one (no RIFF/WAVE or OggS header)";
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
