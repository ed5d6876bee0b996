#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

class ClipSearchFoldersTest : public testing::Test {
 protected:
  ClipSearchFoldersTest() {
    for (const fs::path& folder : {main, made, extra}) fs::create_directories(folder);
    library.SetFolder(main);
  }
  ~ClipSearchFoldersTest() override { fs::remove_all(root); }

  // A real clip under `name`, compressed as shipped (".ogg") or not (".wav").
  void Put(const fs::path& folder, const std::string& name, const std::string& extension = ".wav") {
    const fs::path clip = extension == ".ogg" ? "content/audio/coin.ogg" : "fuzz/corpus/sound/click.wav";
    fs::copy_file(fs::path(RILO_SOURCE_DIR) / clip, folder / (name + extension));
  }

  // Must stay above the folders derived from it, since members are initialised in this order. The
  // process id keeps parallel runs apart.
  fs::path root = fs::temp_directory_path() / ("rilo_clips_" + std::to_string(::getpid()));
  fs::path main = root / "audio";
  fs::path made = root / "voices";
  fs::path extra = root / "more";
  AudioClipLibrary library;
};

TEST_F(ClipSearchFoldersTest, SearchFoldersAreLookedInAfterTheMainFolderInOrder) {
  Put(main, "both");
  Put(made, "both");
  Put(made, "voice");
  Put(extra, "voice");
  Put(extra, "late");
  library.AddSearchFolder(made);
  library.AddSearchFolder(extra);
  library.AddSearchFolder(made);  // once is enough
  EXPECT_EQ(library.SearchFolders().size(), 2u);
  EXPECT_EQ(library.FileFor("both"), main / "both.wav");
  EXPECT_EQ(library.FileFor("voice"), made / "voice.wav");
  EXPECT_EQ(library.FileFor("late"), extra / "late.wav");
  EXPECT_EQ(library.FileFor("none"), main / "none.ogg") << "a missing clip is named as the game ships clips";
  EXPECT_TRUE(library.Exists("late"));
  EXPECT_FALSE(library.Exists("none"));
  library.SetFolder(main);  // a new main folder keeps the search folders
  EXPECT_TRUE(library.Exists("voice"));
}

TEST_F(ClipSearchFoldersTest, InEachFolderTheCompressedClipComesBeforeAWaveOfTheSameName) {
  Put(main, "coin", ".wav");
  Put(main, "coin", ".ogg");
  Put(made, "voice", ".wav");
  Put(extra, "voice", ".ogg");
  library.AddSearchFolder(made);
  library.AddSearchFolder(extra);
  EXPECT_EQ(library.FileFor("coin"), main / "coin.ogg");
  EXPECT_EQ(library.FileFor("voice"), made / "voice.wav") << "but the folders' order comes first";
  const auto coin = library.Find("coin", 0);
  ASSERT_NE(coin, nullptr);
  std::string error;
  const auto shipped = AudioClip::Load(main / "coin.ogg", 0, error);
  ASSERT_NE(shipped, nullptr) << error;
  EXPECT_EQ(coin->Samples(), shipped->Samples()) << "the compressed coin, not the wave of a click";
}

TEST_F(ClipSearchFoldersTest, AClipMissingBeforeIsFoundOnceItsFolderIsAdded) {
  Put(made, "voice");
  LogCapture log;
  EXPECT_EQ(library.Find("voice", 0), nullptr);
  // The second miss is silent, as it was reported already.
  EXPECT_EQ(library.Find("voice", 0), nullptr);
  EXPECT_EQ(log.Count("Audio clip 'voice'"), 1);
  // Adding a folder must make the library forget the earlier miss.
  library.AddSearchFolder(made);
  EXPECT_NE(library.Find("voice", 0), nullptr);
  library.ClearSearchFolders();
  EXPECT_FALSE(library.Exists("voice"));
}

}  // namespace
