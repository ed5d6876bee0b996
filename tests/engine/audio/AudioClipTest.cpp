#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioClip.h"

using namespace engine;

namespace {

// The defaults describe a plain 16-bit mono PCM file, so a test with an empty header gets one that
// decodes.
struct WavHeader {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
};

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is written as 34 12. Put32
// builds on the same order with the low half first.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A WAV file with a chunk the reader must skip (odd-sized, so padded) before the data.
std::vector<std::uint8_t> Wav(const WavHeader& header, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // The overall size stays zero, so these files load only if the reader goes by the sizes of the
  // chunks.
  Put32(out, 0);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // The six fields that follow take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
  Put32(out, 16);
  Put16(out, header.format);
  Put16(out, header.channels);
  Put32(out, header.rate);
  // Bytes per second: the default header gives 22050 * 1 * 16 / 8 = 44100.
  Put32(out, header.rate * header.channels * header.bits / 8);
  Put16(out, static_cast<std::uint16_t>(header.channels * header.bits / 8));
  Put16(out, header.bits);
  PutTag(out, "LIST");
  // The size counts three bytes but four are written; the fourth is the literal's own terminating
  // zero.
  Put32(out, 3);
  PutTag(out, "abc");  // three bytes and the pad
  PutTag(out, "data");
  // Samples are written as two bytes each whatever header.bits says, so the size doesn't depend on
  // it.
  Put32(out, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace

TEST(AudioClipTest, DecodesMonoAndStereoSixteenBitPcm) {
  std::string error;
  // A rate of 0 keeps the file's own. Samples are divided by 32768, which turns 16384 into 0.5 and
  // -32768 into exactly -1.
  auto mono = AudioClip::Decode(Wav({}, {0, 16384, -32768}), "mono", 0, error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono->Channels(), 1);
  EXPECT_EQ(mono->SampleRate(), 22050);
  EXPECT_EQ(mono->Samples(), (std::vector<float>{0.0f, 0.5f, -1.0f}));

  WavHeader stereoHeader;
  stereoHeader.channels = 2;
  stereoHeader.rate = 48000;
  auto stereo = AudioClip::Decode(Wav(stereoHeader, {16384, -16384, 8192, 0}), "stereo", 0, error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->Frames(), 2);
  // Samples are interleaved, so index 1 is the second channel of the first frame.
  EXPECT_FLOAT_EQ(stereo->Samples()[1], -0.5f);
}

TEST(AudioClipTest, ResamplesToTheMixerRateKeepingLengthAndShape) {
  std::vector<std::int16_t> ramp;
  // 2205 samples at 22050 Hz last 0.1 s, and the largest value, 22040, still fits in 16 bits.
  for (int i = 0; i < 2205; ++i) ramp.push_back(static_cast<std::int16_t>(i * 10));
  std::string error;
  auto clip = AudioClip::Decode(Wav({}, ramp), "ramp", 44100, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->SampleRate(), 44100);
  EXPECT_EQ(clip->Frames(), 4410);
  EXPECT_NEAR(clip->Length(), 0.1, 1e-9);
  // Every other new sample falls between two old ones.
  EXPECT_NEAR(clip->Samples()[101], (50 * 10 + 51 * 10) / 2 / 32768.0f, 1e-6f);
}

TEST(AudioClipTest, RefusesWhatItCannotPlayWithAReason) {
  WavHeader eightBit;
  eightBit.bits = 8;
  WavHeader surround;
  surround.channels = 6;
  WavHeader floats;
  floats.format = 3;
  WavHeader tooSlow;
  tooSlow.rate = 100;
  std::vector<std::uint8_t> truncated = Wav({}, {1, 2, 3, 4});
  // The data chunk still claims eight bytes, but only five are left.
  truncated.resize(truncated.size() - 3);
  std::vector<std::uint8_t> noData = Wav({}, {});
  // With no samples, the last eight bytes are just the data chunk's tag and size, so the cut
  // removes the chunk whole.
  noData.resize(noData.size() - 8);

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a WAV file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
      {"8-bit", Wav(eightBit, {1}), "8-bit"},
      {"6 channels", Wav(surround, {1}), "6 channels"},
      {"float samples", Wav(floats, {1}), "not PCM"},
      {"100 Hz", Wav(tooSlow, {1}), "100 Hz"},
      {"truncated", truncated, "runs past the end"},
      {"no data", noData, "no data chunk"},
  };
  for (const auto& c : cases) {
    // A fresh string for each case, so a reason left from the one before can't satisfy the check.
    std::string error;
    EXPECT_FALSE(AudioClip::Decode(c.bytes, c.what, 44100, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(AudioClip::Load("/nonexistent/coin.wav", 44100, error));
  EXPECT_NE(error.find("/nonexistent/coin.wav"), std::string::npos) << error;
}

TEST(AudioClipTest, EveryShippedClipIsShortMonoAt22050) {
  const std::filesystem::path folder = std::filesystem::path(RILO_SOURCE_DIR) / "content" / "audio";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path() << ": the game ships its clips compressed";
    ++count;
    std::string error;
    auto clip = AudioClip::Load(entry.path(), 0, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels(), 1) << entry.path();
    EXPECT_EQ(clip->SampleRate(), 22050) << entry.path();
    EXPECT_GT(clip->Length(), 0.0) << entry.path();
    // Effects are short; the music loops (music_*) run half a minute at most.
    const bool music = entry.path().stem().string().starts_with("music_");
    EXPECT_LE(clip->Length(), music ? 30.0 : 2.0) << entry.path();
  }
  EXPECT_GT(count, 0) << "no clips in " << folder;
}

TEST(AudioClipTest, AnOggVorbisClipDecodesWholeAndADamagedOneIsRefusedWithAReason) {
  const std::filesystem::path file = std::filesystem::path(RILO_SOURCE_DIR) / "content" / "audio" / "click.ogg";
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string error;
  const auto clip = AudioClip::Decode(bytes, "click", 0, error);
  ASSERT_NE(clip, nullptr) << error;
  const auto resampled = AudioClip::Decode(bytes, "click", 44100, error);
  ASSERT_NE(resampled, nullptr) << error;
  EXPECT_EQ(resampled->SampleRate(), 44100);
  EXPECT_NEAR(resampled->Length(), clip->Length(), 1e-3);

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } damaged[] = {
      {"headers cut short", {bytes.begin(), bytes.begin() + 100}},
      {"only the magic", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : damaged) {
    error.clear();
    EXPECT_EQ(AudioClip::Decode(c.bytes, "damaged", 0, error), nullptr) << c.what;
    EXPECT_NE(error.find("damaged Ogg Vorbis"), std::string::npos) << c.what << ": " << error;
  }
}
