#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/launch/SceneLoader.h"
#include "game/services/AnalyticManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

// The real menu scene, loaded and started.
class MenuTest : public GameFixture {
 protected:
  // Looks the loader up again at each call, so a test that opens the menu repeatedly works with
  // the current one.
  void OpenMenu() {
    ASSERT_TRUE(world.Scenes().LoadNow(0));
    Frames(3);  // start steps, then the remote configuration's answers
    loader = world.FindFirst<SceneLoader>();
    ASSERT_NE(loader, nullptr);
  }
  SceneObject* Element(const char* path) {
    for (SceneObject* object : world.AllObjects())
      if (object->GetTransform().Path() == path) return object;
    return nullptr;
  }
  // An absent object and a hidden one both give false.
  bool Visible(const char* path) {
    SceneObject* object = Element(path);
    return object && object->ActiveInHierarchy();
  }
  int LoadedScene() { return world.Scenes().ActiveSceneIndex(); }
  // Counts exact matches of the whole name. Without an analytics instance the answer is 0, the
  // same as for an event that was not sent.
  int CountEvents(const std::string& name) const {
    AnalyticManager* analytics = AnalyticManager::Instance();
    if (!analytics) return 0;
    const auto& sent = analytics->SentEvents();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
  }
  SceneLoader* loader = nullptr;
};

}  // namespace

TEST_F(MenuTest, AFreshStoreHidesContinueAndStartsANewGameWithoutAsking) {
  // An unrelated key serves as witness: a wipe of the store would take it along.
  Store().SetString("untouched", "kept");
  OpenMenu();
  EXPECT_FALSE(Visible("Canvas/MenuPanel/ContinueButton"));
  loader->AskForNewGame();
  EXPECT_FALSE(Visible("Canvas/NewGameAskPanel"));
  EXPECT_FALSE(Visible("Canvas/MenuPanel"));
  EXPECT_TRUE(Visible("Canvas/LoadingPanel"));
  // Enough game time for the loading routine to finish and switch scenes.
  Seconds(2.5);
  EXPECT_EQ(LoadedScene(), 1);
  EXPECT_EQ(Store().GetInt("is_new_game_launched"), 1);
  EXPECT_EQ(Store().GetString("untouched"), "kept") << "nothing wiped on a first game";
}

TEST_F(MenuTest, RemoteSwitchStartsANewGameInThePlayersRoom) {
  // A value activated in an earlier launch is what the menu reads at start.
  OpenMenu();
  // Set after the menu has opened, because the remote values are applied during its first frames
  // and would overwrite an earlier change.
  loader->isLaunchFromIntro = false;
  loader->NewGame();
  Seconds(2.5);
  EXPECT_EQ(LoadedScene(), 2);
}

TEST_F(MenuTest, ALaunchedGameAsksFirstAndAcceptingWipesTheStore) {
  // This flag alone makes the difference to a fresh store: Continue appears and a new game asks
  // first. Money is there to show the wipe.
  Store().SetInt("is_new_game_launched", 1);
  Store().SetInt("Money", 900);
  OpenMenu();
  EXPECT_TRUE(Visible("Canvas/MenuPanel/ContinueButton"));
  loader->AskForNewGame();
  EXPECT_TRUE(Visible("Canvas/NewGameAskPanel"));
  EXPECT_TRUE(Visible("Canvas/MenuPanel")) << "only asked, not started";
  Element("Canvas/NewGameAskPanel/YesButton")->GetComponent<Button>()->Click();
  EXPECT_FALSE(Store().HasKey("Money"));
  // The flag is 1 although the store was wiped, so the next visit to the menu asks again.
  EXPECT_EQ(Store().GetInt("is_new_game_launched"), 1);
  EXPECT_TRUE(Visible("Canvas/LoadingPanel"));
}

TEST_F(MenuTest, ContinueGoesToTheFurthestSceneTheFlagsProve) {
  struct Case {
    std::vector<const char*> flags;
    bool launchFromIntro;
    int scene;
  };
  // With no flag set, launchFromIntro picks scene 1 or 2. The last row sets an early flag beside
  // the furthest one and still expects scene 4, so the furthest flag must win.
  const Case cases[] = {
      {{}, true, 1},
      {{}, false, 2},
      {{"player_passed_intro"}, true, 2},
      {{"player_passed_player_room"}, true, 3},
      {{"player_passed_tamagochi"}, true, 4},
      {{"player_passed_tamagochi", "player_passed_intro"}, true, 4},
  };
  for (const Case& c : cases) {
    // Flags of the previous row would otherwise stay and push this row to a later scene.
    Store().DeleteAll();
    for (const char* flag : c.flags) Store().SetInt(flag, 1);
    OpenMenu();
    loader->isLaunchFromIntro = c.launchFromIntro;
    loader->ContinueGame();
    Seconds(2.5);
    EXPECT_EQ(LoadedScene(), c.scene) << c.flags.size() << " flags, from intro " << c.launchFromIntro;
    ASSERT_NE(AnalyticManager::Instance(), nullptr);
    // The last continue sent; the scene that opens may send its own events after it.
    const auto& sent = AnalyticManager::Instance()->SentEvents();
    // Searches from the back, because events of earlier rows may still be in the list. The assert
    // below guards the dereference that follows it.
    const auto last = std::find_if(sent.rbegin(), sent.rend(),
                                   [](const std::string& event) { return event.starts_with("continue_game_scene_"); });
    ASSERT_NE(last, sent.rend());
    EXPECT_EQ(*last, "continue_game_scene_" + std::to_string(c.scene));
  }
}

