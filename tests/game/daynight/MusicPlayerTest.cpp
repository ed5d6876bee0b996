// The scene's music: the day loop by day, crossfaded to the night loop when the night
// falls and back in the morning; silent while "music_on" is 0. Heard through the mixer
// (what sounds and how loud) and through OpenAL's wave writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioVolumes.h"
#include "game/core/SoundManager.h"
#include "game/daynight/MusicPlayer.h"
#include "tests/engine/audio/WaveOutput.h"
#include "tests/game/daynight/NightFixture.h"

namespace {

using engine::AudioClip;

// A loop of one constant value on each channel, so the mix tells which loop sounds.
std::shared_ptr<const AudioClip> Loop(const char* name, float left, float right, int rate = 44100) {
  std::vector<float> samples;
  for (int i = 0; i < rate; ++i) {
    samples.push_back(left);
    samples.push_back(right);
  }
  return std::make_shared<AudioClip>(name, rate, 2, std::move(samples));
}

class MusicPlayerTest : public NightFixture {
 protected:
  MusicPlayer& Music(bool withNight = true, float crossfade = 2) {
    engine::SceneObject& object = world.CreateObject("Music");
    music = object.AddComponent<MusicPlayer>();
    music->dayClip = Loop("day", 0.5f, 0.5f);
    if (withNight) music->nightClip = Loop("night", 0.5f, 0.5f);
    music->volume = 0.5f;
    music->crossfadeSeconds = crossfade;
    Frames(1);
    return *music;
  }
  // The volume of each sounding clip, by name.
  std::map<std::string, float> Playing() {
    std::map<std::string, float> heard;
    audio.Mixer()->Visit([&](const engine::VoiceView& voice) {
      EXPECT_EQ(voice.settings.channel, engine::AudioChannel::Music) << voice.clip->Name();
      EXPECT_FALSE(voice.settings.spatial) << "music is heard everywhere";
      heard[voice.clip->Name()] += voice.settings.volume;
    });
    return heard;
  }
  void Nightfall() { Seconds(switcher->nightTimeToStartSec + 0.05); }

  MusicPlayer* music = nullptr;
};

using Heard = std::map<std::string, float>;  // clip name: volume

}  // namespace

TEST_F(MusicPlayerTest, TheDayLoopCrossfadesIntoTheNightLoopAtNightfallAndBackInTheMorning) {
  Build(true, false);
  Music();
  EXPECT_EQ(Playing(), (Heard{{"day", 0.5f}}));
  Nightfall();
  ASSERT_TRUE(GameData::Instance()->IsNightStarted());
  EXPECT_TRUE(music->IsNight());
  const float begun = music->NightWeight();
  EXPECT_LT(begun, 0.2f) << "the fade has only begun";
  // A second later the two-second fade is half as far again, and both loops sound.
  Seconds(1);
  EXPECT_NEAR(music->NightWeight() - begun, 0.5f, 0.01f);
  EXPECT_NEAR(music->DayWeight() + music->NightWeight(), 1, 1e-5f);
  const Heard midway = Playing();
  EXPECT_NEAR(midway.at("day"), 0.5f * music->DayWeight(), 1e-5f);
  EXPECT_NEAR(midway.at("night"), 0.5f * music->NightWeight(), 1e-5f);
  Seconds(1.1);
  EXPECT_EQ(Playing(), (Heard{{"night", 0.5f}})) << "the day loop stops once it has faded out";

  GameData::Instance()->SetIsNightStarted(false);  // morning
  Seconds(2.1);
  EXPECT_EQ(Playing(), (Heard{{"day", 0.5f}}));
}

TEST_F(MusicPlayerTest, ASceneOpenedAtNightStartsOnItsNightLoopWithoutAFade) {
  Build(false, true);
  Store().SetInt("is_night_started", 1);
  Music();
  EXPECT_EQ(Playing(), (Heard{{"night", 0.5f}}));
}

TEST_F(MusicPlayerTest, WithoutANightLoopTheDayLoopPlaysOnAtNight) {
  Build(true, false);
  Music(false);
  Nightfall();
  Seconds(2.1);
  EXPECT_EQ(Playing(), (Heard{{"day", 0.5f}}));
}

TEST_F(MusicPlayerTest, MusicOnSwitchesTheMusicItselfAndTheSoundSwitchStillMutesIt) {
  Build(true, false);
  Store().SetInt(SoundManager::MUSIC_KEY, 0);
  Music();
  EXPECT_TRUE(Playing().empty()) << "\"music_on\" 0: no music at all";
  Store().SetInt(SoundManager::MUSIC_KEY, 1);
  Seconds(2.1);
  EXPECT_EQ(Playing(), (Heard{{"day", 0.5f}})) << "switched on, it fades in";
  Store().SetInt(SoundManager::MUSIC_KEY, 0);
  Frames(1);
  EXPECT_TRUE(Playing().empty()) << "switched off, it stops at once";
}

// Through OpenAL: the day loop sounds only on the left and the night loop only on the
// right, so the file OpenAL writes shows the crossfade in its channels over time.
TEST_F(MusicPlayerTest, TheWaveWriterHearsTheCrossfadeAtNightfall) {
  auto device = wave_output::Open();
  ASSERT_NE(device, nullptr);
  const int rate = device->SampleRate();
  // The newest audio system of a world is the one its sources use.
  auto heard = std::make_unique<engine::AudioSystem>(world, std::move(device));
  Build(true, false);
  engine::SceneObject& object = world.CreateObject("Music");
  music = object.AddComponent<MusicPlayer>();
  music->dayClip = Loop("day", 0.5f, 0, rate);
  music->nightClip = Loop("night", 0, 0.5f, rate);
  music->crossfadeSeconds = 0.6f;
  // Frames in real time, as OpenAL writes in real time.
  auto play = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
  };
  play(0.6);
  GameData::Instance()->SetIsNightStarted(true);
  play(1.2);
  heard.reset();  // closing the device finishes the file

  const auto windows = wave_output::MeasureWindows(wave_output::File(), 0.1);
  ASSERT_GT(windows.size(), 10u);
  std::size_t first = 0;
  while (first < windows.size() && windows[first].Both() < 0.01) ++first;  // OpenAL starts before the music
  ASSERT_LT(first + 3, windows.size());
  // OpenAL spreads a stereo clip a little (its channels sit 30 degrees either side),
  // so a loop shows as a lean of the balance to its side rather than silence on the other.
  auto balance = [](const wave_output::Loudness& window) { return window.left / std::max(window.right, 1e-9); };
  const auto& day = windows[first + 1];
  EXPECT_GT(day.Both(), 0.05);
  EXPECT_GT(balance(day), 2) << "by day the day loop, on the left";
  const auto& night = windows[windows.size() - 2];
  EXPECT_GT(night.Both(), 0.05);
  EXPECT_LT(balance(night), 0.5) << "at night the night loop, on the right";
  // Somewhere in between both sound alike: a crossfade, not a cut.
  int even = 0;
  for (const auto& window : windows) even += window.Both() > 0.05 && std::abs(balance(window) - 1) < 0.4 ? 1 : 0;
  EXPECT_GE(even, 2) << "over more than the tenth of a second a cut would take";
}
