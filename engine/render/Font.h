// A TrueType font baked once into a single-channel atlas (stb_truetype, pack
// API) and the layout of UTF-8 text in a rectangle: lines, word wrap, the nine
// alignments. Layout needs no GL context; UiDrawDevice uploads the atlas.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

namespace engine {

struct GlyphQuad {
  Rect rect;  // in the layout's space, y up
  UvRect uv;  // in the atlas
};

class Font {
 public:
  // Glyphs are baked at this pixel height and scaled when drawn; 64 keeps menu
  // titles sharp on a 1080p screen without a large atlas.
  static constexpr float BAKE_PIXEL_HEIGHT = 64;
  static constexpr char32_t REPLACEMENT = U'?';  // drawn for characters the font lacks

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads and bakes ASCII, Latin-1, Cyrillic and general punctuation. False with
  // `error` (naming the file) when the file is missing or not a font it can read.
  bool Load(const std::filesystem::path& file, std::string& error);
  // The same from the bytes of a font file; `name` names it in errors.
  bool LoadBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error);
  bool IsLoaded() const;
  bool HasGlyph(char32_t codePoint) const;

  // Metrics for text `size` units tall (ascent to descent), in the same units.
  float LineHeight(float size) const;
  float LineWidth(std::u32string_view line, float size) const;
  // Lines after '\n' breaks and word wrap at `width` (no wrap when width <= 0); a
  // single word wider than the width keeps its own line and overflows.
  std::vector<std::u32string> WrapLines(std::u32string_view text, float size, float width) const;
  // Glyph quads of `utf8` inside `rect`; text taller than the rectangle overflows
  // it evenly about the aligned edge.
  void Layout(std::string_view utf8, float size, const Rect& rect, TextAlignment alignment,
              std::vector<GlyphQuad>& out) const;

  // Malformed bytes read as U+FFFD, each once.
  static std::u32string DecodeUtf8(std::string_view utf8);

  int AtlasWidth() const;
  int AtlasHeight() const;
  const std::vector<std::uint8_t>& AtlasPixels() const;  // top row first

 private:
  struct Baked;
  std::unique_ptr<Baked> _baked;
};

}  // namespace engine
