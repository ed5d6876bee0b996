// Hostile input through the executable, one table per class of fault: folders
// where files belong, files too large, files cut short, numbers that are not
// finite, numbers out of range, and nesting without end. Each case gets a clear
// message and its own exit status; none crashes and none passes silently.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// EXIT_OK is also the status for faults the game logs and then plays on from: remote
// configuration, a language table, and script calls that fail while running. Files and values
// given on the command line end with 2, scenes and templates with 3.
constexpr int EXIT_OK = 0;
constexpr int EXIT_BAD_ARGUMENT = 2;
constexpr int EXIT_CONTENT_REFUSED = 3;

// A file to put in the run's folder before it starts: text, a folder, or a file of
// `size` zero bytes (sparse, so large ones cost nothing).
struct Placed {
  std::string path;  // under the run's folder; "content/..." replaces a file of a copy of the content
  std::string text;
  bool folder = false;
  std::uintmax_t size = 0;
  // Makes a large text when the case runs, not when every test process starts.
  std::string (*make)() = nullptr;
};

// These builders fill Placed by position, so they depend on the member order path, text, folder,
// size.
Placed Text(std::string path, std::string text) { return {std::move(path), std::move(text)}; }
Placed Folder(std::string path) { return {std::move(path), "", true}; }
// A size of 0 would take the text branch in RunCase and leave an empty file.
Placed Zeros(std::string path, std::uintmax_t size) { return {std::move(path), "", false, size}; }

// The name becomes part of a gtest name, so it may hold only letters, digits and underscores and
// must be unique within its suite. "Prefs" can recur because each suite adds its own prefix.
struct HostileCase {
  std::string name;
  std::vector<Placed> files;
  std::vector<std::string> arguments;  // "@" stands for the run's folder
  int exitCode;
  // Looked for as a substring, so the entries leave out the part of a path that changes with the
  // run's folder.
  std::string message;  // in the log
};

// gtest finds this through the argument's namespace when it prints a case's parameter; without it
// the struct would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const HostileCase& c) { return out << c.name; }

// Nested("[", "0", "]", 3) gives [[[0]]]; a depth of 0 or less gives the inner text alone. Loops
// build it, so a depth of 10000 uses no stack on the test's side.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// The depth counts objects, the innermost included: depth - 1 "Level" objects are wrapped round
// one "Last". NestedObjects(33) is therefore 32 levels and the last, 33 objects inside one
// another.
std::string NestedObjects(int depth) {
  return R"({"objects": [)" + Nested(R"({"name": "Level", "children": [)", R"({"name": "Last"})", "]}", depth - 1) +
         "]}";
}

// The text goes in unescaped, so it must already be valid JSON, with commas between objects if
// there are several.
std::string Scene(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

GameRun RunCase(const HostileCase& c) {
  ScenarioFolder folder;
  std::string environment;
  for (const Placed& file : c.files) {
    if (file.path.starts_with("content/") && environment.empty()) {
      const auto content = folder.path / "content";
      std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content", content,
                            std::filesystem::copy_options::recursive);
      environment = "RILO_CONTENT_DIR=" + Quote(content.string()) + " ";
    }
    const auto target = folder.path / file.path;
    std::filesystem::remove_all(target);
    if (file.folder) {
      std::filesystem::create_directories(target);
    } else if (file.make) {
      folder.Write(file.path, file.make());
    } else if (file.size > 0) {
      folder.Write(file.path, "");
      std::filesystem::resize_file(target, file.size);
    } else {
      folder.Write(file.path, file.text);
    }
  }
  std::vector<std::string> arguments = {"--headless", "--data-dir", (folder.path / "data").string(), "--frames", "30"};
  for (std::string argument : c.arguments) {
    if (argument.starts_with("@")) argument = (folder.path / argument.substr(1)).string();
    arguments.push_back(argument);
  }
  return RunGame(folder, arguments, environment);
}

// One test body serves all the tables below; each INSTANTIATE_TEST_SUITE_P adds a suite of its own
// to it.
class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, GetsAClearMessageAndItsExitStatus) {
  const HostileCase& c = GetParam();
  const GameRun run = RunCase(c);
  // Both checks are needed. Where the expected status is EXIT_OK, it alone cannot tell a fault
  // that was noticed from one that was passed over; the message does. The log is printed with
  // either failure.
  EXPECT_EQ(run.exitCode, c.exitCode) << run.log;
  EXPECT_NE(run.log.find(c.message), std::string::npos) << run.log;
}

// Gives cases their own names in reports and filters; by default gtest would number them from 0.
std::string CaseName(const testing::TestParamInfo<HostileCase>& info) { return info.param.name; }

// MENU lies under "content/", so placing it makes RunCase copy the content; REMOTE lies under
// "data/", the folder passed as --data-dir, and needs no copy.
const std::string MENU = "content/scenes/MainMenu.json";
const std::string REMOTE = "data/remote_config.json";

