/*
 * Checks how the sound manager ties the menu's slider to the stored flags and the mixer's master
 * volume. The fixture puts slider and manager on one object and runs a frame, so the manager has
 * already restored the stored value when a test goes on. From then on a slider change goes through
 * the bound SwitchSound call, and its effect is read from the store, from the master volume or
 * from a mixed sample.
 */
#include "engine/ui/Slider.h"
#include "game/core/SoundManager.h"
#include "tests/game/core/SoundFixture.h"

using namespace engine;

namespace {

// Stands in for the sound button's picture switch.
class SoundButtonProbe : public Component {
 public:
  int toggles = 0;
  void ToggleSprite() { ++toggles; }
  static void Describe(ClassBuilder<SoundButtonProbe>& c) { c.Method("ToggleSprite", &SoundButtonProbe::ToggleSprite); }
};

class SoundManagerTest : public SoundFixture {
 protected:
  SoundManagerTest() { ClassRegistry::Global().Add<SoundButtonProbe>("SoundButtonProbe"); }

  // The menu's slider with its change bound to the manager, as the scene does.
  SoundManager* MakeSlider(float shownValue) {
    SceneObject& object = world.CreateObject("SoundSlider");
    slider = object.AddComponent<Slider>();
    slider->wholeNumbers = true;
    slider->value = shownValue;
    // The binding names the method as text and is added before the manager exists on the object,
    // so the name has to be looked up later, when the slider changes.
    slider->onValueChanged.bindings.push_back({"SoundSlider", &object, "SoundManager.SwitchSound", {}});
    SoundManager* manager = object.AddComponent<SoundManager>();
    Frames(1);
    return manager;
  }

  Slider* slider = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, AFreshStoreStartsWithSoundOnAndTheSliderToZeroMutesAndStores) {
  MakeSlider(0);
  EXPECT_EQ(Store().GetInt("sound_on", -1), 1);
  EXPECT_EQ(Store().GetInt("music_on", -1), 1);
  // The slider was built showing 0, so the 1 read here was put there by the manager from the fresh
  // store's default.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 1.0f);

  auto* source = world.CreateObject("Speaker").AddComponent<AudioSource>();
  source->PlayOneShot(Constant(0.5f, 1.0));
  EXPECT_FLOAT_EQ(Output(), 0.5f);
  slider->SetValue(0);
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.0f);
  EXPECT_FLOAT_EQ(Output(), 0.0f);
  EXPECT_EQ(Store().GetInt("sound_on", -1), 0);
  EXPECT_EQ(Store().GetInt("music_on", -1), 1) << "the music flag is not the slider's";
}

TEST_F(SoundManagerTest, AStoredZeroMutesAtStartEvenWhenTheSliderAlreadyShowsIt) {
  Store().SetInt("sound_on", 0);
  Store().SetInt("music_on", 0);
  MakeSlider(0);
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.0f);
  EXPECT_EQ(Store().GetInt("music_on", -1), 0) << "first-run defaults leave stored keys alone";
}

TEST_F(SoundManagerTest, TheSoundButtonsPictureFollowsChangesButNotTheRestoredValue) {
  SceneObject& holder = world.CreateObject("SoundButton");
  SceneObject& button = world.CreateObject("Button", &holder);
  auto* probe = button.AddComponent<SoundButtonProbe>();
  MakeSlider(0);
  EXPECT_EQ(probe->toggles, 0);
  // The restored 1 moved the slider away from the shown 0 without a toggle. These two calls are
  // real changes, 1 to 0 and 0 to 1, hence two toggles.
  slider->SetValue(0);
  slider->SetValue(1);
  EXPECT_EQ(probe->toggles, 2);

  LogCapture log;
  world.Destroy(probe);
  Frames(1);
  slider->SetValue(0);
  EXPECT_TRUE(log.Contains("ToggleSprite"));
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.0f) << "the volume still follows";
}

TEST_F(SoundManagerTest, WithoutASliderItLogsAndDoesNothing) {
  LogCapture log;
  auto* manager = world.CreateObject("Lost").AddComponent<SoundManager>();
  Frames(1);
  manager->SwitchSound();
  // The capture began before the component existed, so the two messages cover both the first frame
  // and the explicit call.
  EXPECT_EQ(log.Count("m_soundSlider"), 2);
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 1.0f);
}
