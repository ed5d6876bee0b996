/*
 * Checks which of the companion's two looks is active after a start by day, after a start at night
 * and once night falls during play. Each test writes the stored flag, builds the night scene and
 * only then adds the companion, so that flag and story state are in place when she starts. The
 * active states of the looks are then read back as one string.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/companion/Rilo.h"
#include "tests/game/daynight/NightFixture.h"

namespace {

// The night machinery with the companion built in code: her manager and two looks.
class RiloNightTest : public NightFixture {
 protected:
  void AddRilo() {
    engine::SceneObject& object = world.CreateObject("Rilo");
    defaultLook = &world.CreateObject("Default", &object);
    crazyLook = &world.CreateObject("Crazy", &object);
    // Both looks start switched off, so one that Shown reports later was switched on by the code
    // under test.
    defaultLook->SetActive(false);
    crazyLook->SetActive(false);
    rilo = object.AddComponent<Rilo>();
    rilo->_defaultRilo = defaultLook->AddComponent<RiloSkin>();
    rilo->_crazyRilo = crazyLook->AddComponent<RiloSkin>();
    // Links her to the day and night switcher, through which nightfall reaches her.
    switcher->riloManager = &object;
    Frames(1);
  }
  std::string Shown() const {
    // Gives an empty string when neither look is active and "DefaultCrazy" when both are, so an
    // exact comparison also catches two looks at once.
    return std::string(defaultLook->ActiveSelf() ? "Default" : "") + (crazyLook->ActiveSelf() ? "Crazy" : "");
  }

  Rilo* rilo = nullptr;
  engine::SceneObject* defaultLook = nullptr;
  engine::SceneObject* crazyLook = nullptr;
};

struct RestartCase {
  const char* name;
  bool needShow;
  bool nightTaskAssigned;
  // An empty string expects no look at all, as when the stored flag says she is not to be shown
  // yet.
  const char* shown;
};
void PrintTo(const RestartCase& c, std::ostream* out) { *out << c.name; }

class RiloRestartTest : public RiloNightTest, public testing::WithParamInterface<RestartCase> {};

TEST_P(RiloRestartTest, ARestartShowsHerAsTheStoryStands) {
  const RestartCase& c = GetParam();
  Store().SetInt("is_need_show_rilo", c.needShow ? 1 : 0);
  // The two arguments are opposites, so a case stands either before the night task or in it.
  Build(!c.nightTaskAssigned, c.nightTaskAssigned);
  AddRilo();
  EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Restarts, RiloRestartTest,
                         testing::Values(RestartCase{"ByDay", true, false, "Default"},
                                         RestartCase{"AtNight", true, true, "Crazy"},
                                         RestartCase{"NotYetShown", false, true, ""}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(RiloNightTest, NightfallTurnsHerIntoHerNightForm) {
  Store().SetInt("is_need_show_rilo", 1);
  Build(true, false);
  AddRilo();
  ASSERT_EQ(Shown(), "Default");
  // The extra 0.1 s carries the clock past the moment of the switch instead of ending right on it.
  Seconds(switcher->nightTimeToStartSec + 0.1);
  EXPECT_EQ(Shown(), "Crazy");
}

}  // namespace
