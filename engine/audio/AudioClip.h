// AudioClip: a sound held in memory as float samples in -1..1, interleaved when
// stereo. Clips come from Ogg Vorbis files (as the game ships them) or 16-bit PCM
// WAV files, decoded whole and resampled once to the mixer's rate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // An Ogg Vorbis or WAV file's clip at `targetRate` (0 keeps the file's rate); nullptr with `error` naming the file.
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, int targetRate, std::string& error);
  // The same from the bytes of such a file (told apart by their first bytes); `error` says what does not fit.
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name, int targetRate,
                                           std::string& error);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }  // 1 or 2
  std::int64_t Frames() const { return static_cast<std::int64_t>(_samples.size()) / _channels; }
  double Length() const { return static_cast<double>(Frames()) / _sampleRate; }  // seconds
  const std::vector<float>& Samples() const { return _samples; }

  // This clip at another rate, by linear interpolation.
  std::shared_ptr<AudioClip> Resampled(int targetRate) const;

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<float> _samples;
};

}  // namespace engine
