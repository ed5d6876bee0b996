// Checks a TrueType file's structure before stb_truetype sees it: stb trusts
// every offset it reads, so a truncated or damaged font would read past the end.
#pragma once

#include <span>
#include <string>

namespace engine {

class FontTables {
 public:
  // True with the offset of the first font in the file (0, or inside a collection)
  // when its header, table directory, the tables stb reads and every glyph's
  // outline lie inside `file`; otherwise false with `error` saying what is wrong.
  static bool Check(std::span<const unsigned char> file, int& fontOffset, std::string& error);
};

}  // namespace engine
