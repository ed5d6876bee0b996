// Checks a TrueType file's structure before stb_truetype sees it: stb trusts
// every offset it reads, so a truncated or damaged font would read past the end.
#pragma once

#include <span>
#include <string>

namespace engine {

class FontTables {
 public:
  // True with the offset of the first font in the file (0, or inside a collection)
  // when its table directory, the tables stb reads (character map, metrics,
  // kerning, outlines) and every offset and count inside them stay within `file`,
  // and every glyph's points within its box; otherwise false with `error`
  // ("is truncated: its 'glyf' table ends past the end of the file").
  static bool Check(std::span<const unsigned char> file, int& fontOffset, std::string& error);
};

}  // namespace engine
