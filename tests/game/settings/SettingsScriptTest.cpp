// The settings panel: the look sensitivity slider within its range, the sound
// toggle, both stored as they change and neither written by loading them; and the
// room's own panel reaching the camera look.
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/player/CameraScript.h"
#include "game/settings/SettingsScript.h"
#include "tests/game/RoomSceneFixture.h"

using namespace engine;

namespace {

class SettingsScriptTest : public GameFixture {
 protected:
  // The master volume is static, so a test that leaves it muted or halved would pass that on to
  // the next one.
  ~SettingsScriptTest() override { AudioMixer::SetMasterVolume(1); }

  // The panel as the HUD has it: a slider from 0.2 to 3 showing 1, a toggle showing on.
  void Open() {
    // The panel is built as one batch, so the script has its slider and toggle before the batch
    // ends and the first frame runs.
    world.BeginCreationBatch();
    SceneObject& panel = world.CreateObject("Settings");
    slider = world.CreateObject("MouseSlider", &panel).AddComponent<Slider>();
    slider->minValue = 0.2f;
    slider->maxValue = 3;
    slider->value = 1;
    toggle = world.CreateObject("MusicToggle", &panel).AddComponent<Toggle>();
    toggle->isOn = true;
    settings = panel.AddComponent<SettingsScript>();
    settings->Slider_Mouse = slider;
    settings->Toggle_SoundFX = toggle;
    world.EndCreationBatch();
    Frames(1);
  }

  Slider* slider = nullptr;
  Toggle* toggle = nullptr;
  SettingsScript* settings = nullptr;
};

}  // namespace

TEST_F(SettingsScriptTest, TheSliderShowsTheStoredSensitivityWithinItsRange) {
  struct Case {
    const char* name;
    float stored;  // NAN: none stored
    float shown;
    bool warned;
  };
  // The ends of the range count as inside it: 0.2 and 3 give no warning. Outside values move to
  // the nearer end, 10 to 3 and both 0 and -1 to 0.2, with one warning.
  const Case cases[] = {
      {"a fresh install", NAN, 1, false}, {"a chosen value", 2.5f, 2.5f, false},
      {"the lowest", 0.2f, 0.2f, false},  {"the highest", 3, 3, false},
      {"too fast", 10, 3, true},          {"a frozen look", 0, 0.2f, true},
      {"below nothing", -1, 0.2f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store().DeleteAll();
    // NAN equals nothing, itself included, so it has to be recognized with isnan and not by
    // comparison.
    if (!std::isnan(c.stored)) Store().SetFloat(SettingsScript::MOUSE_KEY, c.stored);
    LogCapture log;
    Open();
    EXPECT_FLOAT_EQ(slider->GetValue(), c.shown);
    EXPECT_EQ(log.Count("MouseSensivity + "), 0) << "loading is not a change";
    EXPECT_EQ(log.Count("outside 0.2..3"), c.warned ? 1 : 0);
    if (std::isnan(c.stored)) {
      EXPECT_FALSE(Store().HasKey(SettingsScript::MOUSE_KEY)) << "nothing is written";
    } else {
      // A stored value out of range is corrected in the store as well: 10 becomes 3 there.
      // Otherwise the look would turn at a speed the slider does not show.
      EXPECT_FLOAT_EQ(Store().GetFloat(SettingsScript::MOUSE_KEY), c.shown) << "what the look reads is what is shown";
    }
    // Removes this case's panel before the next Open builds another with the same names.
    world.Destroy(&settings->Object());
    Frames(1);
  }
}

TEST_F(SettingsScriptTest, MovingTheSliderStoresTheValueAtOnceWithinTheRange) {
  Open();
  LogCapture log;
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat(SettingsScript::MOUSE_KEY), 2.5f);
  EXPECT_EQ(log.Count("MouseSensivity + 2.5"), 1);
  // The slider limits 7 to 3 before the value is stored. A normalized 0 is the low end of the
  // range, which stores 0.2 and not 0.
  slider->SetValue(7);
  EXPECT_FLOAT_EQ(Store().GetFloat(SettingsScript::MOUSE_KEY), 3) << "the slider stops at its end";
  slider->SetNormalizedValue(0);
  EXPECT_FLOAT_EQ(Store().GetFloat(SettingsScript::MOUSE_KEY), 0.2f);
}

TEST_F(SettingsScriptTest, TheSoundToggleStoresItsStateAndMutesOrRestoresAllSound) {
  // Half volume is neither of the values the toggle sets, 0 and 1, so loading could not touch it
  // unnoticed.
  AudioMixer::SetMasterVolume(0.5f);
  Open();
  EXPECT_TRUE(toggle->IsOn()) << "a fresh install has the sound on";
  EXPECT_FALSE(Store().HasKey(SettingsScript::MUSIC_KEY));
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0.5f) << "loading does not touch the volume";

  toggle->Click();
  // The fallback of -1 tells a stored 0 apart from a key that was not written.
  EXPECT_EQ(Store().GetInt(SettingsScript::MUSIC_KEY, -1), 0);
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 0);
  toggle->Click();
  EXPECT_EQ(Store().GetInt(SettingsScript::MUSIC_KEY, -1), 1);
  // Switching on sets full volume; the 0.5 from before the mute does not come back.
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 1);

  world.Destroy(&settings->Object());
  Frames(1);
  // Stored off while the volume is still 1 from the last click, so the second Open shows whether
  // loading the toggle also mutes.
  Store().SetInt(SettingsScript::MUSIC_KEY, 0);
  Open();
  EXPECT_FALSE(toggle->IsOn()) << "stored off shows off";
  EXPECT_FLOAT_EQ(AudioMixer::MasterVolume(), 1) << "and the volume is left to the switch that sets it";
}

using RoomSettings = RoomSceneFixture;

// The room's own panel, opened from the pause menu: its slider at 2.5 makes the
// same mouse movement turn the view 2.5 times as far.
TEST_F(RoomSettings, TheSliderOfThePanelReachesTheCameraLook) {
  LoadRoom();
  CameraScript* look = world.Find("Player/Camera")->GetComponent<CameraScript>();
  ASSERT_NE(look, nullptr);
  canvas->Click_Pause();
  canvas->Click_Settings();
  Frames(1);
  Slider* slider = Hud("Settings/MouseSlider")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  // The panel starts at 1, the sensitivity the degrees below are worked out from.
  EXPECT_FLOAT_EQ(slider->GetValue(), 1);
  slider->SetValue(2.5f);
  // Leaves the pause menu and runs a frame before measuring, so the movement reaches the look in
  // running play.
  canvas->Click_Continue();
  Frames(1);

  // Dividing by the degrees per pixel keeps the test right if that constant changes. The same
  // movement at 2.5 must then turn 10 * 2.5 = 25 degrees.
  const float pixels = 10 / Input::MOUSE_DEGREES_PER_PIXEL;  // 10 degrees at sensitivity 1
  const float before = look->h;
  // The move is fed inside the frame, with the new position and the distance agreeing, and `h` is
  // compared with its value from just before.
  Frame([pixels] { Input::FeedMouseMove({640 + pixels, 360}, {pixels, 0}); });
  EXPECT_NEAR(look->h - before, 25, 0.05f);
}
