/*
 * Checks the change between day and night: the lamp sets switch at once, while the sun's colour
 * and intensity blend over time, behind a black fade image if one is asked for and present. The
 * fixture starts from a white sun at intensity 1 with the image hidden, and the tests step the
 * world through the phases and compare the light at known moments. Without a fade a change takes
 * two seconds; with it, three phases of two seconds follow one another: darken, blend, clear.
 */
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "game/daynight/DayNight.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// A white sun, a black fade image, one lamp of each set.
class DayNightTest : public GameFixture {
 protected:
  DayNightTest() {
    world.BeginCreationBatch();
    sun = world.CreateObject("Sun").AddComponent<Light>();
    sun->color = Color{1, 1, 1, 1};
    sun->intensity = 1;
    fade = world.CreateObject("Fade").AddComponent<Image>();
    // The image starts inactive, so an active one later can be put down to a transition.
    fade->Object().SetActive(false);
    dayLamp = &world.CreateObject("DayLamp");
    nightLamp = &world.CreateObject("NightLamp");
    dayNight = world.CreateObject("DayNight").AddComponent<DayNight>();
    dayNight->_directionalLight = sun;
    dayNight->_fadeImage = fade;
    dayNight->_dayLights = {dayLamp};
    dayNight->_nightLights = {nightLamp};
    world.EndCreationBatch();
    Frames(1);
  }

  void ExpectLight(Color color, float intensity, float tolerance = 0.01f) {
    EXPECT_NEAR(sun->color.r, color.r, tolerance);
    EXPECT_NEAR(sun->color.g, color.g, tolerance);
    EXPECT_NEAR(sun->color.b, color.b, tolerance);
    EXPECT_NEAR(sun->color.a, color.a, tolerance);
    EXPECT_NEAR(sun->intensity, intensity, tolerance);
  }

  Light* sun = nullptr;
  Image* fade = nullptr;
  SceneObject* dayLamp = nullptr;
  SceneObject* nightLamp = nullptr;
  DayNight* dayNight = nullptr;
};

}  // namespace

TEST_F(DayNightTest, NightWithoutFadeBlendsToBlueInTwoSeconds) {
  dayNight->SetNight(false);
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  Seconds(1);
  // Half-way from white to blue: red and green are 0.5, and the intensity is 1 + (0.3 - 1) * 0.5 =
  // 0.65.
  ExpectLight({0.5f, 0.5f, 1, 1}, 0.65f);
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  Seconds(1);
  ExpectLight({0, 0, 1, 1}, 0.3f, 1e-5f);
  // The light has reached its target after two seconds, but the end flag is looked at after one
  // more frame.
  Frames(1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_FALSE(fade->Object().ActiveSelf());
}

TEST_F(DayNightTest, TheObjectSetsSwitchAtOnce) {
  dayNight->SetNight(true);
  // No frame runs between the call and the checks, and a fade was asked for, so the lamps wait
  // neither for the darkening nor for the blend.
  EXPECT_FALSE(dayLamp->ActiveSelf());
  EXPECT_TRUE(nightLamp->ActiveSelf());
  dayNight->SetDay(true);
  EXPECT_TRUE(dayLamp->ActiveSelf());
  EXPECT_FALSE(nightLamp->ActiveSelf());
}

TEST_F(DayNightTest, WithFadeTheLightChangesOnlyUnderTheBlackImage) {
  dayNight->SetNight(true);
  EXPECT_TRUE(fade->Object().ActiveSelf());
  // The running total is 1 s (half dark), 2.05 s (black), 3.05 s (half-way through the blend),
  // 5.05 s (clearing) and 6.05 s (over). The extra 0.05 s keeps the checks off the phase borders.
  Seconds(1);
  ExpectLight({1, 1, 1, 1}, 1, 0);
  EXPECT_NEAR(fade->color.a, 0.5f, 0.02f);
  EXPECT_EQ(fade->color.r, 0);
  Seconds(1.05);
  ExpectLight({1, 1, 1, 1}, 1, 0.05f);
  EXPECT_GE(fade->color.a, 1);
  Seconds(1);  // half-way through the blend, all black
  ExpectLight({0.5f, 0.5f, 1, 1}, 0.65f, 0.05f);
  EXPECT_GE(fade->color.a, 1);
  Seconds(2);  // fading back
  ExpectLight({0, 0, 1, 1}, 0.3f, 1e-5f);
  EXPECT_LT(fade->color.a, 0.5f);
  EXPECT_FALSE(dayNight->IsTransitionEnded);
  Seconds(1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_FALSE(fade->Object().ActiveSelf());
}

TEST_F(DayNightTest, WithoutAFadeImageAFadedChangeOnlyBlends) {
  dayNight->_fadeImage = nullptr;
  dayNight->SetNight(true);
  Seconds(1);
  // Half the blend is done after one second, where a faded change would still be darkening, so
  // both fade phases are skipped.
  ExpectLight({0.5f, 0.5f, 1, 1}, 0.65f);
  Seconds(1.1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
}

TEST_F(DayNightTest, DayDuringANightTransitionStartsFromTheCurrentLight) {
  dayNight->SetNight(false);
  Seconds(1);
  dayNight->SetDay(false);
  Seconds(1);
  // The night blend was stopped half-way at (0.5, 0.5, 1) and 0.65. Half-way from there to day is
  // 0.75 for red and green and 0.825 for the intensity.
  ExpectLight({0.75f, 0.75f, 1, 1}, 0.825f);
  Seconds(1.1);
  ExpectLight({1, 1, 1, 1}, 1, 1e-5f);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
}

TEST_F(DayNightTest, AnAbandonedFadeIsClearedByTheNextTransition) {
  dayNight->SetNight(true);
  Seconds(1);
  // The image is half dark and active at this point. The new transition does not use it, yet has
  // to hide it, or the screen would stay dimmed.
  dayNight->SetDay(false);
  Seconds(2.1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_FALSE(fade->Object().ActiveSelf());
  ExpectLight({1, 1, 1, 1}, 1, 1e-5f);
}

TEST_F(DayNightTest, AZeroDurationChangesTheLightAtOnce) {
  dayNight->_transitionDuration = 0;
  dayNight->SetNight(true);
  // Checked with no frame in between and no tolerance: a zero duration sets the target values
  // directly, even though a fade was requested.
  ExpectLight({0, 0, 1, 1}, 0.3f, 0);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  EXPECT_FALSE(fade->Object().ActiveSelf());
}

TEST_F(DayNightTest, AMissingLightIsLoggedAndTheTransitionStillEnds) {
  dayNight->_directionalLight = nullptr;
  LogCapture log;
  dayNight->SetNight(false);
  EXPECT_TRUE(log.Contains("no _directionalLight"));
  EXPECT_TRUE(nightLamp->ActiveSelf());
  Seconds(2.1);
  EXPECT_TRUE(dayNight->IsTransitionEnded);
}

TEST_F(DayNightTest, WithoutATaskTheDaySetIsShownAndTheLightKept) {
  nightLamp->SetActive(true);
  dayLamp->SetActive(false);
  // A grey that is neither the day nor the night colour shows whether InitLights touches the sun;
  // it must still be there a second later.
  sun->color = Color{0.2f, 0.2f, 0.2f, 1};
  dayNight->InitLights();
  EXPECT_TRUE(dayLamp->ActiveSelf());
  EXPECT_FALSE(nightLamp->ActiveSelf());
  EXPECT_TRUE(dayNight->IsTransitionEnded);
  Seconds(1);
  ExpectLight({0.2f, 0.2f, 0.2f, 1}, 1, 0);
}
