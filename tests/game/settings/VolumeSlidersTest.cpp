// The volume sliders: the stored volumes in force at start and on the sliders, each
// slider stored and applied as it moves, damaged values brought into 0..1; and the
// room's own page of sliders, opened from its settings.
#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVolumes.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/settings/VolumeSliders.h"
#include "tests/game/RoomSceneFixture.h"

using namespace engine;

namespace {

constexpr AudioChannel CHANNELS[] = {AudioChannel::Music, AudioChannel::Effects, AudioChannel::Voices};

void ResetVolumes() {
  AudioVolumes::SetMaster(1);
  for (AudioChannel channel : CHANNELS) AudioVolumes::Set(channel, 1);
}

class VolumeSlidersTest : public GameFixture {
 protected:
  ~VolumeSlidersTest() override { ResetVolumes(); }

  void Open() {
    world.BeginCreationBatch();
    SceneObject& panel = world.CreateObject("Volumes");
    for (int i = 0; i < 4; ++i) {
      sliders[i] = world.CreateObject("Slider" + std::to_string(i), &panel).AddComponent<Slider>();
      sliders[i]->value = 1;
    }
    volumes = panel.AddComponent<VolumeSliders>();
    volumes->Slider_Master = sliders[0];
    volumes->Slider_Music = sliders[1];
    volumes->Slider_Effects = sliders[2];
    volumes->Slider_Voices = sliders[3];
    world.EndCreationBatch();
    Frames(1);
  }
  static float Applied(int which) {
    return which == 0 ? AudioVolumes::Master() : AudioVolumes::Get(CHANNELS[which - 1]);
  }
  float Stored(int which) { return Store().GetFloat(std::string(VolumeSliders::KEYS[which]), -1); }

  Slider* sliders[4] = {};
  VolumeSliders* volumes = nullptr;
};

}  // namespace

TEST_F(VolumeSlidersTest, StoredVolumesHoldFromTheStartAndShowOnTheSliders) {
  const float stored[] = {0.8f, 0.3f, 0.6f, 0.9f};
  for (int i = 0; i < 4; ++i) Store().SetFloat(std::string(VolumeSliders::KEYS[i]), stored[i]);
  VolumeSliders::ApplyStored();
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Applied(i), stored[i]) << VolumeSliders::KEYS[i];

  ResetVolumes();
  Open();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(sliders[i]->GetValue(), stored[i]) << VolumeSliders::KEYS[i];
    EXPECT_FLOAT_EQ(Applied(i), stored[i]) << VolumeSliders::KEYS[i];
  }
}

TEST_F(VolumeSlidersTest, AFirstRunHearsEverythingAtFullVolumeAndStoresNothingUntilASliderMoves) {
  AudioVolumes::Set(AudioChannel::Music, 0.2f);
  Open();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(sliders[i]->GetValue(), 1);
    EXPECT_FLOAT_EQ(Applied(i), 1);
    EXPECT_FALSE(Store().HasKey(std::string(VolumeSliders::KEYS[i])));
  }
  for (int i = 0; i < 4; ++i) {
    const float volume = 0.1f * static_cast<float>(i + 1);
    sliders[i]->SetValue(volume);
    EXPECT_FLOAT_EQ(Stored(i), volume) << VolumeSliders::KEYS[i];
    EXPECT_FLOAT_EQ(Applied(i), volume) << VolumeSliders::KEYS[i];
  }
  EXPECT_FLOAT_EQ(AudioVolumes::Gain(AudioChannel::Effects), 0.1f * 0.3f);
  AudioMixer::SetMasterVolume(0);
  EXPECT_FLOAT_EQ(AudioVolumes::Gain(AudioChannel::Effects), 0) << "the sound switch mutes on top";
  EXPECT_FLOAT_EQ(Stored(2), 0.3f) << "and leaves the sliders as they are";
  AudioMixer::SetMasterVolume(1);
}

TEST_F(VolumeSlidersTest, ADamagedStoredVolumeIsBroughtIntoRangeWithAWarning) {
  const struct {
    float stored;
    float used;
  } cases[] = {{1.7f, 1}, {-0.5f, 0}, {std::numeric_limits<float>::quiet_NaN(), 1}};
  for (const auto& c : cases) {
    Store().SetFloat(std::string(VolumeSliders::KEYS[1]), c.stored);
    LogCapture log;
    VolumeSliders::ApplyStored();
    EXPECT_FLOAT_EQ(AudioVolumes::Get(AudioChannel::Music), c.used) << c.stored;
    EXPECT_FLOAT_EQ(Stored(1), c.used) << c.stored;
    EXPECT_TRUE(log.Contains("volume_music")) << c.stored;
  }
}

TEST_F(VolumeSlidersTest, AMissingSliderIsNamedAndTheOthersStillWork) {
  world.BeginCreationBatch();
  SceneObject& panel = world.CreateObject("Volumes");
  auto* music = world.CreateObject("Music", &panel).AddComponent<Slider>();
  auto* only = panel.AddComponent<VolumeSliders>();
  only->Slider_Music = music;
  LogCapture log;
  world.EndCreationBatch();
  Frames(1);
  EXPECT_TRUE(log.Contains("volume_master"));
  EXPECT_TRUE(log.Contains("volume_voices"));
  music->SetValue(0.4f);
  EXPECT_FLOAT_EQ(AudioVolumes::Get(AudioChannel::Music), 0.4f);
}

using RoomVolumes = RoomSceneFixture;

// The room's settings open their page of volume sliders and close it again.
TEST_F(RoomVolumes, TheSettingsOpenThePageOfVolumeSliders) {
  LoadRoom();
  canvas->Click_Pause();
  canvas->Click_Settings();
  Frames(1);
  SceneObject* page = Hud("Settings/Volumes");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ActiveSelf());
  Hud("Settings/VolumeButton")->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_TRUE(page->ActiveInHierarchy());
  Slider* effects = Hud("Settings/Volumes/EffectsSlider")->GetComponent<Slider>();
  ASSERT_NE(effects, nullptr);
  effects->SetValue(0.5f);
  EXPECT_FLOAT_EQ(AudioVolumes::Get(AudioChannel::Effects), 0.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat("volume_effects", -1), 0.5f);
  Hud("Settings/Volumes/Back")->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_FALSE(page->ActiveSelf());
  ResetVolumes();
}
