// A font cut short or damaged at any point is refused before stb_truetype
// reads it, and the shipped font passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/Font.h"
#include "engine/render/FontTables.h"

using engine::FontTables;

namespace {

// Reads the whole file in binary mode, so no byte is translated. A file that cannot be opened
// gives an empty vector.
std::vector<unsigned char> ShippedFont() {
  std::ifstream in(std::filesystem::path(RILO_SOURCE_DIR) / "content/fonts/DejaVuSans.ttf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the value with its highest byte first, the order TrueType files use: 0x74746366 becomes
// 74 74 63 66. All four bytes must already exist in the vector, as it is not enlarged.
void Put32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

}  // namespace

TEST(FontTables, TheShippedFontPasses) {
  const auto font = ShippedFont();
  // Starts at a value that is not a valid offset, so the check for 0 shows that Check has set it.
  int offset = -1;
  std::string error;
  EXPECT_TRUE(FontTables::Check(font, offset, error)) << error;
  EXPECT_EQ(offset, 0);
}

TEST(FontTables, AFontCutShortAnywhereIsRefusedAndNeverBaked) {
  const auto whole = ShippedFont();
  // Keeps the fixed sizes below inside the file, so that each of them really is a cut.
  ASSERT_GT(whole.size(), 100000u);
  // The sizes sit around the places where reading could stop: nothing, part of the 12-byte header,
  // the header without a table record, inside the records or the tables, and just one byte missing
  // at the end.
  for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{11}, std::size_t{12}, std::size_t{100},
                                 std::size_t{400}, std::size_t{60000}, whole.size() / 2, whole.size() - 1}) {
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    engine::Font font;
    std::string error;
    // Goes through LoadBytes and not Check alone, to show that the refusal reaches the font: the
    // error carries the given name and the font stays unloaded.
    EXPECT_FALSE(font.LoadBytes(cut, "cut.ttf", error)) << size;
    EXPECT_NE(error.find("cut.ttf"), std::string::npos) << error;
    EXPECT_FALSE(font.IsLoaded());
  }
}

TEST(FontTables, OffsetsThatPointOutsideAreRefused) {
  const auto whole = ShippedFont();
  struct Damage {
    const char* name;
    std::size_t at;
    std::uint32_t value;
    const char* message;
  };
  // The first table record starts at 12: tag, checksum, offset, length.
  const Damage cases[] = {
      {"table offset past the end", 12 + 8, 0xFFFFFF00, "ends past the end of the file"},
      {"table length past the end", 12 + 12, 0x7FFFFFFF, "ends past the end of the file"},
      {"a collection whose font is outside", 0, 0x74746366, "not a TrueType font"},
      {"not a font at all", 0, 0x3C68746D, "not a TrueType font"},
  };
  for (const Damage& damage : cases) {
    // Each case damages a new copy, so only one kind of damage is present at a time.
    auto bytes = whole;
    Put32(bytes, damage.at, damage.value);
    // In a collection the first 12 bytes are tag, version and font count, so the first font's
    // offset sits at 12, where a plain font has its first table record. The value written lies far
    // past the end of the file.
    if (damage.value == 0x74746366) Put32(bytes, 12, 0x7FFFFFF0);  // the collection's first font
    int offset = 0;
    std::string error;
    EXPECT_FALSE(FontTables::Check(bytes, offset, error)) << damage.name;
    EXPECT_NE(error.find(damage.message), std::string::npos) << damage.name << ": " << error;
  }
}

// What the fuzzer found in the shipped font: each patch crashed or stopped stb
// before the check refused it.
TEST(FontTables, TheFuzzersFindingsAreRefused) {
  auto whole = ShippedFont();
  // The patches are absolute byte positions. In a font of another size they would hit unrelated
  // data, and the test would say nothing.
  if (whole.size() != 759720) GTEST_SKIP() << "the shipped font changed; these patches were found in the old one";
  struct Patch {
    std::size_t at;
    std::vector<unsigned char> bytes;
  };
  const std::vector<std::pair<const char*, std::vector<Patch>>> findings = {
      {"a glyph box upside down (the packer wrote past its rectangles)",
       {{157148, {0xFF, 0xFF, 0xFF, 0xFF}}, {692411, {0, 0, 0x80, 0}}}},
      {"a composite placed by matched points (an assertion in stb)",
       {{133553, {0xFF, 0xFF}}, {156924, {0x00, 0x01}}, {581703, {0, 0, 0}}}},
      {"a character mapped past the last glyph (metrics read past hmtx)",
       {{52056, {0x80, 0x00}}, {143048, {0, 0, 0xFF, 0xFF}}, {225437, {0xDE}}}},
      {"points outside their glyph's box (an assertion in the rasterizer)",
       {{157728, {0, 0, 0xFF, 0xFF}}, {383961, {0x7F, 0xFF}}}},
  };
  for (const auto& [name, patches] : findings) {
    auto bytes = whole;
    // The patches of one finding are applied together, since the damage comes from their
    // combination. They overwrite bytes in place, so the file keeps its length and cannot be
    // refused merely for being short.
    for (const Patch& patch : patches) std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.at);
    engine::Font font;
    std::string error;
    EXPECT_FALSE(font.LoadBytes(bytes, "found.ttf", error)) << name;
    EXPECT_NE(error.find("found.ttf"), std::string::npos) << name << ": " << error;
  }
}
