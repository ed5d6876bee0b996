#include "engine/render/Font.h"

#include <stb_truetype.h>  // the code itself is in libstb

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/core/ContentSource.h"
#include "engine/render/FontTables.h"

namespace engine {

namespace {

// A run of `count` code points from `first`: {0x20, 95} ends at 0x7E.
struct GlyphRange {
  char32_t first;
  int count;
};

// ASCII, Latin-1, Cyrillic, general punctuation (dashes, quotes, ellipsis).
constexpr std::array<GlyphRange, 4> RANGES{{{0x20, 95}, {0xA0, 96}, {0x400, 256}, {0x2000, 112}}};
constexpr int ATLAS_PADDING = 2;  // keeps neighbours out of the filtered edges
// Tried from smallest to largest, at one byte per pixel. The error in LoadBytes() names the last
// size, so change both together.
constexpr std::array<std::array<int, 2>, 3> ATLAS_SIZES{{{1024, 1024}, {2048, 1024}, {2048, 2048}}};

struct Glyph {
  float left, top, right, bottom;  // from the pen at the baseline, bake pixels, y down
  float advance;
  UvRect uv;
  bool visible;
};

}  // namespace

// `info` points into the bytes of `file`, and Kerning() still reads through it after baking, so
// `file` must live unchanged as long as `info` does.
struct Font::Baked {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float scale = 0;                             // font units -> bake pixels
  float ascent = 0, descent = 0, lineGap = 0;  // bake pixels
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<std::uint8_t> atlas;
  std::unordered_map<char32_t, Glyph> glyphs;
  // Filled from const methods, so even measuring text writes here; two threads must not use one
  // font at the same time.
  mutable std::unordered_map<std::uint64_t, float> kerning;

  // Gives nullptr only when the font lacks REPLACEMENT as well; callers then skip the character.
  const Glyph* Find(char32_t codePoint) const {
    if (auto found = glyphs.find(codePoint); found != glyphs.end()) return &found->second;
    auto fallback = glyphs.find(REPLACEMENT);
    return fallback != glyphs.end() ? &fallback->second : nullptr;
  }

  // Only between baked glyphs: their glyph numbers were checked, and others are drawn as REPLACEMENT.
  float Kerning(char32_t left, char32_t right) const {
    if (!glyphs.contains(left) || !glyphs.contains(right)) return 0;
    // Order matters, so the left character takes the upper 32 bits: 0x41 before 0x56 gives
    // 0x4100000056. Pairs without kerning are remembered too, as 0.
    const std::uint64_t key = (static_cast<std::uint64_t>(left) << 32) | right;
    if (auto found = kerning.find(key); found != kerning.end()) return found->second;
    const float amount = scale * static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left),
                                                                                  static_cast<int>(right)));
    kerning.emplace(key, amount);
    return amount;
  }
};

// Both are defined here because unique_ptr needs the complete Baked type.
Font::Font() = default;
Font::~Font() = default;

bool Font::Load(const std::filesystem::path& path, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ContentSource::Main().Read(path, FileKind::Font, bytes, error)) {
    error = "the font " + ContentSource::Main().Locate(path) + " " + error;
    return false;
  }
  return LoadBytes(std::move(bytes), path.string(), error);
}

