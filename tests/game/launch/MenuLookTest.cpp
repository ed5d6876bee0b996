// What the menu shows of its own state: the chosen language, the sound switch's
// side, and a quiet start when no remote configuration is there.
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/SoundSwitch.h"
#include "game/launch/LanguageButton.h"
#include "game/launch/SceneLoader.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// Works on the real menu scene, scene 0. Tests address elements by full path and read state from
// components, so renaming or moving an object in the scene breaks them.
class MenuLookTest : public GameFixture {
 protected:
  // The store must be seeded before this call, since the menu reads it while starting. An ASSERT
  // here returns from this helper only; the test body carries on.
  void OpenMenu() {
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    Frames(3);
    loader = world.FindFirst<SceneLoader>();
    ASSERT_NE(loader, nullptr);
  }
  // By path, hidden objects too; an inactive stand-in when the scene lacks it.
  SceneObject& Element(const std::string& path) {
    for (SceneObject* object : world.AllObjects())
      if (object->GetTransform().Path() == path) return *object;
    // Records a failure without ending the test, so the caller still gets a valid reference to
    // query.
    ADD_FAILURE() << "no " << path;
    SceneObject& missing = world.CreateObject("missing");
    missing.SetActive(false);
    return missing;
  }
  // Highlighted as the chosen language: its own colour and its mark shown.
  bool Chosen(const char* button) {
    SceneObject& object = Element(std::string("Canvas/MenuPanel/") + button);
    const auto* look = object.GetComponent<LanguageButton>();
    const auto* image = object.GetComponent<Image>();
    // A missing component gives false instead of a null dereference.
    const bool coloured = look && image && image->color == look->selectedColor;
    // Asks for activity in the hierarchy, so a mark under a hidden parent counts as not shown.
    const bool marked = Element(std::string("Canvas/MenuPanel/") + button + "/Mark").ActiveInHierarchy();
    // Catches a half-updated button even where the caller expects false: colour set but mark
    // hidden returns false, which EXPECT_FALSE alone would accept.
    EXPECT_EQ(coloured, marked) << button << ": colour and mark disagree";
    return coloured && marked;
  }
  SceneLoader* loader = nullptr;
};

}  // namespace

TEST_F(MenuLookTest, TheChosenLanguageIsHighlightedFromTheFirstFrame) {
  Store().SetString("language", "ru");
  // Must run before the menu opens, so that the first highlight already follows the saved
  // language.
  Localization::Instance().LoadSavedLanguage();
  OpenMenu();
  EXPECT_TRUE(Chosen("LanguageRussian"));
  EXPECT_FALSE(Chosen("LanguageEnglish"));

  Element("Canvas/MenuPanel/LanguageEnglish").GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_TRUE(Chosen("LanguageEnglish"));
  EXPECT_FALSE(Chosen("LanguageRussian"));
}

TEST_F(MenuLookTest, TheSoundSwitchShowsItsSideAndAClickTurnsItOver) {
  OpenMenu();
  const std::string path = "Canvas/MenuPanel/SoundSlider";
  auto* slider = Element(path).GetComponent<Slider>();
  auto* knob = Element(path + "/Knob").GetComponent<UiRect>();
  auto* state = Element(path + "/State").GetComponent<Text>();
  auto* hit = Element(path + "/Hit").GetComponent<Button>();
  ASSERT_TRUE(slider && knob && state && hit);
  const Rect track = Element(path).GetComponent<UiRect>()->CanvasRect();
  // Reads the knob's rectangle anew at each call, while the track's was taken once because only
  // the knob moves. Both are canvas rectangles, so their centres compare directly.
  auto knobOnRight = [&] { return knob->CanvasRect().Center().x > track.Center().x; };

  // A fresh store's default: on.
  EXPECT_TRUE(knobOnRight());
  EXPECT_EQ(state->text, "On");

  hit->Click();
  Frames(1);
  EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(Store().GetInt("sound_on", -1), 0);
  EXPECT_FALSE(knobOnRight());
  EXPECT_EQ(state->text, "Off");
  EXPECT_GE(knob->CanvasRect().x, track.x) << "the knob stays on the track";

  loader->SetCurrentLanguage("ru");
  Frames(1);
  // No click happens in between: the language change alone has to refresh the label.
  EXPECT_EQ(state->text, "Выкл.");

  hit->Click();
  Frames(1);
  EXPECT_EQ(Store().GetInt("sound_on", -1), 1);
  EXPECT_TRUE(knobOnRight());
  // The counterpart of the left-edge check: turned on, the knob's right edge may not pass the
  // track's.
  EXPECT_LE(knob->CanvasRect().x + knob->CanvasRect().width, track.x + track.width);
  EXPECT_EQ(state->text, "Вкл.");
}

TEST_F(MenuLookTest, AStoredOffShowsOffAtStart) {
  Store().SetInt("sound_on", 0);
  OpenMenu();
  EXPECT_FALSE(Element("Canvas/MenuPanel/SoundSlider").GetComponent<SoundSwitch>()->IsOn());
  EXPECT_EQ(Element("Canvas/MenuPanel/SoundSlider/State").GetComponent<Text>()->text, "Off");
}

TEST_F(MenuLookTest, WithoutARemoteConfigurationTheMenuStartsWithOneInfoLine) {
  // Capturing starts before the menu opens, so lines logged during loading count too.
  LogCapture log;
  OpenMenu();
  // Extra frames leave room for a late or repeated message, which would break the counts below.
  Frames(5);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count("Remote configuration: no "), 1);
  EXPECT_FALSE(log.Contains("Fetch encountered an error."));
  EXPECT_FALSE(log.Contains("Fetch failed"));
  // The menu still has its values from the registered defaults.
  EXPECT_TRUE(log.Contains("isLaunchFromIntro From RC - True"));
}

TEST(SoundSwitchAlone, WithoutAKnobOrASliderItSaysSoAndSkips) {
  World world;
  SceneObject& bare = world.CreateObject("Bare");
  LogCapture log;
  auto* alone = bare.AddComponent<SoundSwitch>();
  // Gives the component its start step, with the capture already listening. Flip is then called
  // directly, and has to log and return without a slider.
  world.Frame(1.0 / 60.0);
  alone->Flip();
  EXPECT_TRUE(log.Contains("SoundSwitch on 'Bare': no Slider (slider)"));
  EXPECT_TRUE(log.Contains("SoundSwitch on 'Bare': knob is not set"));
  EXPECT_TRUE(log.Contains("Flip needs slider"));
}
