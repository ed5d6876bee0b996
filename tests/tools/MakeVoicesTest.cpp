// The voice clips tool (tools/make_voices.cmake): a stand-in synthesiser checks what
// the tool asks for and when; the real espeak-ng, where installed, checks the clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "tests/game/speech/SpeechFixture.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that the text comes back byte for byte; the tests compare UTF-8 Russian
// phrases exactly.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class MakeVoicesTest : public testing::Test {
 protected:
  MakeVoicesTest() {
    fs::remove_all(root);
    fs::create_directories(tables);
    WriteTestWav(root / "tone.wav", 0.5);
    // Stands in for espeak-ng -v LANG -w OUT -f TEXT: notes each call, copies a tone.
    WriteAll(fakeSynth,
             "#!/bin/sh\n"
             "while [ $# -gt 0 ]; do case \"$1\" in\n"
             "  -v) lang=$2; shift 2;; -w) out=$2; shift 2;; -f) text=$2; shift 2;; *) shift;; esac; done\n"
             "printf '%s:%s\\n' \"$lang\" \"$(cat \"$text\")\" >> '" +
                 (root / "calls.txt").string() +
                 "'\n"
                 "cp '" +
                 (root / "tone.wav").string() + "' \"$out\"\n");
    // A file written through a stream has no execute permission, and the script could not be
    // started without it.
    fs::permissions(fakeSynth, fs::perms::owner_all);
  }
  ~MakeVoicesTest() override { fs::remove_all(root); }

  int Run(const fs::path& synth, const std::string& encoder = "") {
    const std::string command = std::string("\"") + RILO_CMAKE_COMMAND + "\" -DESPEAK=" + synth.string() +
                                (encoder.empty() ? "" : " -DENCODER=" + encoder) + " -DTABLES_DIR=" + tables.string() +
                                " -DOUT=" + out.string() + " -P " + RILO_SOURCE_DIR + "/tools/make_voices.cmake > " +
                                (root / "tool.log").string() + " 2>&1";
    return std::system(command.c_str());
  }
  std::string Calls() { return fs::exists(root / "calls.txt") ? ReadAll(root / "calls.txt") : ""; }

  // Must stay declared first: members are initialised in declaration order, and the three paths
  // below are built from it.
  fs::path root = fs::temp_directory_path() / ("rilo_voices_" + std::to_string(::getpid()));
  fs::path tables = root / "localization";
  fs::path out = root / "voices";
  fs::path fakeSynth = root / "fake-espeak";
};

TEST_F(MakeVoicesTest, MakesEachNamedVoiceOnceAndAgainOnlyWhenItsTextChanges) {
  // Only "greet" should give a clip: "menu" has an empty voice name and "bare" is a plain string
  // with no voice. The placeholder in braces is left out of what is spoken, hence "Hello, !"
  // below.
  WriteAll(tables / "en.json", R"({"language": "English", "phrases": {
      "greet": {"text": "Hello, {PLAYER_NAME}!", "voice": "greet_en"},
      "menu": {"text": "Play", "voice": ""},
      "bare": "No voice here"}})");
  // A semicolon separates list items in CMake, so this phrase shows that the text still reaches
  // the synthesiser in one piece.
  WriteAll(tables / "ru.json", R"({"phrases": {"greet": {"text": "Привет; дом", "voice": "greet_ru"}}})");
  ASSERT_EQ(Run(fakeSynth), 0) << ReadAll(root / "tool.log");
  EXPECT_EQ(Calls(), "en:Hello, !\nru:Привет; дом\n");
  std::string error;
  ASSERT_NE(engine::AudioClip::Load(out / "greet_en.wav", 0, error), nullptr) << error;
  EXPECT_TRUE(fs::exists(out / "greet_ru.wav"));
  // The name a clip for the empty voice would have had.
  EXPECT_FALSE(fs::exists(out / ".wav"));

  ASSERT_EQ(Run(fakeSynth), 0);  // nothing changed: nothing is made
  EXPECT_EQ(Calls(), "en:Hello, !\nru:Привет; дом\n");

  // Replaces the whole Russian table: greet_ru loses its last mention and home_ru is new, while
  // the English table is untouched. Just one line joins the two earlier calls.
  WriteAll(tables / "ru.json", R"({"phrases": {"home": {"text": "Дом", "voice": "home_ru"}}})");
  ASSERT_EQ(Run(fakeSynth), 0);
  EXPECT_EQ(Calls(), "en:Hello, !\nru:Привет; дом\nru:Дом\n");
  EXPECT_FALSE(fs::exists(out / "greet_ru.wav"));  // no table names it any more
  EXPECT_TRUE(fs::exists(out / "greet_en.wav"));
}

