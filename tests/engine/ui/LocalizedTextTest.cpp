/*
 * Checks that a LocalizedText writes its phrase into the Text beside it, and at which moments. The
 * fixture loads a small English and a small Russian table into the process-wide Localization, so
 * it resets that object around each test. The first test keeps one live, one destroyed and one
 * inactive text through language switches. The others cover a changed phrase with a token in it,
 * and an object that has no Text.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

class LocalizedTextTest : public testing::Test {
 protected:
  void SetUp() override {
    loc.Reset();
    loc.LoadFromString("en", R"({ "phrases": { "title": "Prologue", "hello": "Hi, {PLAYER_NAME}" } })", "en.json");
    loc.LoadFromString("ru", R"({ "phrases": { "title": "Пролог", "hello": "Привет, {PLAYER_NAME}" } })", "ru.json");
  }
  void TearDown() override {
    loc.Reset();
    // The store is reached through a static accessor and outlives the test, so a language left
    // under this key could reach the next one.
    SettingsStore::Main().DeleteKey("language");
  }

  // As a scene file makes it: fields set before the creation and enable steps.
  Text* MakeText(const char* name, const char* phrase, SceneObject* parent = nullptr) {
    world.BeginCreationBatch();
    SceneObject& object = world.CreateObject(name, parent);
    Text* text = object.AddComponent<Text>();
    // No phrase yields this word, so a test can tell a text that was never localized from one that
    // was.
    text->text = "placeholder";
    object.AddComponent<LocalizedText>()->phrase = phrase;
    world.EndCreationBatch();
    return text;
  }

  Localization& loc = Localization::Instance();
  World world;
};

}  // namespace

TEST_F(LocalizedTextTest, SwitchingLanguageRefreshesLiveTextsSkipsDestroyedOnesAndCatchesUpOnEnable) {
  Text* title = MakeText("Title", "title");
  MakeText("Doomed", "title");
  SceneObject& hiddenPanel = world.CreateObject("HiddenPanel");
  // The parent goes inactive before the child exists, so the child's LocalizedText stays
  // un-enabled and its placeholder survives the batch.
  hiddenPanel.SetActive(false);
  Text* hidden = MakeText("Hidden", "title", &hiddenPanel);
  EXPECT_EQ(title->GetText(), "Prologue");
  EXPECT_EQ(hidden->GetText(), "placeholder");

  // A frame passes after Destroy so that the object is gone by the switch; a refresh that still
  // reached it would count as an error below.
  world.Destroy(world.Find("Doomed"));
  world.Frame(FRAME);
  LogCapture log;
  loc.SetCurrentLanguage("ru");

  EXPECT_EQ(title->GetText(), "Пролог");
  EXPECT_EQ(hidden->GetText(), "placeholder");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  hiddenPanel.SetActive(true);
  EXPECT_EQ(hidden->GetText(), "Пролог");

  // Disabled again it no longer listens, and still catches up.
  hiddenPanel.SetActive(false);
  loc.SetCurrentLanguage("en");
  EXPECT_EQ(hidden->GetText(), "Пролог");
  hiddenPanel.SetActive(true);
  EXPECT_EQ(hidden->GetText(), "Prologue");
}

TEST_F(LocalizedTextTest, FillsGlobalTokensAndFollowsANewPhrase) {
  loc.SetParameter("PLAYER_NAME", "Аня");
  Text* text = MakeText("Greeting", "hello");
  EXPECT_EQ(text->GetText(), "Hi, Аня");
  // The text changes within this call, with no frame and no language switch in between.
  text->Object().GetComponent<LocalizedText>()->SetPhrase("title");
  EXPECT_EQ(text->GetText(), "Prologue");
}

TEST_F(LocalizedTextTest, WithoutATextOnTheObjectItLogsAndSkips) {
  LogCapture log;
  world.BeginCreationBatch();
  world.CreateObject("Orphan").AddComponent<LocalizedText>()->phrase = "title";
  world.EndCreationBatch();
  loc.SetCurrentLanguage("ru");
  // One message comes from enabling at the end of the batch, the other from the switch to "ru":
  // without a Text the component still listens.
  EXPECT_EQ(log.Count("LocalizedText on 'Orphan': no Text"), 2);
}
