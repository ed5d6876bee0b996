// The install as a player gets it: `cmake --install` into a scratch prefix, the
// prefix moved elsewhere, and the game run from there with the checkout's content
// out of reach; the desktop entry and the metadata pass their validators.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenario/ScenarioRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string APP_ID = "com.riloshouse.RilosHouse";
const int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256, 512};

// Runs a shell command; its exit status, with what it printed in `output`.
int Shell(const std::string& command, const fs::path& outputFile, std::string& output) {
  const int status = std::system((command + " >" + Quote(outputFile.string()) + " 2>&1").c_str());
  output = ReadAll(outputFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HasProgram(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A PNG's width and height from its header; {0, 0} when it is not one.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' || header[2] != 'N') return {0, 0};
  auto number = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {number(16), number(20)};
}

// One install for every test here: it copies the whole content, so it is made once.
class Install : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    _scratch = new ScenarioFolder();
    const fs::path first = _scratch->path / "first-prefix";
    std::string output;
    _installStatus =
        Shell(Quote(RILO_CMAKE_COMMAND) + " --install " + Quote(RILO_BUILD_DIR) + " --prefix " + Quote(first.string()),
              _scratch->path / "install.log", output);
    _installLog = output;
    // Moved after installing: nothing may point back at where it was put first.
    fs::create_directories(Prefix().parent_path());
    fs::rename(first, Prefix());
  }
  static void TearDownTestSuite() {
    delete _scratch;
    _scratch = nullptr;
  }
  void SetUp() override { ASSERT_EQ(_installStatus, 0) << _installLog; }

  static fs::path Prefix() { return _scratch->path / "moved" / "prefix"; }

  // The installed game, started from a folder of its own with no variable pointing at a content folder.
  GameRun RunInstalled(const ScenarioFolder& folder, const std::vector<std::string>& arguments,
                       const std::string& environment = "") const {
    std::string command = "cd " + Quote(folder.path.string()) + " && env -u RILO_CONTENT_DIR -u RILO_VOICES_DIR " +
                          "SDL_AUDIODRIVER=dummy " + environment + Quote((Prefix() / "bin" / "rilo").string());
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    GameRun run;
    const int status = std::system(
        (command + " >" + Quote((folder.path / "out.txt").string()) + " 2>" + Quote((folder.path / "log.txt").string()))
            .c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadAll(folder.path / "out.txt");
    run.log = ReadAll(folder.path / "log.txt");
    return run;
  }

 private:
  static inline ScenarioFolder* _scratch = nullptr;
  static inline int _installStatus = -1;
  static inline std::string _installLog;
};

}  // namespace

TEST_F(Install, PutsTheGameItsFilesAndItsDesktopListingUnderThePrefix) {
  const fs::path share = Prefix() / "share";
  std::vector<fs::path> expected = {
      Prefix() / "bin" / "rilo", share / "rilos-house" / "content" / "scenes" / "MainMenu.json",
      share / "rilos-house" / "content" / "localization" / "en.json", share / "applications" / (APP_ID + ".desktop"),
      share / "metainfo" / (APP_ID + ".metainfo.xml")};
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  for (int size : ICON_SIZES) {
    const std::string side = std::to_string(size);
    const fs::path icon = share / "icons" / "hicolor" / (side + "x" + side) / "apps" / (APP_ID + ".png");
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }
  // The voices are made by espeak-ng; a build without it has none to install.
  if (std::string(RILO_ESPEAK_NG).empty()) return;
  int voices = 0;
  for (const auto& entry : fs::directory_iterator(share / "rilos-house" / "voices"))
    voices += entry.path().extension() == ".ogg" || entry.path().extension() == ".wav";
  EXPECT_GT(voices, 10);
}

TEST_F(Install, TheMovedGameStartsANewGameFromItsOwnContent) {
  ScenarioFolder folder;
  const fs::path script = Prefix() / "share" / "rilos-house" / "content" / "scripts" / "new_game.jsonl";
  const GameRun run = RunInstalled(folder, {"--headless", "--frames", "200", "--data-dir",
                                            (folder.path / "data").string(), "--input-script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::string content = (Prefix() / "share" / "rilos-house" / "content").string();
  EXPECT_NE(run.log.find("Content from " + content + "\n"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

TEST_F(Install, ContentDirStillOverridesAndAMissingFolderIsAClearError) {
  ScenarioFolder folder;
  const fs::path missing = folder.path / "no-content-here";
  const GameRun run =
      RunInstalled(folder, {"--headless", "--frames", "3", "--data-dir", (folder.path / "data").string()},
                   "RILO_CONTENT_DIR=" + Quote(missing.string()) + " ");
  EXPECT_EQ(run.exitCode, 3) << run.log;
  EXPECT_NE(run.log.find("no game content in " + missing.string()), std::string::npos) << run.log;
}

TEST_F(Install, TheDesktopEntryAndTheMetadataPassTheirValidators) {
  ScenarioFolder folder;
  std::string output;
  if (!HasProgram("desktop-file-validate") || !HasProgram("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is missing (scripts/setup installs them)";
  const fs::path entry = Prefix() / "share" / "applications" / (APP_ID + ".desktop");
  EXPECT_EQ(Shell("desktop-file-validate " + Quote(entry.string()), folder.path / "entry.txt", output), 0) << output;
  // desktop-file-validate passes an entry with hints; they are still faults of ours.
  EXPECT_EQ(output, "");
  const fs::path metadata = Prefix() / "share" / "metainfo" / (APP_ID + ".metainfo.xml");
  EXPECT_EQ(Shell("appstreamcli validate --no-net " + Quote(metadata.string()), folder.path / "meta.txt", output), 0)
      << output;
}
