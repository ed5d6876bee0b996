/*
 * Checks the font from bytes to placed glyphs: UTF-8 decoding, glyph coverage of the game's own
 * phrases, line wrapping, and the quads that Layout puts into a rectangle. Most tests share one
 * font that is loaded on first use and only read afterwards. Positions are judged by the box
 * around the glyph quads, with y running up and tolerances given as fractions of the font size, as
 * glyphs do not fill their line exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/Font.h"

using namespace engine;

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(RILO_SOURCE_DIR) / "content";

// Baked once for the whole suite.
const Font& ShippedFont() {
  // Loaded by the first test that asks and kept until the process ends. A failed load is reported
  // once, in that first test; later ones get the same unloaded font, so check IsLoaded where that
  // matters.
  static const Font* font = [] {
    auto* loaded = new Font();
    std::string error;
    EXPECT_TRUE(loaded->Load(CONTENT / "fonts/DejaVuSans.ttf", error)) << error;
    return loaded;
  }();
  return *font;
}

// Box around all quads. With no glyphs it comes out with a negative width and height, so make sure
// there are some before relying on it.
Rect Bounds(const std::vector<GlyphQuad>& glyphs) {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const GlyphQuad& g : glyphs) {
    left = std::min(left, g.rect.x);
    bottom = std::min(bottom, g.rect.y);
    right = std::max(right, g.rect.x + g.rect.width);
    top = std::max(top, g.rect.y + g.rect.height);
  }
  return {left, bottom, right - left, top - bottom};
}

}  // namespace

TEST(CanvasText, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const std::vector<Case> cases = {
      {"Rilo's", U"Rilo's"},
      {"\xD0\x94\xD0\xBE\xD0\xBC \xC3\xA9", U"Дом é"},
      {"\xE2\x80\xA6\xF0\x9F\x98\x80", U"\u2026\U0001F600"},
      {"a\xD0", U"a\uFFFD"},                    // cut short at the end
      {"\xD0z", U"\uFFFDz"},                    // continuation missing
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xFF", U"\uFFFD"},
  };
  // Bytes that form no valid character give one U+FFFD each, and decoding goes on at the very next
  // byte. The three bytes of the surrogate therefore give three marks, and the z after a lone \xD0
  // is kept.
  for (const Case& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

// Every phrase the game ships, in every language, is drawable with the shipped font.
TEST(CanvasText, ShippedFontCoversEveryLocalizedText) {
  const Font& font = ShippedFont();
  ASSERT_TRUE(font.IsLoaded());
  // Counts characters so that the test cannot pass on empty tables.
  int checked = 0;
  for (const auto& file : std::filesystem::directory_iterator(CONTENT / "localization")) {
    std::ifstream in(file.path());
    const nlohmann::json table = nlohmann::json::parse(in);
    // The language's own name is checked too, besides its phrases.
    std::string texts = table.value("language", "");
    for (const auto& [name, phrase] : table["phrases"].items()) texts += phrase.value("text", "");
    for (char32_t c : Font::DecodeUtf8(texts)) {
      ++checked;
      EXPECT_TRUE(font.HasGlyph(c)) << file.path().filename() << ": U+" << std::hex << static_cast<int>(c);
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_FALSE(font.HasGlyph(U'\u4E00'));  // outside the baked ranges
}

TEST(CanvasText, NineAlignmentsPlaceTheTextInItsRectangle) {
  const Font& font = ShippedFont();
  const Rect rect{100, 300, 600, 240};
  const float size = 40;
  // The enum values run row by row from the upper left, so value % 3 is the column and value / 3
  // the row: 5 is column 2, row 1, right-aligned in the middle.
  for (int alignment = 0; alignment < 9; ++alignment) {
    SCOPED_TRACE(alignment);
    std::vector<GlyphQuad> glyphs;
    // H rises high and g hangs below the baseline, so the box shows both ends of the line's
    // height. Three letters must give three quads.
    font.Layout("Hog", size, rect, static_cast<TextAlignment>(alignment), glyphs);
    ASSERT_EQ(glyphs.size(), 3u);
    const Rect box = Bounds(glyphs);
    switch (alignment % 3) {
      case 0:
        // The first letter may start a little inside the edge: 0.15 * 40 allows 6 units.
        EXPECT_NEAR(box.x, rect.x, 0.15f * size);
        break;
      case 1:
        EXPECT_NEAR(box.Center().x, rect.Center().x, 0.1f * size);
        break;
      case 2:
        EXPECT_NEAR(box.x + box.width, rect.x + rect.width, 0.15f * size);
        break;
    }
    switch (alignment / 3) {
      case 0:
        EXPECT_LE(box.y + box.height, rect.y + rect.height);
        // The top of the letters may lie below the rectangle's top, but by less than 0.4 * 40 = 16
        // units.
        EXPECT_GT(box.y + box.height, rect.y + rect.height - 0.4f * size);
        break;
      case 1:
        EXPECT_NEAR(box.Center().y, rect.Center().y, 0.25f * size);
        break;
      case 2:
        // Even the tail of the g must stay inside, apart from half a unit of slack.
        EXPECT_GE(box.y, rect.y - 0.5f);
        EXPECT_LT(box.y, rect.y + 0.2f * size);
        break;
    }
  }
}

TEST(CanvasText, SizeScalesTheLayout) {
  const Font& font = ShippedFont();
  const std::u32string line = U"Новая игра";
  EXPECT_NEAR(font.LineWidth(line, 80), 2 * font.LineWidth(line, 40), 1e-3f);
  EXPECT_NEAR(font.LineHeight(80), 2 * font.LineHeight(40), 1e-3f);
  std::vector<GlyphQuad> small, large;
  // 2000 units is wide enough for both sizes to stay on one line; a wrap would spoil the
  // comparison of widths.
  font.Layout("Новая игра", 40, {0, 0, 2000, 100}, TextAlignment::LowerLeft, small);
  font.Layout("Новая игра", 80, {0, 0, 2000, 100}, TextAlignment::LowerLeft, large);
  EXPECT_NEAR(Bounds(large).width, 2 * Bounds(small).width, 1.0f);
}

TEST(CanvasText, WrapsAtWordsAndBreaksAtNewlines) {
  const Font& font = ShippedFont();
  const float size = 40;
  // The menu's privacy button: too long for one line of its 320-wide rectangle.
  const auto wrapped = font.WrapLines(U"Политика конфиденциальности", size, 320);
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_EQ(wrapped[0], U"Политика");
  // The second word stays whole, and the space at the break belongs to neither line.
  EXPECT_EQ(wrapped[1], U"конфиденциальности");

  // A width of 0 turns wrapping off, so only the newline splits and "two three" stays together.
  EXPECT_EQ(font.WrapLines(U"one\ntwo three", size, 0), (std::vector<std::u32string>{U"one", U"two three"}));
  // Empty text still gives one line, an empty one, and not an empty list.
  EXPECT_EQ(font.WrapLines(U"", size, 100), std::vector<std::u32string>{U""});
  const auto narrow = font.WrapLines(U"New game", size, 1);  // each word on its own line, none lost
  EXPECT_EQ(narrow, (std::vector<std::u32string>{U"New", U"game"}));

  std::vector<GlyphQuad> one, two;
  const Rect rect{0, 0, 1000, 400};
  font.Layout("Yes", size, rect, TextAlignment::UpperLeft, one);
  font.Layout("Yes\nYes", size, rect, TextAlignment::UpperLeft, two);
  // The newline itself makes no quad.
  ASSERT_EQ(two.size(), 2 * one.size());
  // Compares the Y of both lines, so the letter's own offset cancels out and the line height
  // remains. The first line is the higher one, as y runs up.
  EXPECT_NEAR(two[0].rect.y - two[one.size()].rect.y, font.LineHeight(size), 1e-3f);
}

TEST(CanvasText, UnreadableFontIsRefusedByName) {
  const auto folder = std::filesystem::temp_directory_path() / "rilo-canvas-text-test";
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the bytes are on disk before Load
  // reads them.
  std::ofstream(folder / "broken.ttf") << "not a font at all";
  for (const auto& path : {folder / "broken.ttf", folder / "missing.ttf"}) {
    Font font;
    std::string error;
    EXPECT_FALSE(font.Load(path, error));
    EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
    EXPECT_FALSE(font.IsLoaded());
    std::vector<GlyphQuad> glyphs;
    // Layout on a font that failed to load must add no glyphs, so a caller can go on without text.
    font.Layout("text", 40, {0, 0, 100, 100}, TextAlignment::MiddleCenter, glyphs);
    EXPECT_TRUE(glyphs.empty());
  }
  std::filesystem::remove_all(folder);
}