TEST_F(MakeVoicesTest, ABrokenTableOrAFailingSynthesiserIsWarnedAndTheRestGoesOn) {
  WriteAll(tables / "de.json", "{ not json");
  WriteAll(tables / "en.json", R"({"phrases": {"greet": {"text": "Hi", "voice": "greet_en"}}})");
  const fs::path failing = root / "failing-espeak";
  WriteAll(failing, "#!/bin/sh\necho 'no voice data' >&2\nexit 1\n");
  fs::permissions(failing, fs::perms::owner_all);
  // The tool exits with 0 despite both troubles, so its log is the only place they show.
  ASSERT_EQ(Run(failing), 0);
  const std::string said = ReadAll(root / "tool.log");
  EXPECT_NE(said.find("de.json has no readable"), std::string::npos) << said;
  EXPECT_NE(said.find("could not make \"greet_en\""), std::string::npos) << said;
  EXPECT_FALSE(fs::exists(out / "greet_en.wav"));
  ASSERT_EQ(Run(fakeSynth), 0);  // a failed clip is tried again next time
  EXPECT_TRUE(fs::exists(out / "greet_en.wav"));
}

TEST_F(MakeVoicesTest, EspeakNgSpeaksAPhraseInBothLanguages) {
  if (std::string(RILO_ESPEAK_NG).empty()) GTEST_SKIP() << "espeak-ng is not installed (scripts/setup installs it)";
  WriteAll(tables / "en.json", R"({"phrases": {"home": {"text": "I am home.", "voice": "home_en"}}})");
  WriteAll(tables / "ru.json", R"({"phrases": {"home": {"text": "Я дома.", "voice": "home_ru"}}})");
  ASSERT_EQ(Run(RILO_ESPEAK_NG), 0) << ReadAll(root / "tool.log");
  for (const char* clip : {"home_en.wav", "home_ru.wav"}) {
    std::string error;
    const auto decoded = engine::AudioClip::Load(out / clip, 0, error);
    ASSERT_NE(decoded, nullptr) << clip << ": " << error;
    // A file can load and still hold almost no sound, so the length is checked as well.
    EXPECT_GT(decoded->Length(), 0.3) << clip;
  }
}

}  // namespace

TEST_F(MakeVoicesTest, WithAnEncoderTheVoicesAreOggVorbisThatDecodeAndReplaceTheWavesMadeBefore) {
  if (std::string(RILO_OGGENC).empty()) GTEST_SKIP() << "oggenc is not installed (scripts/setup installs vorbis-tools)";
  WriteAll(tables / "en.json", R"({"phrases": {"greet": {"text": "Hi", "voice": "greet_en"}}})");
  ASSERT_EQ(Run(fakeSynth), 0);
  ASSERT_TRUE(fs::exists(out / "greet_en.wav"));

  ASSERT_EQ(Run(fakeSynth, RILO_OGGENC), 0) << ReadAll(root / "tool.log");
  EXPECT_FALSE(fs::exists(out / "greet_en.wav")) << "the uncompressed clip made before is gone";
  std::string error;
  const auto clip = engine::AudioClip::Load(out / "greet_en.ogg", 0, error);
  ASSERT_NE(clip, nullptr) << error;
  const auto tone = engine::AudioClip::Load(root / "tone.wav", 0, error);
  ASSERT_NE(tone, nullptr) << error;
  EXPECT_NEAR(clip->Length(), tone->Length(), 0.01);
  EXPECT_LT(fs::file_size(out / "greet_en.ogg"), fs::file_size(root / "tone.wav") / 2);

  const std::string made = ReadAll(out / "greet_en.ogg");
  fs::remove(out / "greet_en.source");  // made again: the same bytes
  ASSERT_EQ(Run(fakeSynth, RILO_OGGENC), 0);
  EXPECT_EQ(ReadAll(out / "greet_en.ogg"), made);
}