TEST_F(MenuTest, TheChosenLanguageSurvivesTheWipeOfANewGame) {
  Store().SetInt("is_new_game_launched", 1);
  OpenMenu();
  loader->SetCurrentLanguage("ru");
  loader->NewGame();
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "ru");
  EXPECT_EQ(Store().GetString("language"), "ru");
  // One choice in the menu followed by a new game leaves two events. The next test makes no choice
  // in the menu and expects none.
  EXPECT_EQ(CountEvents("menu_change_language"), 2);
}

// The player's keys and reading settings are the player's, not the game's progress.
TEST_F(MenuTest, ANewGameKeepsThePlayersKeysAndLookAndTextSettingsAndWipesTheRest) {
  Store().SetInt("is_new_game_launched", 1);
  Store().SetString("key_binding_jump", "J");
  Store().SetInt("invert_y", 1);
  Store().SetFloat("pad_look_sensitivity", 2.5f);
  Store().SetFloat("text_size", 1.4f);
  Store().SetInt("Money", 900);
  Store().SetInt("player_passed_intro", 1);
  OpenMenu();
  loader->NewGame();
  EXPECT_EQ(Store().GetString("key_binding_jump"), "J");
  EXPECT_EQ(Store().GetInt("invert_y"), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat("pad_look_sensitivity"), 2.5f);
  EXPECT_FLOAT_EQ(Store().GetFloat("text_size"), 1.4f);
  EXPECT_FALSE(Store().HasKey("Money"));
  EXPECT_FALSE(Store().HasKey("player_passed_intro"));
}

TEST_F(MenuTest, ANewGameKeepsTheLanguageOfAnEarlierLaunch) {
  Store().SetInt("is_new_game_launched", 1);
  Store().SetString("language", "ru");
  ASSERT_TRUE(Localization::Instance().LoadSavedLanguage());  // as the launch does
  OpenMenu();
  loader->NewGame();
  EXPECT_EQ(Localization::Instance().CurrentLanguage(), "ru");
  EXPECT_EQ(Store().GetString("language"), "ru");
  EXPECT_EQ(CountEvents("menu_change_language"), 0) << "not a choice made in the menu";
}

TEST_F(MenuTest, RemoteValuesDecideTheSkinButtonAndTheCompanionFigureAtEveryVisit) {
  // The second round fails if the values are applied only on the first visit, since the freshly
  // loaded scene shows both objects again.
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    OpenMenu();
    // The registered defaults hide both; the scene shows them until the values apply.
    EXPECT_FALSE(Visible("Canvas/MenuPanel/SkinButton"));
    EXPECT_FALSE(Visible("Canvas/MenuPanel/RiloChibi"));
    EXPECT_TRUE(loader->isLaunchFromIntro);
    ASSERT_TRUE(world.Scenes().LoadNow(2));  // a game, then back to the menu
    Frames(3);
  }
}

TEST_F(MenuTest, TheMenuFreesThePointerAGameLocked) {
  // The lock state is static and outlasts a scene, so it is set here as a game would leave it.
  Input::SetLockState(CursorLockMode::Locked);
  Input::SetCursorVisible(false);
  OpenMenu();
  EXPECT_EQ(Input::LockState(), CursorLockMode::None);
  EXPECT_TRUE(Input::CursorVisible());
}

TEST(SceneLoaderProgress, TheSliderShowsTheWholePercentOfProgressUpToNinetyPercent) {
  // Progress of 0.9 counts as complete: 0.45 / 0.9 gives 50, and 0.5 / 0.9 gives 55.6, cut to 55.
  // A progress of 1.0 would come to 111 and is capped at 100.
  const std::pair<float, int> cases[] = {{0.0f, 0}, {0.45f, 50}, {0.5f, 55}, {0.9f, 100}, {1.0f, 100}};
  for (auto [progress, percent] : cases) EXPECT_EQ(SceneLoader::LoadingPercent(progress), percent) << progress;
}

TEST_F(MenuTest, TheSliderFollowsABackgroundLoad) {
  OpenMenu();
  // A scene that prepares in four slices shows 0, then 25, 50 and 75 percent; the
  // frame that shows 75 ends with the new scene in place.
  struct SlowJob : SceneLoadJob {
    int slices = 0;
    // Returns 0.25, 0.5, 0.75 and 1.0 on successive calls; 1.0 means ready to activate.
    float Advance() override { return static_cast<float>(++slices) / 4.0f; }
    bool Failed() const override { return false; }
    bool Activate(World& w) override {
      w.CreateObject("slow scene");
      return true;
    }
  };
  // Installed only after the menu is open, so the menu itself still loads through the real job.
  world.Scenes().SetJobFactory([](const SceneInfo&) { return std::make_unique<SlowJob>(); });
  loader->NewGame();
  SceneObject* sliderObject = Element("Canvas/LoadingPanel/LoadingSlider");
  ASSERT_NE(sliderObject, nullptr);
  while (!sliderObject->ActiveInHierarchy()) Frames(1);
  // The routine set the value when the load began; each slice shows on the next frame.
  auto* slider = sliderObject->GetComponent<Slider>();
  std::vector<int> seen = {static_cast<int>(slider->value)};
  // The cap of ten entries ends the loop if the load never completes.
  while (LoadedScene() == 0 && seen.size() < 10) {
    Frames(1);
    // Checks again after the frame, because the slider belongs to the menu scene and must not be
    // read once the new scene has replaced it. That is why 75 is missing from the expected list.
    if (LoadedScene() == 0) seen.push_back(static_cast<int>(slider->value));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 25, 50}));
  EXPECT_EQ(LoadedScene(), 1);
}
