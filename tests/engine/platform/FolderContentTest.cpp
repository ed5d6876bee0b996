#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/platform/FolderContent.h"
#include "engine/ui/Localization.h"

namespace {

namespace fs = std::filesystem;

struct ContentFolder {
  ContentFolder() {
    std::random_device random;
    root = fs::temp_directory_path() / ("rilo-content-" + std::to_string(random()));
    fs::create_directories(root / "localization" / "nested.json");
    std::ofstream(root / "localization" / "en.json") << R"({"phrases": {"hello": {"text": "Hello"}}})";
    std::ofstream(root / "localization" / "zz.json") << "not json";
  }
  ~ContentFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
    engine::ContentSource::SetMain(nullptr);
  }
  fs::path root;
};

}  // namespace

TEST(FolderContent, ReadsNamesUnderItsRootAndAbsoluteNamesAsTheyStand) {
  ContentFolder folder;
  const engine::FolderContent content(folder.root);
  std::string text, error;
  ASSERT_TRUE(content.Read("localization/en.json", engine::FileKind::LanguageTable, text, error)) << error;
  EXPECT_NE(text.find("Hello"), std::string::npos);
  ASSERT_TRUE(content.Read(folder.root / "localization" / "zz.json", engine::FileKind::LanguageTable, text, error));
  EXPECT_EQ(text, "not json");
  EXPECT_FALSE(content.Read("localization/none.json", engine::FileKind::LanguageTable, text, error));
  EXPECT_EQ(error, "does not exist");
  EXPECT_EQ(content.Locate("localization/en.json"), (folder.root / "localization" / "en.json").string());
}

TEST(FolderContent, ListsAFolderSortedAndSaysWhenThereIsNone) {
  ContentFolder folder;
  const engine::FolderContent content(folder.root);
  std::vector<std::string> names;
  ASSERT_TRUE(content.List("localization", names));
  EXPECT_EQ(names, (std::vector<std::string>{"en.json", "nested.json", "zz.json"}));
  EXPECT_TRUE(content.Exists("localization/nested.json")) << "a folder is there, for Read to refuse by name";
  EXPECT_FALSE(content.List("sounds", names));
  EXPECT_TRUE(names.empty());
}

// The language tables, like every content read, go through the installed source.
TEST(FolderContent, ContentReadersGoThroughTheInstalledSource) {
  ContentFolder folder;
  engine::ContentSource::SetMain(std::make_shared<engine::FolderContent>(folder.root));
  engine::Localization& localization = engine::Localization::Instance();
  localization.Reset();
  EXPECT_EQ(localization.LoadFolder("localization"), 1) << "en.json loads; zz.json and the folder are refused";
  EXPECT_EQ(localization.Text("hello"), "Hello");
  localization.Reset();
}