// On Linux a folder can be opened for reading and only the read itself fails, so without a check
// of its type it could pass for an empty file. Each kind of file the game reads has its own entry,
// since the status depends on who needs it.
INSTANTIATE_TEST_SUITE_P(
    Directory, HostileInput,
    testing::Values(
        HostileCase{
            "Prefs", {Folder("prefs")}, {"--prefs", "@prefs"}, EXIT_BAD_ARGUMENT, "prefs is a folder, not a file"},
        HostileCase{"InputScript",
                    {Folder("script")},
                    {"--input-script", "@script"},
                    EXIT_BAD_ARGUMENT,
                    "script is a folder, not a file"},
        HostileCase{"RemoteConfig", {Folder(REMOTE)}, {}, EXIT_OK, "remote_config.json is a folder, not a file"},
        HostileCase{"ActiveRemoteConfig",
                    {Folder("data/remote_config_active.json")},
                    {},
                    EXIT_OK,
                    "remote_config_active.json is a folder, not a file"},
        HostileCase{"Scene", {Folder(MENU)}, {}, EXIT_CONTENT_REFUSED, "MainMenu.json: is a folder, not a file"},
        HostileCase{"Template",
                    {Folder("content/templates/Services.json")},
                    {},
                    EXIT_CONTENT_REFUSED,
                    "templates/Services.json: is a folder, not a file"},
        HostileCase{"LanguageTable",
                    {Folder("content/localization/ru.json")},
                    {},
                    EXIT_OK,
                    "ru.json' is a folder, not a file"}),
    CaseName);

// Each sized file is 1 MB over its limit: 9 << 20 is 9437184 bytes against 8 MB, 2 << 20 against 1
// MB, 17 << 20 against 16 MB. /dev/zero is different: it never ends and reports no useful size, so
// it has to be refused by its type before anything reads it to the end.
INSTANTIATE_TEST_SUITE_P(
    Oversized, HostileInput,
    testing::Values(HostileCase{"EndlessInputScript",
                                {},
                                {"--input-script", "/dev/zero"},
                                EXIT_BAD_ARGUMENT,
                                "/dev/zero is not a regular file"},
                    HostileCase{"InputScript",
                                {Zeros("script.jsonl", 9 << 20)},
                                {"--input-script", "@script.jsonl"},
                                EXIT_BAD_ARGUMENT,
                                "is larger than 8 MB"},
                    HostileCase{"Prefs",
                                {Zeros("prefs.json", 2 << 20)},
                                {"--prefs", "@prefs.json"},
                                EXIT_BAD_ARGUMENT,
                                "is larger than 1 MB"},
                    HostileCase{"RemoteConfig", {Zeros(REMOTE, 2 << 20)}, {}, EXIT_OK, "is larger than 1 MB"},
                    HostileCase{"Scene", {Zeros(MENU, 17 << 20)}, {}, EXIT_CONTENT_REFUSED, "is larger than 16 MB"}),
    CaseName);