// Everything is built in a local Baked and moved into place at the very end, so a failed load
// leaves an earlier font usable.
bool Font::LoadBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error) {
  auto baked = std::make_unique<Baked>();
  baked->file = std::move(bytes);
  int offset = 0;
  // This must come before any stb call, because stb_truetype does not check its reads against the
  // file's size. It also finds the offset of the font, which both InitFont and the packing need.
  if (!FontTables::Check(baked->file, offset, error)) {
    error = "the font " + name + " " + error;
    return false;
  }
  if (!stbtt_InitFont(&baked->info, baked->file.data(), offset)) {
    error = "the font " + name + " is not a TrueType font";
    return false;
  }
  // stb reads metrics of whatever glyph the character map names, so each must exist.
  for (const GlyphRange& range : RANGES) {
    for (int n = 0; n < range.count; ++n) {
      if (stbtt_FindGlyphIndex(&baked->info, static_cast<int>(range.first) + n) >= baked->info.numGlyphs) {
        error = "the font " + name + " maps a character to a glyph it does not have";
        return false;
      }
    }
  }
  // The scale makes ascent minus descent equal BAKE_PIXEL_HEIGHT. With ascent 1900 and descent
  // -500 font units it is 64 / 2400, which gives about 50.7 and -13.3 bake pixels.
  baked->scale = stbtt_ScaleForPixelHeight(&baked->info, BAKE_PIXEL_HEIGHT);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&baked->info, &ascent, &descent, &lineGap);
  baked->ascent = ascent * baked->scale;
  baked->descent = descent * baked->scale;
  baked->lineGap = lineGap * baked->scale;

  std::array<std::vector<stbtt_packedchar>, RANGES.size()> packed;
  std::array<stbtt_pack_range, RANGES.size()> ranges{};
  for (std::size_t i = 0; i < RANGES.size(); ++i) {
    // Sized before its data pointer is handed to stb, which writes the packed boxes through it;
    // resizing later would leave that pointer dangling.
    packed[i].resize(RANGES[i].count);
    ranges[i].font_size = BAKE_PIXEL_HEIGHT;
    ranges[i].first_unicode_codepoint_in_range = static_cast<int>(RANGES[i].first);
    ranges[i].num_chars = RANGES[i].count;
    ranges[i].chardata_for_range = packed[i].data();
  }
  bool fitted = false;
  for (const auto& [width, height] : ATLAS_SIZES) {
    // Each attempt starts from a cleared atlas, so nothing of a smaller failed one remains.
    baked->atlas.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context context;
    if (!stbtt_PackBegin(&context, baked->atlas.data(), width, height, 0, ATLAS_PADDING, nullptr)) break;
    stbtt_PackSetOversampling(&context, 1, 1);
    fitted = stbtt_PackFontRanges(&context, baked->file.data(), offset, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&context);
    if (fitted) {
      baked->atlasWidth = width;
      baked->atlasHeight = height;
      break;
    }
  }
  if (!fitted) {
    error = name + ": the glyphs do not fit in a 2048 x 2048 atlas";
    return false;
  }

  const float atlasWidth = static_cast<float>(baked->atlasWidth);
  const float atlasHeight = static_cast<float>(baked->atlasHeight);
  for (std::size_t i = 0; i < RANGES.size(); ++i) {
    for (int n = 0; n < RANGES[i].count; ++n) {
      const char32_t codePoint = RANGES[i].first + static_cast<char32_t>(n);
      // Code points the font lacks were packed as its empty-box glyph; leave them out.
      if (stbtt_FindGlyphIndex(&baked->info, static_cast<int>(codePoint)) == 0) continue;
      const stbtt_packedchar& c = packed[i][n];
      // The first UV corner takes y1, the lower edge in the atlas, because atlas rows run
      // downwards while the quads have y up. An empty box, as for a space, makes the glyph
      // invisible, but its advance still counts.
      Glyph glyph{c.xoff,
                  c.yoff,
                  c.xoff2,
                  c.yoff2,
                  c.xadvance,
                  UvRect{{c.x0 / atlasWidth, c.y1 / atlasHeight}, {c.x1 / atlasWidth, c.y0 / atlasHeight}},
                  c.x1 > c.x0 && c.y1 > c.y0};
      baked->glyphs.emplace(codePoint, glyph);
    }
  }
  _baked = std::move(baked);
  return true;
}

bool Font::IsLoaded() const { return _baked != nullptr; }

bool Font::HasGlyph(char32_t codePoint) const { return _baked && _baked->glyphs.contains(codePoint); }

float Font::LineHeight(float size) const {
  if (!_baked) return 0;
  // Descent is normally negative, so subtracting it adds the part below the baseline.
  return (_baked->ascent - _baked->descent + _baked->lineGap) * size / BAKE_PIXEL_HEIGHT;
}

// Sums bake pixels and scales once at the end. Its steps must match the pen movement in Layout(),
// or centred and right-aligned lines would shift.
float Font::LineWidth(std::u32string_view line, float size) const {
  if (!_baked) return 0;
  float width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (const Glyph* glyph = _baked->Find(line[i])) width += glyph->advance;
    if (i + 1 < line.size()) width += _baked->Kerning(line[i], line[i + 1]);
  }
  return width * size / BAKE_PIXEL_HEIGHT;
}

