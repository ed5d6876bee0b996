/*
 * Plays clips of one constant value through an AudioMixer and compares its output with sums done
 * by hand. Because a clip never changes in value, a sample shows only the volumes and the number
 * of voices, while ends and loops are read from IsPlaying, Position and PlayingCount. Mixing is
 * also what moves the voices on, so the number of frames asked for sets the time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

constexpr int RATE = 1000;  // a slow mixer keeps the numbers readable

// At this rate one frame is a millisecond, so 100 frames last 0.1 s.
std::shared_ptr<const AudioClip> Constant(float value, int frames, const char* name = "constant") {
  return std::make_shared<AudioClip>(name, RATE, 1, std::vector<float>(static_cast<std::size_t>(frames), value));
}

class AudioMixerTest : public testing::Test {
 protected:
  // The master volume is static and outlives the fixture's mixer, so it is put back for the tests
  // that follow.
  ~AudioMixerTest() override { AudioMixer::SetMasterVolume(1); }

  // The left channel of the next `frames` frames.
  std::vector<float> Left(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * AudioMixer::CHANNELS);
    // Mixing consumes the frames: each call to Left starts where the last one stopped.
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[static_cast<std::size_t>(i) * 2]);
    return left;
  }

  AudioMixer mixer{RATE};
};

}  // namespace

TEST_F(AudioMixerTest, OverlappingVoicesAddUpAndTheSumIsClamped) {
  const auto quiet = Constant(0.25f, 100);
  mixer.Play(quiet, {});
  mixer.Play(quiet, {});
  EXPECT_FLOAT_EQ(Left(1)[0], 0.5f);
  // The settings are volume, pitch and loop, in that order.
  for (int i = 0; i < 4; ++i) mixer.Play(quiet, {1.0f, 1.0f, false});
  EXPECT_EQ(mixer.PlayingCount(), 6);
  EXPECT_FLOAT_EQ(Left(1)[0], 1.0f) << "six voices of 0.25 clip at full scale";
  const auto negative = Constant(-0.9f, 100);
  mixer.StopAll();
  mixer.Play(negative, {});
  mixer.Play(negative, {});
  EXPECT_FLOAT_EQ(Left(1)[0], -1.0f);
}

TEST_F(AudioMixerTest, MasterVolumeScalesEverythingAndZeroMutes) {
  const VoiceId id = mixer.Play(Constant(0.8f, 100), {0.5f, 1, false});
  AudioMixer::SetMasterVolume(0.5f);
  // Clip, voice and master multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(Left(1)[0], 0.2f);
  AudioMixer::SetMasterVolume(0);
  EXPECT_FLOAT_EQ(Left(1)[0], 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(id)) << "a muted voice still runs on";

  const struct {
    float asked;
    float kept;
  } cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.3f}};
  LogCapture log;
  for (const auto& c : cases) {
    AudioMixer::SetMasterVolume(c.asked);
    EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), c.kept) << c.asked;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AudioMixerTest, VoicesEndWithTheirClipAtTheirPitchAndLoopsWrap) {
  const auto clip = Constant(0.5f, 100);  // 0.1 s
  const VoiceId normal = mixer.Play(clip, {});
  const VoiceId fast = mixer.Play(clip, {1, 2, false});
  const VoiceId looped = mixer.Play(clip, {1, 1, true});
  const std::vector<float> first = Left(50);
  EXPECT_FLOAT_EQ(first[0], 1.0f) << "three voices of 0.5, clamped";
  EXPECT_FALSE(mixer.IsPlaying(fast)) << "twice as fast, it ends at half the clip's length";
  EXPECT_DOUBLE_EQ(mixer.Position(normal), 0.05);
  Left(50);
  EXPECT_FALSE(mixer.IsPlaying(normal));
  EXPECT_TRUE(mixer.IsPlaying(looped));
  // The looped voice has now run 130 frames through a clip of 100, so it stands at frame 30.
  Left(30);
  EXPECT_NEAR(mixer.Position(looped), 0.03, 1e-9);
  EXPECT_EQ(mixer.PlayingCount(), 1);
}

TEST_F(AudioMixerTest, AdvanceMovesVoicesExactlyAsMixing) {
  AudioMixer silent{RATE};
  const auto clip = Constant(0.1f, 1000);
  for (const float pitch : {1.0f, 0.75f, 1.3f}) {
    mixer.Play(clip, {1, pitch, false});
    silent.Play(clip, {1, pitch, false});
  }
  const VoiceId loop = mixer.Play(clip, {1, 1.1f, true});
  silent.Play(clip, {1, 1.1f, true});
  // In all 1360 frames, enough for the three one-shots to end at different steps, the slowest at
  // about 1000 / 0.75 = 1333, and for the loop to wrap. The odd step of 17 makes ends fall inside
  // a step.
  for (int frame = 0; frame < 80; ++frame) {
    Left(17);
    silent.Advance(17);
    ASSERT_EQ(mixer.PlayingCount(), silent.PlayingCount()) << "after " << frame + 1 << " steps";
  }
  EXPECT_DOUBLE_EQ(mixer.Position(loop), silent.Position(loop));
}

TEST_F(AudioMixerTest, AFullMixerGivesWayWithItsOldestOneShot) {
  const auto clip = Constant(0.01f, 1000);
  const VoiceId loop = mixer.Play(clip, {1, 1, true});
  const VoiceId oldest = mixer.Play(clip, {});
  // Starts at 2 because the loop and the oldest one-shot already hold two places; the next Play is
  // one too many.
  for (int i = 2; i < AudioMixer::MAX_VOICES; ++i) mixer.Play(clip, {});
  const VoiceId newest = mixer.Play(clip, {});
  EXPECT_NE(newest, 0u);
  // The loop was started first of all, yet it is passed over when a voice has to go.
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_FALSE(mixer.IsPlaying(oldest));
  EXPECT_EQ(mixer.PlayingCount(), AudioMixer::MAX_VOICES);
}

TEST_F(AudioMixerTest, StrangeSettingsNeverReadOutsideTheClip) {
  const auto clip = Constant(0.5f, 10);
  mixer.Play(clip, {NAN, -4, false});
  // Each output frame strides 1000 clip frames through a clip of only ten, so one wrap by the
  // clip's length would not bring the position back inside.
  mixer.Play(clip, {1, 1000, true});
  mixer.Play(clip, {INFINITY, NAN, false});
  const std::vector<float> left = Left(64);
  for (float v : left) EXPECT_TRUE(std::isfinite(v));
  // An id of 0 stands for no voice.
  EXPECT_EQ(mixer.Play(Constant(0, 0), {}), 0u) << "an empty clip is not played";
}
