// OpenAL Soft writing what it hears to a WAV file through its wave-writer back end,
// so that tests can measure where a sound was placed without a sound card. The back
// end and its file are chosen once a process, before OpenAL first starts; each open
// device writes the file anew, and closing it finishes the file.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/OpenAlAudioDevice.h"

namespace wave_output {

inline std::filesystem::path File() {
  static const std::filesystem::path file = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("rilo_wave_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto wav = folder / "heard.wav";
    // Plain stereo, no HRTF: the tests read the panning OpenAL does by itself.
    std::ofstream(folder / "alsoft.conf") << "[general]\nchannels = stereo\nfrequency = 44100\nhrtf = false\n"
                                          << "sample-type = int16\n[wave]\nfile = " << wav.string() << "\n";
    ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    return wav;
  }();
  return file;
}

// The loudness (root mean square) of each channel of what was written.
struct Loudness {
  double left = 0;
  double right = 0;
  double Both() const { return (left + right) / 2; }
};

// The loudness of each `seconds` of a 16-bit stereo WAV file, in order; empty when it is not one.
inline std::vector<Loudness> MeasureWindows(const std::filesystem::path& file, double seconds);

// The loudness of a 16-bit stereo WAV file while something sounds in it; zero when it is
// not one or stays silent. The writer's thread runs on the wall clock, so on a loaded
// machine a file holds more or less silence before the voices start: the quiet 10 ms
// windows (under a twentieth of the loudest) are left out, so that one run compares with
// another.
inline Loudness Measure(const std::filesystem::path& file) {
  const auto windows = MeasureWindows(file, 0.01);
  double loudest = 0;
  for (const Loudness& window : windows) loudest = std::max(loudest, window.Both());
  Loudness sum;
  int sounding = 0;
  for (const Loudness& window : windows) {
    if (loudest == 0 || window.Both() < loudest / 20) continue;
    sum.left += window.left * window.left;
    sum.right += window.right * window.right;
    ++sounding;
  }
  if (sounding == 0) return {};
  return {std::sqrt(sum.left / sounding), std::sqrt(sum.right / sounding)};
}

inline std::vector<Loudness> MeasureWindows(const std::filesystem::path& file, double seconds) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  auto read32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  std::size_t at = 12;
  while (at + 8 <= bytes.size() && std::string(bytes.begin() + at, bytes.begin() + at + 4) != "data")
    at += 8 + read32(at + 4);
  if (at + 8 > bytes.size() || read32(24) == 0) return {};
  const double perWindow = std::max(1.0, seconds * read32(24));  // the format chunk's frame rate
  std::vector<Loudness> windows;
  double left = 0, right = 0;
  std::size_t frames = 0;
  auto close = [&] {
    if (frames > 0) windows.push_back({std::sqrt(left / frames) / 32768.0, std::sqrt(right / frames) / 32768.0});
    left = right = 0;
    frames = 0;
  };
  for (std::size_t i = at + 8; i + 4 <= bytes.size(); i += 4) {
    const auto l = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
    const auto r = static_cast<std::int16_t>(bytes[i + 2] | bytes[i + 3] << 8);
    left += static_cast<double>(l) * l;
    right += static_cast<double>(r) * r;
    if (static_cast<double>(++frames) >= perWindow) close();
  }
  close();
  return windows;
}

// A steady tone, loud enough to measure and free of clipping.
inline std::shared_ptr<const engine::AudioClip> Tone(int rate, double seconds = 1) {
  std::vector<float> samples(static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
  return std::make_shared<engine::AudioClip>("tone", rate, 1, std::move(samples));
}

// Opens OpenAL on the wave writer; the test is skipped where OpenAL Soft has no such back end.
inline std::unique_ptr<engine::OpenAlAudioDevice> Open() {
  File();
  std::string error;
  auto device = engine::OpenAlAudioDevice::Open(error);
  EXPECT_NE(device, nullptr) << error;
  return device;
}

// Long enough for the writer's thread to put down several of its periods.
inline void Listen() { std::this_thread::sleep_for(std::chrono::milliseconds(300)); }

}  // namespace wave_output
