// scripts/check-generated: every generator run again into a scratch folder, and each
// generated file whose committed form differs named, so a hand edit cannot pass.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the first `from` in `file`; fails when the file no longer holds it.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadAll(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

TEST(CheckGenerated, NamesEachGeneratedFileEditedByHandMissingOrNoLongerWritten) {
  const fs::path root = fs::temp_directory_path() / ("rilo-check-generated-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path content = root / "content";
  fs::copy(fs::path(RILO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  // A designer's edit of a generated scene, a generated template deleted, a generated file
  // whose generator was taken away, and a file written by hand (which the check leaves alone).
  Edit(content / "scenes/RiloRoom.json", "\"intensity\": 0.6", "\"intensity\": 0.9");
  fs::remove(content / "templates/Player.json");
  std::ofstream(content / "templates/Old.json") << R"({"generatedBy": "tools/make_old.py", "objects": []})";
  Edit(content / "templates/Tasks/Intro/intro_go_home.json", "\"ID\"", "\"ID\" ");

  const fs::path log = root / "check.log";
  const std::string command = "bash \"" + std::string(RILO_SOURCE_DIR) + "/scripts/check-generated\" \"" +
                              content.string() + "\" > \"" + log.string() + "\" 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = ReadAll(log);
  fs::remove_all(root);

  EXPECT_NE(status, 0) << out;
  const char* expected[] = {
      "content/scenes/RiloRoom.json: differs from what tools/make_rilo_house.py writes",
      "content/templates/Player.json: written by tools/make_story_templates.py but not committed",
      "content/templates/Old.json: says it is written by tools/make_old.py, which no longer writes it",
      "3 generated file(s) differ",
  };
  for (const char* line : expected) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  EXPECT_EQ(out.find("intro_go_home"), std::string::npos) << out;
}