std::vector<std::u32string> Font::WrapLines(std::u32string_view text, float size, float width) const {
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    // A text ending in a line break gets an empty last line: "a\n" gives "a" and "".
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    std::u32string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
    std::u32string line;
    std::size_t position = 0;
    // With <= an empty paragraph still runs once, and a trailing space yields an empty last word
    // that keeps the space.
    while (position <= paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(U' ', position), paragraph.size());
      const std::u32string_view word = paragraph.substr(position, space - position);
      // While the line is empty no space is put before the word, so a paragraph's leading spaces
      // disappear.
      std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
      if (width > 0 && !line.empty() && LineWidth(candidate, size) > width) {
        lines.push_back(std::move(line));
        line = std::u32string(word);
      } else {
        line = std::move(candidate);
      }
      position = space + 1;
    }
    lines.push_back(std::move(line));
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

void Font::Layout(std::string_view utf8, float size, const Rect& rect, TextAlignment alignment,
                  std::vector<GlyphQuad>& out) const {
  // Written as !(size > 0) so that NaN is turned away too.
  if (!_baked || utf8.empty() || !(size > 0)) return;
  const float k = size / BAKE_PIXEL_HEIGHT;
  const std::vector<std::u32string> lines = WrapLines(DecodeUtf8(utf8), size, rect.width);
  const float lineHeight = LineHeight(size);
  const float ascent = _baked->ascent * k;
  // The line gap counts between lines but not after the last one.
  const float blockHeight = (_baked->ascent - _baked->descent) * k + lineHeight * static_cast<float>(lines.size() - 1);

  // The alignment's number counts through rows of three: 5 gives column 2 and row 1, right and
  // middle.
  const int column = static_cast<int>(alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  // `top` is the upper edge of the text block, with y up. In a rectangle from y 0 to 100, a block
  // 40 high starts at 100, 70 or 40.
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
  if (row == 2) top = rect.y + blockHeight;

  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::u32string& line = lines[n];
    const float lineWidth = LineWidth(line, size);
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - lineWidth) * 0.5f;
    if (column == 2) pen = rect.x + rect.width - lineWidth;
    const float baseline = top - ascent - lineHeight * static_cast<float>(n);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const Glyph* glyph = _baked->Find(line[i]);
      if (!glyph) continue;
      // Glyph boxes have y down from the baseline, so the flip makes `bottom` the quad's lower
      // edge: at half scale, top -40 and bottom 10 give a quad from 5 below the baseline, 25 high.
      if (glyph->visible)
        out.push_back({Rect{pen + glyph->left * k, baseline - glyph->bottom * k, (glyph->right - glyph->left) * k,
                            (glyph->bottom - glyph->top) * k},
                       glyph->uv});
      pen += glyph->advance * k;
      if (i + 1 < line.size()) pen += _baked->Kerning(line[i], line[i + 1]) * k;
    }
  }
}

std::u32string Font::DecodeUtf8(std::string_view utf8) {
  std::u32string decoded;
  decoded.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Stays 0 for a byte that cannot start a character, which makes it invalid below.
    int length = 0;
    char32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
    }
    bool valid = length > 0 && i + length <= utf8.size();
    for (int n = 1; valid && n < length; ++n) {
      const auto next = static_cast<unsigned char>(utf8[i + n]);
      valid = (next & 0xC0) == 0x80;
      // Each following byte adds six bits: 0xD0 0x96 starts as 0x10 and becomes 0x416.
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    constexpr std::array<char32_t, 5> SHORTEST{0, 0, 0x80, 0x800, 0x10000};
    // SHORTEST is indexed by length: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (valid && (codePoint < SHORTEST[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
      valid = false;
    if (!valid) {
      decoded.push_back(U'\uFFFD');
      // Only one byte is skipped, so text after a broken sequence survives: 0xE2 0x41 reads as
      // U+FFFD and then 'A'.
      ++i;
      continue;
    }
    decoded.push_back(codePoint);
    i += length;
  }
  return decoded;
}

int Font::AtlasWidth() const { return _baked ? _baked->atlasWidth : 0; }
int Font::AtlasHeight() const { return _baked ? _baked->atlasHeight : 0; }

const std::vector<std::uint8_t>& Font::AtlasPixels() const {
  // Static, so the returned reference stays valid when no font is loaded.
  static const std::vector<std::uint8_t> NONE;
  return _baked ? _baked->atlas : NONE;
}

}  // namespace engine
