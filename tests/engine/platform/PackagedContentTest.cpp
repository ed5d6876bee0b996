// The package reader through SDL's file layer: the files of its root, the index a package
// is listed by (a package cannot be listed itself), and the limits FileReader keeps.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/platform/PackagedContent.h"

namespace {

namespace fs = std::filesystem;

struct Package {
  Package() {
    std::random_device random;
    root = fs::temp_directory_path() / ("rilo-package-" + std::to_string(random()));
    fs::create_directories(root / "localization");
    fs::create_directories(root / "scenes");
    std::ofstream(root / "localization" / "en.json") << R"({"phrases": {}})";
    std::ofstream(root / "localization" / "ru.json") << R"({"phrases": {}})";
    std::ofstream(root / "scenes" / "MainMenu.json") << "{}";
    std::ofstream(root / "empty.txt");
  }
  ~Package() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void Index(const std::string& lines) const { std::ofstream(root / engine::PackagedContent::INDEX_FILE) << lines; }
  fs::path root;
};

}  // namespace

TEST(PackagedContent, ReadsItsFilesWholeAndRefusesWhatIsNotThere) {
  Package package;
  const engine::PackagedContent content(package.root);
  std::string text, error;
  ASSERT_TRUE(content.Read("localization/en.json", engine::FileKind::LanguageTable, text, error)) << error;
  EXPECT_EQ(text, R"({"phrases": {}})");
  std::vector<unsigned char> bytes{1, 2, 3};
  ASSERT_TRUE(content.Read("empty.txt", engine::FileKind::Content, bytes, error)) << error;
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(content.Exists("scenes/MainMenu.json"));
  EXPECT_FALSE(content.Exists("scenes/Nowhere.json"));
  EXPECT_FALSE(content.Read("scenes/Nowhere.json", engine::FileKind::Content, text, error));
  EXPECT_EQ(error.rfind("cannot be opened", 0), 0u) << error;
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(content.Read("scenes", engine::FileKind::Content, text, error)) << "a folder is not a file";
}

TEST(PackagedContent, ALargerFileThanItsKindMayHoldIsRefusedWhole) {
  Package package;
  {
    std::ofstream big(package.root / "prefs.json", std::ios::binary);
    big << std::string(engine::FileReader::Limit(engine::FileKind::Prefs) + 1, ' ');
  }
  const engine::PackagedContent content(package.root);
  std::string text, error;
  EXPECT_FALSE(content.Read("prefs.json", engine::FileKind::Prefs, text, error));
  EXPECT_EQ(error, "is larger than 1 MB, the most a prefs file may hold");
  EXPECT_TRUE(text.empty());
}

TEST(PackagedContent, ListsByItsIndexWhenItHasOne) {
  Package package;
  const engine::PackagedContent unindexed(package.root);
  std::vector<std::string> names;
  ASSERT_TRUE(unindexed.List("localization", names)) << "a root that is a folder lists as one";
  EXPECT_EQ(names, (std::vector<std::string>{"en.json", "ru.json"}));

  // As `find . -type f` prints it; the index is what the package holds, whatever a disk says.
  package.Index(
      "./localization/ru.json\r\n./localization/en.json\n./localization/extra/x.json\n./scenes.json\n"
      "./scenes/MainMenu.json\n");
  const engine::PackagedContent indexed(package.root);
  ASSERT_TRUE(indexed.List("localization/", names));
  EXPECT_EQ(names, (std::vector<std::string>{"en.json", "extra", "ru.json"}));
  ASSERT_TRUE(indexed.List("scenes", names));
  EXPECT_EQ(names, (std::vector<std::string>{"MainMenu.json"})) << "scenes.json is beside the folder, not in it";
  ASSERT_TRUE(indexed.List("", names));
  EXPECT_EQ(names, (std::vector<std::string>{"localization", "scenes", "scenes.json"}));
  EXPECT_FALSE(indexed.List("textures", names));
  EXPECT_TRUE(names.empty());
}