// The cuts fall at different places: before a closing brace, inside a string and inside the
// literal false. The messages give a position; a script is JSON by lines, so its message has the
// form file:line, here script.jsonl:1.
INSTANTIATE_TEST_SUITE_P(Truncated, HostileInput,
                         testing::Values(HostileCase{"Prefs",
                                                     {Text("prefs.json", R"({"Money": 5)")},
                                                     {"--prefs", "@prefs.json"},
                                                     EXIT_BAD_ARGUMENT,
                                                     "prefs.json: line 1"},
                                         HostileCase{"InputScript",
                                                     {Text("script.jsonl", R"({"at": 0.5, "key_do)")},
                                                     {"--input-script", "@script.jsonl"},
                                                     EXIT_BAD_ARGUMENT,
                                                     "script.jsonl:1: not a JSON object"},
                                         HostileCase{"RemoteConfig",
                                                     {Text(REMOTE, R"({"config_ads_enabled": fal)")},
                                                     {},
                                                     EXIT_OK,
                                                     "remote_config.json: line 1"},
                                         HostileCase{"Scene",
                                                     {Text(MENU, R"({"objects": [{"name": "Menu", "compo)")},
                                                     {},
                                                     EXIT_CONTENT_REFUSED,
                                                     "MainMenu.json: line 1"}),
                         CaseName);

// 1e300 is finite as a double but becomes infinite as a float, whose largest value is about
// 3.4e38, so it is caught where the value is used and the key or field is named. 1e999 does not
// even fit a double and is reported by the JSON parser as an overflow. "inf" and "nan" are here
// because the usual number parsers, such as strtod, accept both words.
INSTANTIATE_TEST_SUITE_P(
    NonFinite, HostileInput,
    testing::Values(HostileCase{"PrefsFloat",
                                {Text("prefs.json", R"({"MouseSensitivity": 1e300})")},
                                {"--prefs", "@prefs.json"},
                                EXIT_BAD_ARGUMENT,
                                "key 'MouseSensitivity'"},
                    HostileCase{"PrefsOverflow",
                                {Text("prefs.json", R"({"MouseSensitivity": 1e999})")},
                                {"--prefs", "@prefs.json"},
                                EXIT_BAD_ARGUMENT,
                                "number overflow parsing '1e999' in MouseSensitivity"},
                    HostileCase{"SecondsInfinite", {}, {"--seconds", "inf"}, EXIT_BAD_ARGUMENT, "--seconds needs"},
                    HostileCase{"SecondsNotANumber", {}, {"--seconds", "nan"}, EXIT_BAD_ARGUMENT, "--seconds needs"},
                    HostileCase{"ScenePosition",
                                {Text(MENU, Scene(R"({"name": "Far", "position": [1e300, 0, 0]})"))},
                                {},
                                EXIT_CONTENT_REFUSED,
                                "object 'Far': field 'position': item 0: number 1e+300 is out of range"},
                    HostileCase{"ScriptMouseMove",
                                {Text("script.jsonl", R"({"at": 0, "mouse_move": [1e300, 0]})")},
                                {"--input-script", "@script.jsonl"},
                                EXIT_BAD_ARGUMENT,
                                "\"mouse_move\" needs [dx, dy]"}),
    CaseName);

// The values sit around the integer widths. 99999999999999999999 is past even unsigned 64 bits;
// 18446744073709551615 is the largest unsigned one and would turn into -1 if taken as signed;
// 4294967296 is 2^32 and would be cut to 0 in 32 bits; 3000000000 fits 64 bits but not int.
// -2147483648 is a valid int, so it passes the range check that stops 1e30 and reaches Spend,
// which must refuse it itself: negating it would overflow.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, HostileInput,
    testing::Values(
        HostileCase{
            "Seconds", {}, {"--seconds", "1e9"}, EXIT_BAD_ARGUMENT, "--seconds needs a number of seconds from 0"},
        HostileCase{"PrefsPast64Bits",
                    {Text("prefs.json", R"({"Money": 99999999999999999999})")},
                    {"--prefs", "@prefs.json"},
                    EXIT_BAD_ARGUMENT,
                    "99999999999999999999 is out of range in Money"},
        HostileCase{"PrefsPast32Bits",
                    {Text("prefs.json", R"({"Money": 3000000000})")},
                    {"--prefs", "@prefs.json"},
                    EXIT_BAD_ARGUMENT,
                    "key 'Money' needs an integer"},
        HostileCase{"RemoteUnsigned",
                    {Text(REMOTE, R"({"config_ads_period": 18446744073709551615})")},
                    {},
                    EXIT_OK,
                    "18446744073709551615 is out of range in config_ads_period"},
        HostileCase{"RemotePast32Bits",
                    {Text(REMOTE, R"({"config_ads_period": 4294967296})")},
                    {},
                    EXIT_OK,
                    "key 'config_ads_period' is out of range (4294967296); its default is kept"},
        HostileCase{"SceneIntegerField",
                    {Text(MENU, Scene(R"({"name": "Big", "components": [{"class": "UiRect"},
                       {"class": "Text", "fields": {"fontSize": 1e30}}]})"))},
                    {},
                    EXIT_CONTENT_REFUSED,
                    "field 'fontSize': integer 1e+30 is out of range"},
        HostileCase{"ScriptArgumentPastInt",
                    {Text("script.jsonl", R"({"at": 0.1, "invoke": "AdvancedGameManager.Spend", "args": [1e30]})")},
                    {"--scene", "2", "--input-script", "@script.jsonl"},
                    EXIT_OK,
                    "AdvancedGameManager.Spend(an integer) argument 1 integer 1e+30 is out of range (-2147483648 to "
                    "2147483647)"},
        HostileCase{
            "SpendOfTheSmallestInteger",
            {Text("script.jsonl", R"({"at": 0.1, "invoke": "AdvancedGameManager.Spend", "args": [-2147483648]})")},
            {"--scene", "2", "--input-script", "@script.jsonl"},
            EXIT_OK,
            "Spend needs a price >= 0, not -2147483648; nothing spent"}),
    CaseName);

// Two limits are told apart. NestedObjects(33) is one object past the limit of 32, yet its JSON is
// only 67 levels deep (2 for the outer object and list, 2 for each of 32 levels, 1 for the last),
// so it passes the limit of 100 and meets the one on objects. The texts 10000 deep must be stopped
// by the limit of 100, before recursion over them could exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Nested, HostileInput,
    testing::Values(HostileCase{"SceneObjects",
                                {Text(MENU, NestedObjects(10000))},
                                {},
                                EXIT_CONTENT_REFUSED,
                                "MainMenu.json: nests deeper than 100 levels"},
                    HostileCase{"SceneObjectsPastTheLimit",
                                {Text(MENU, NestedObjects(33))},
                                {},
                                EXIT_CONTENT_REFUSED,
                                "field 'children': objects nest deeper than 32 levels"},
                    HostileCase{
                        "SceneFieldValue",
                        {Text(MENU,
                              Scene(R"({"name": "Deep", "components": [{"class": "UiRect", "fields": {"anchorMin": )" +
                                    Nested("[", "0", "]", 10000) + "}}]}"))},
                        {},
                        EXIT_CONTENT_REFUSED,
                        "nests deeper than 100 levels"},
                    HostileCase{"Prefs",
                                {Text("prefs.json", R"({"Money": )" + Nested("[", "", "]", 10000) + "}")},
                                {"--prefs", "@prefs.json"},
                                EXIT_BAD_ARGUMENT,
                                "nests deeper than 100 levels"},
                    HostileCase{"ScriptArguments",
                                {Text("script.jsonl", R"({"at": 0, "invoke": "SceneLoader.LoadScene", "args": )" +
                                                          Nested("[", "", "]", 10000) + "}")},
                                {"--input-script", "@script.jsonl"},
                                EXIT_BAD_ARGUMENT,
                                "nests deeper than 100 levels"},
                    HostileCase{"RemoteConfig",
                                {Text(REMOTE, R"({"config_ads_period": )" + Nested("[", "", "]", 10000) + "}")},
                                {},
                                EXIT_OK,
                                "nests deeper than 100 levels"}),
    CaseName);

