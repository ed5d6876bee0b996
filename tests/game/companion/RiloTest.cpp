#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/speech/SpeechManager.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

class RiloTest : public CompanionFixture {
 protected:
  // Looks her up afresh on each call and gives null when the object or its component is absent,
  // which is why callers assert on the result before using it.
  Rilo* Manager() {
    engine::SceneObject* object = world.Find("Rilo");
    return object ? object->GetComponent<Rilo>() : nullptr;
  }
  // The looks shown, by name, in the template's order.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    // The object is used without a null check, so Shown may only be called once a scene with
    // "Rilo" in it has been built.
    for (engine::Transform* look : world.Find("Rilo")->GetTransform().Children())
      if (look->Object().ActiveSelf()) shown.push_back(look->Object().Name());
    return shown;
  }
};

struct LookCase {
  const char* name;
  // Pairs of store key and value, written before the scene is built. A key left out stays unset,
  // which is itself one of the cases.
  std::vector<std::pair<std::string, int>> stored;
  std::vector<std::string> shown;
};
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class RiloLookTest : public RiloTest, public testing::WithParamInterface<LookCase> {};

TEST_P(RiloLookTest, StartShowsTheLookTheStoredFlagsChoose) {
  // Must come before BuildScene: flags written afterwards would be too late for the choice made at
  // start.
  for (const auto& [key, value] : GetParam().stored) Store().SetInt(key, value);
  BuildScene({0, 0, 10}, WITH_RILO);
  EXPECT_EQ(Shown(), GetParam().shown);
}

