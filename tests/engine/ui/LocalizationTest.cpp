/*
 * Loads phrase tables from strings and from files in a temporary folder, then checks lookups,
 * token filling, the choice of language and the errors logged for bad tables. The localization
 * object and the settings store are shared by the whole process, so the fixture resets the one and
 * deletes the saved language in the other both before and after each test. A log capture has to
 * exist before the call whose messages it is to hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/Localization.h"

using namespace engine;

namespace {

// The phrase "silent" uses the short form, a bare string, which gives a text and no voice.
constexpr const char* EN = R"({ "language": "English", "phrases": {
  "title": { "text": "Prologue", "voice": "title_en" },
  "greeting": { "text": "Hello, {PLAYER_NAME}!" },
  "silent": "No voice here"
} })";

// Has no "silent", so the tests can ask for a phrase that one language holds and the other lacks.
constexpr const char* RU = R"({ "language": "Русский", "phrases": {
  "title": { "text": "Пролог", "voice": "title_ru" },
  "greeting": { "text": "Привет, {PLAYER_NAME}! Ёжик «ёлка»" }
} })";

class LocalizationTest : public testing::Test {
 protected:
  void SetUp() override {
    Localization::Instance().Reset();
    SettingsStore::Main().DeleteKey("language");
    // The test's name in the path keeps tests apart when they run at the same time in separate
    // processes.
    _folder = std::filesystem::temp_directory_path() /
              ("rilo-localization-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that never reached TearDown may have left behind.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
  }
  void TearDown() override {
    Localization::Instance().Reset();
    SettingsStore::Main().DeleteKey("language");
    std::filesystem::remove_all(_folder);
  }

  std::filesystem::path Write(const std::string& name, const std::string& contents) {
    const auto path = _folder / name;
    // Binary mode keeps the bytes as given on every platform. The unnamed stream closes at the end
    // of the statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  Localization& loc = Localization::Instance();
  std::filesystem::path _folder;
};

}  // namespace

TEST_F(LocalizationTest, ABrokenFileIsNamedInTheErrorAndTheOtherLanguagesStillLoad) {
  Write("en.json", EN);
  Write("ru.json", RU);
  Write("de.json", R"({ "language": "Deutsch", "phrases": { "title": )");
  Write("notes.txt", "not a table");
  LogCapture log;

  // Two of the four files count: de.json breaks off in the middle, and notes.txt is passed over
  // without an error, as the single logged one shows.
  EXPECT_EQ(loc.LoadFolder(_folder), 2);

  EXPECT_EQ(loc.Languages(), (std::vector<std::string>{"en", "ru"}));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("de.json"));
  EXPECT_TRUE(log.Contains("not valid JSON"));
  EXPECT_EQ(loc.Text("title"), "Prologue");
}

TEST_F(LocalizationTest, PartFilesAddToTheirLanguageAndARepeatedPhraseKeepsTheFirstText) {
  Write("en.json", EN);
  Write("a-first.json", R"({ "phrases": { "other": "Other language" } })");  // sorts before en
  Write("en.companion.json", R"({ "phrases": { "rilo_hello": "Hi!", "title": "Stolen title" } })");
  Write("de.story.json", R"({ "phrases": { "hallo": "Hallo" } })");
  LogCapture log;

  // The two are en and a-first, whose name has no dot and so makes a language of its own; part
  // files are not counted. The companion file still adds "rilo_hello" although its "title" is
  // refused.
  EXPECT_EQ(loc.LoadFolder(_folder), 2);

  EXPECT_EQ(loc.Text("rilo_hello"), "Hi!");
  // Also shows that en is the current language, although a-first sorts ahead of it and has no
  // "title".
  EXPECT_EQ(loc.Text("title"), "Prologue");
  EXPECT_FALSE(loc.HasLanguage("de"));
  ASSERT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("en.companion.json': phrase \"title\" is already in language 'en'"));
  EXPECT_TRUE(log.Contains("de.story.json' adds to language 'de', which has no table"));
}

TEST_F(LocalizationTest, RefusesTablesThatDoNotFitAndKeepsTheTableItHad) {
  struct Case {
    const char* name;
    std::string json;
    const char* reason;
  };
  // In the UTF-8 row, \xD0 opens a two-byte sequence and the quote after it cannot continue one,
  // so the table fails as JSON.
  const Case cases[] = {
      {"syntax", R"({ "phrases": { "title": "x", } })", "not valid JSON"},
      {"top level", R"(["title"])", "top level must be an object"},
      {"no phrases", R"({ "language": "English" })", "\"phrases\" is missing"},
      {"phrases not an object", R"({ "phrases": ["title"] })", "\"phrases\" must be an object"},
      {"phrase a number", R"({ "phrases": { "title": 3 } })", "phrase \"title\" must be a string or an object"},
      {"text not a string", R"({ "phrases": { "title": { "text": true } } })", "\"text\" must be a string"},
      {"misspelt key", R"({ "phrases": { "title": { "txt": "x" } } })", "unknown key \"txt\""},
      {"unknown top key", R"({ "phrases": {}, "version": 2 })", "unknown top-level key \"version\""},
      {"ill-formed UTF-8", "{ \"phrases\": { \"title\": \"\xD0\" } }", "not valid JSON"},
  };
  // A good table goes in first under the same code, so each refused load has something it could
  // wrongly replace.
  ASSERT_TRUE(loc.LoadFromString("en", EN, "en.json"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(loc.LoadFromString("en", c.json, "broken/en.json"));
    EXPECT_TRUE(log.Contains("broken/en.json"));
    // The last message is printed to help when the reason differs; the check for emptiness is
    // needed because back() on an empty list is undefined.
    EXPECT_TRUE(log.Contains(c.reason)) << (log.Entries().empty() ? "" : log.Entries().back().message);
    EXPECT_EQ(loc.Text("title"), "Prologue");
  }
}

TEST_F(LocalizationTest, CyrillicSurvivesFromFileToText) {
  const auto path = Write("ru.json", RU);
  ASSERT_TRUE(loc.LoadFile(path));
  ASSERT_TRUE(loc.SetCurrentLanguage("ru"));
  EXPECT_EQ(loc.LanguageName("ru"), "Русский");
  EXPECT_EQ(loc.Text("title"), "Пролог");
  loc.SetParameter("PLAYER_NAME", "Аня");
  EXPECT_EQ(loc.Text("greeting"), "Привет, Аня! Ёжик «ёлка»");
}

TEST_F(LocalizationTest, ChoosingALanguageStoresItRaisesTheEventAndRefusesUnknownCodes) {
  loc.LoadFromString("en", EN, "en.json");
  loc.LoadFromString("ru", RU, "ru.json");
  int changes = 0;
  // Subscribed after both loads, so the count covers only the choices made below.
  loc.onLanguageChanged.Subscribe([&] { ++changes; });
  EXPECT_EQ(loc.CurrentLanguage(), "en");

  {
    LogCapture log;
    // A refused code must not reach the store either, or the next start would find a language that
    // has no table.
    EXPECT_FALSE(loc.SetCurrentLanguage("fr"));
    EXPECT_TRUE(log.Contains("unknown language 'fr'"));
    EXPECT_EQ(loc.CurrentLanguage(), "en");
    EXPECT_FALSE(SettingsStore::Main().HasKey("language"));
  }

  EXPECT_TRUE(loc.SetCurrentLanguage("ru"));
  EXPECT_EQ(loc.CurrentLanguage(), "ru");
  EXPECT_EQ(SettingsStore::Main().GetString("language"), "ru");
  EXPECT_EQ(changes, 1);

  // A wiped store learns the language again, though nothing changes on screen.
  SettingsStore::Main().DeleteKey("language");
  EXPECT_TRUE(loc.SetCurrentLanguage("ru"));
  EXPECT_EQ(SettingsStore::Main().GetString("language"), "ru");
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, TheSavedLanguageComesBackAtStartUp) {
  loc.LoadFromString("en", EN, "en.json");
  loc.LoadFromString("ru", RU, "ru.json");
  int changes = 0;
  loc.onLanguageChanged.Subscribe([&] { ++changes; });

  EXPECT_FALSE(loc.LoadSavedLanguage());  // nothing saved: the default stays
  EXPECT_EQ(loc.CurrentLanguage(), "en");

  // A saved code need not have a table any more; loading it must fail, name the code in the log
  // and leave the current language alone.
  SettingsStore::Main().SetString("language", "xx");
  {
    LogCapture log;
    EXPECT_FALSE(loc.LoadSavedLanguage());
    EXPECT_TRUE(log.Contains("'xx'"));
  }
  EXPECT_EQ(loc.CurrentLanguage(), "en");

  SettingsStore::Main().SetString("language", "ru");
  EXPECT_TRUE(loc.LoadSavedLanguage());
  EXPECT_EQ(loc.CurrentLanguage(), "ru");
  // One change out of three attempts: the two that failed raised no event.
  EXPECT_EQ(changes, 1);
}

TEST_F(LocalizationTest, TextsAndVoicesComeFromTheCurrentLanguageAndMissingOnesReadEmpty) {
  loc.LoadFromString("en", EN, "en.json");
  loc.LoadFromString("ru", RU, "ru.json");
  EXPECT_EQ(loc.VoiceClip("title"), "title_en");
  EXPECT_EQ(loc.Text("silent"), "No voice here");
  EXPECT_EQ(loc.VoiceClip("silent"), "");

  loc.SetCurrentLanguage("ru");
  EXPECT_EQ(loc.VoiceClip("title"), "title_ru");
  EXPECT_FALSE(loc.HasText("silent"));  // no falling back to English
  LogCapture log;
  EXPECT_EQ(loc.Text("silent"), "");
  EXPECT_EQ(loc.Text("silent"), "");
  // The second lookup adds no line, so a text that is read again and again does not flood the log.
  EXPECT_EQ(log.Count("no phrase 'silent' in language 'ru'"), 1);
  EXPECT_EQ(loc.VoiceClip("silent"), "");
}

TEST_F(LocalizationTest, TokensAreFilledFromTheGivenThenTheGlobalParameters) {
  struct Case {
    const char* text;
    Localization::Parameters given;
    const char* expected;
  };
  loc.SetParameter("PLAYER_NAME", "Anna");
  // Needed by the row where {A} becomes {B}: if filled-in values were searched again, it would
  // read "bee".
  loc.SetParameter("B", "bee");
  // Given values win over global ones, and a name found in neither stays as written, as do a token
  // with a space, an empty one and one left open. In {{PLAYER_NAME}} the inner pair is the token
  // and the outer braces remain.
  const Case cases[] = {
      {"Hello, {PLAYER_NAME}!", {}, "Hello, Anna!"},
      {"Hello, {PLAYER_NAME}!", {{"PLAYER_NAME", "Rilo"}}, "Hello, Rilo!"},
      {"{COUNT} of {COUNT}, {PLAYER_NAME}", {{"COUNT", "3"}}, "3 of 3, Anna"},
      {"{MISSING} stays", {}, "{MISSING} stays"},
      {"{ PLAYER_NAME} {} {PLAYER_NAME", {}, "{ PLAYER_NAME} {} {PLAYER_NAME"},
      {"{{PLAYER_NAME}}", {}, "{Anna}"},
      {"{A}", {{"A", "{B}"}}, "{B}"},  // values are not searched again
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(loc.ReplaceTokens(c.text, c.given), c.expected);
  }

  loc.LoadFromString("en", EN, "en.json");
  EXPECT_EQ(loc.Text("greeting", {{"PLAYER_NAME", "Rilo"}}), "Hello, Rilo!");
  // Tokens are filled at each read and not on loading, so clearing the parameter shows in the next
  // text without loading the table again.
  loc.ClearParameter("PLAYER_NAME");
  EXPECT_EQ(loc.Text("greeting"), "Hello, {PLAYER_NAME}!");
}

TEST_F(LocalizationTest, TheShippedTablesLoadCleanlyAndHoldTheSamePhrases) {
  LogCapture log;
  loc.LoadFolder(std::filesystem::path(RILO_SOURCE_DIR) / "content" / "localization");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_TRUE(loc.HasLanguage("en"));
  ASSERT_TRUE(loc.HasLanguage("ru"));
  for (const std::string& code : loc.Languages()) {
    SCOPED_TRACE(code);
    // Comparing whole name lists with English catches a phrase missing from a translation as well
    // as one that only the translation has.
    EXPECT_EQ(loc.PhraseNames(code), loc.PhraseNames("en"));
  }
}