// Templates that each include the next ten times: a few hundred bytes that would build ten million
// objects. The copies are counted before anything is built, and the template that passes the cap is named.
std::vector<Placed> FanOut(int levels, int copies) {
  std::vector<Placed> files;
  for (int level = 0; level < levels; ++level) {
    std::string children;
    for (int copy = 0; level + 1 < levels && copy < copies; ++copy)
      children += std::string(copy ? ", " : "") + R"({"template": "Fan/F)" + std::to_string(level + 1) + R"("})";
    files.push_back(
        Text("content/templates/Fan/F" + std::to_string(level) + ".json",
             R"({"objects": [{"name": "F)" + std::to_string(level) + R"(", "children": [)" + children + "]}]}"));
  }
  files.push_back(Text(MENU, Scene(R"({"template": "Fan/F0"})")));
  return files;
}

// A language part of 130,000 phrases, the last one already in the table so that the log shows it
// was read to the end.
std::string LargeLanguagePartText() {
  std::string text = R"({"phrases": {)";
  for (int i = 0; i < 130000; ++i) text += "\"f" + std::to_string(i) + R"(": {"text": "t"}, )";
  return text + R"("menu_new_game": "New game"}})";
}

Placed LargeLanguagePart() { return {"content/localization/en.filler.json", "", false, 0, &LargeLanguagePartText}; }

INSTANTIATE_TEST_SUITE_P(
    ContentLimits, HostileInput,
    testing::Values(HostileCase{"TemplateFanOut",
                                FanOut(8, 10),
                                {},
                                EXIT_CONTENT_REFUSED,
                                "template 'Fan/F2' brings the objects this load would build past 200000, the most "
                                "one load may build"},
                    HostileCase{"LargeLanguagePart",
                                {LargeLanguagePart()},
                                {},
                                EXIT_OK,
                                "phrase \"menu_new_game\" is already in language 'en'"}),
    CaseName);

// Fonts and images are read only with a window: under a display (Xvfb when there is none).
TEST(HostileInputWindow, ATruncatedFontAndSpriteFallBackWithTheirFilesNamed) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  ScenarioFolder folder;
  const auto content = folder.path / "content";
  std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  for (const char* file : {"fonts/DejaVuSans.ttf", "sprites/slider_fill.png"})
    std::filesystem::resize_file(content / file, std::filesystem::file_size(content / file) / 2);
  const auto picture = folder.path / "menu.png";
  // No leak check in a window, as in the other windowed runs: the GL driver's threads leak a
  // little at exit, and clang's LeakSanitizer at times crashes stopping them (the headless
  // hostile runs check the readers' leaks).
  const GameRun run =
      RunGame(folder, {"--frames", "3", "--screenshot", picture.string(), "--data-dir", folder.path.string()},
              "RILO_CONTENT_DIR=" + Quote(content.string()) +
                  " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24' ");
  ASSERT_EQ(run.exitCode, EXIT_OK) << run.log;
  EXPECT_NE(run.log.find("DejaVuSans.ttf is truncated"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("texts fall back to the built-in font"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Texts are not drawn"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("slider_fill.png"), std::string::npos) << run.log;
}

}  // namespace