// A skin is worn only if both its activated and its selected flag are exactly 1; a 2, or one flag
// alone, falls back to the default look. Without is_need_show_rilo nothing shows, whatever is
// bought. With skins 2 and 3 both worn, only the first, SkinMint, appears.
INSTANTIATE_TEST_SUITE_P(
    Looks, RiloLookTest,
    testing::Values(
        LookCase{"NotYetMet", {}, {}},
        LookCase{"NotToBeShown", {{"is_need_show_rilo", 0}, {"is_rilo_skin_activated_2", 1}}, {}},
        LookCase{"DefaultLook", {{"is_need_show_rilo", 1}}, {"Default"}},
        LookCase{"BoughtAndSelected",
                 {{"is_need_show_rilo", 1}, {"is_rilo_skin_activated_2", 1}, {"is_rilo_skin_selected_2", 1}},
                 {"SkinMint"}},
        LookCase{"BoughtOnly", {{"is_need_show_rilo", 1}, {"is_rilo_skin_activated_3", 1}}, {"Default"}},
        LookCase{"SelectedButNotBought", {{"is_need_show_rilo", 1}, {"is_rilo_skin_selected_3", 1}}, {"Default"}},
        LookCase{"FlagNotExactlyOne",
                 {{"is_need_show_rilo", 1}, {"is_rilo_skin_activated_3", 2}, {"is_rilo_skin_selected_3", 1}},
                 {"Default"}},
        LookCase{"TwoWornTheFirstWins",
                 {{"is_need_show_rilo", 1},
                  {"is_rilo_skin_activated_2", 1},
                  {"is_rilo_skin_selected_2", 1},
                  {"is_rilo_skin_activated_3", 1},
                  {"is_rilo_skin_selected_3", 1}},
                 {"SkinMint"}}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(RiloTest, NightFormReplacesEveryOtherLookAndGoesAgainInTheMorning) {
  Store().SetInt("is_need_show_rilo", 1);
  BuildScene({0, 0, 10}, WITH_RILO);
  Rilo* rilo = Manager();
  ASSERT_TRUE(rilo);
  rilo->ShowCrazyRilo();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Crazy"});
  // Hiding the night form and showing her again are two calls; the look is checked after both,
  // when the night form must be gone and the look chosen by the flags back.
  rilo->HideCrazyRilo();
  rilo->ShowRilo();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Default"});
}

TEST_F(RiloTest, SelectingASkinWearsItAndTakesTheOthersOff) {
  Store().SetInt("is_need_show_rilo", 1);
  BuildScene({0, 0, 10}, WITH_RILO);
  Rilo* rilo = Manager();
  ASSERT_TRUE(rilo);
  rilo->ActivateRiloSkin(3);
  EXPECT_EQ(Store().GetInt("is_rilo_skin_activated_3", 0), 1);
  EXPECT_EQ(Store().GetInt("is_rilo_skin_activated_2", 0), 0);
  // Skin 2 is selected first so that its flag has something to lose when skin 3 is selected next.
  rilo->SelectRiloSkin(2);
  rilo->SelectRiloSkin(3);
  // The fallback of -1 tells a stored 0 from a missing key: selecting skin 3 has to write the 0
  // for skin 2.
  EXPECT_EQ(Store().GetInt("is_rilo_skin_selected_2", -1), 0);
  EXPECT_EQ(Store().GetInt("is_rilo_skin_selected_3", 0), 1);
  // The default look is left alone by selecting; showing her again puts skin 3 on.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Default", "SkinLavender"}));
  rilo->ShowRilo();
  EXPECT_EQ(Shown(), std::vector<std::string>{"SkinLavender"});
}

}  // namespace

namespace {

// Scene data left out never stops the game: each gap is logged once, naming the object.
TEST_F(RiloTest, MissingLooksAndAMissingPlayerAreLoggedAndSkipped) {
  Store().SetInt("is_need_show_rilo", 1);
  world.CreateObject("Services").AddComponent<GameData>();
  engine::SceneObject& bare = world.CreateObject("BareRilo");
  Rilo* rilo = bare.AddComponent<Rilo>();
  RiloAI* ai = world.CreateObject("LoneLook").AddComponent<RiloAI>();
  ai->patrolEnabled = true;
  engine::LogCapture log;
  Frames(3);
  rilo->ShowCrazyRilo();
  rilo->SelectRiloSkin(2);
  ai->GameOver();
  EXPECT_TRUE(log.Contains("Rilo on 'BareRilo': no _defaultRilo"));
  EXPECT_TRUE(log.Contains("no _crazyRilo"));
  EXPECT_EQ(log.Count("RiloAI on 'LoneLook': no player"), 1);
  EXPECT_TRUE(log.Contains("no GameOverScreen hears it"));
}

}  // namespace

namespace {

TEST_F(RiloTest, TheSpeechAnimatesTheLookThatIsShown) {
  Store().SetInt("is_need_show_rilo", 1);
  Store().SetInt("is_rilo_skin_activated_2", 1);
  Store().SetInt("is_rilo_skin_selected_2", 1);
  // The speech manager is created before the scene, so it is already there when the companion
  // starts and sets its animator.
  SpeechManager* speech = world.CreateObject("Speech").AddComponent<SpeechManager>();
  BuildScene({0, 0, 10}, WITH_RILO);
  ASSERT_NE(speech->riloAnimator.Get(), nullptr);
  EXPECT_EQ(speech->riloAnimator->Object().Name(), "SkinMint");
  Manager()->ShowCrazyRilo();
  // No frame is stepped after ShowCrazyRilo, so the animator has to be switched within that call.
  EXPECT_EQ(speech->riloAnimator->Object().Name(), "Crazy");
}

}  // namespace

namespace {

TEST_F(RiloTest, EachMorningSheWakesWhereTheScenePlacedHer) {
  Store().SetInt("is_need_show_rilo", 1);
  BuildScene({0, 0, 10}, WITH_RILO);
  Rilo* rilo = Manager();
  ASSERT_TRUE(rilo);
  engine::SceneObject* day = world.Find("Rilo/Default");
  ASSERT_TRUE(day);
  const engine::Vector3 home = rilo->GetTransform().Position();
  // Only the look is moved. The manager object stays put, which is why its position can serve as
  // home for the comparison below.
  day->GetTransform().SetPosition(home + engine::Vector3{3, 0, -2});  // where she stood at nightfall
  rilo->ShowCrazyRilo();
  // Called while the day look is hidden behind the night form, so the new position has to hold
  // until that look is shown again.
  rilo->WakeAtHome();
  rilo->HideCrazyRilo();
  rilo->ShowRilo();
  Frames(1);
  const engine::Vector3 at = day->GetTransform().Position();
  // The look was 3 m off in x and 2 m off in z, so a tolerance of 0.1 still tells a return from
  // none. Height is not compared.
  EXPECT_NEAR(at.x, home.x, 0.1f);
  EXPECT_NEAR(at.z, home.z, 0.1f);
}

}  // namespace
