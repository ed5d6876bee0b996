#include "engine/render/FontTables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
namespace {

struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Reads big-endian numbers; any read past the end answers nothing.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> data) : _data(data) {}
  std::size_t Size() const { return _data.size(); }
  bool Has(std::size_t at, std::size_t count) const { return at <= _data.size() && count <= _data.size() - at; }
  std::optional<std::uint32_t> U8(std::size_t at) const { return Read(at, 1); }
  std::optional<std::uint32_t> U16(std::size_t at) const { return Read(at, 2); }
  std::optional<std::uint32_t> U32(std::size_t at) const { return Read(at, 4); }

 private:
  std::optional<std::uint32_t> Read(std::size_t at, std::size_t count) const {
    if (!Has(at, count)) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | _data[at + i];
    return value;
  }
  std::span<const unsigned char> _data;
};

class Checker {
 public:
  Checker(std::span<const unsigned char> file, std::string& error) : _file(file), _bytes(file), _error(error) {}

  bool Run(int& fontOffset) {
    if (!FindFont() || !ReadDirectory()) return false;
    if (_tables.Has("CFF ")) return Fail("has CFF outlines, which are not supported");
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
      if (!_tables.Has(tag)) return Fail(std::string("has no '") + tag + "' table");
    if (!CheckSizes() || !CheckCmap() || !CheckGlyphs()) return false;
    fontOffset = static_cast<int>(_font);
    return true;
  }

 private:
  bool Fail(const std::string& what) {
    _error = what;
    return false;
  }

  bool FindFont() {
    const auto tag = _bytes.U32(0);
    if (!tag) return Fail("is too short for a font header");
    if (*tag == 0x74746366) {  // "ttcf": a collection; we use its first font
      const auto count = _bytes.U32(8);
      const auto first = _bytes.U32(12);
      if (!count || *count == 0 || !first) return Fail("is a damaged font collection");
      _font = *first;
    }
    const auto version = _bytes.U32(_font);
    if (!version || (*version != 0x00010000 && *version != 0x74727565 && *version != 0x4F54544F))
      return Fail("is not a TrueType font");
    return true;
  }

  bool ReadDirectory() {
    const auto count = _bytes.U16(_font + 4);
    if (!count || !_bytes.Has(_font + 12, std::size_t{16} * *count)) return Fail("ends inside its table directory");
    for (std::size_t i = 0; i < *count; ++i) {
      const std::size_t record = _font + 12 + 16 * i;
      const Table table{*_bytes.U32(record + 8), *_bytes.U32(record + 12)};
      const std::string tag(reinterpret_cast<const char*>(_file.data() + record), 4);
      if (!_bytes.Has(table.offset, table.length))
        return Fail("is truncated: its '" + tag + "' table ends past the end of the file");
      _tables.Set(tag, table);
    }
    return true;
  }

  bool CheckSizes() {
    const Table head = _tables.Get("head"), hhea = _tables.Get("hhea"), maxp = _tables.Get("maxp");
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return Fail("has a damaged head, hhea or maxp table");
    _glyphCount = *_bytes.U16(maxp.offset + 4);
    _longLoca = *_bytes.U16(head.offset + 50) != 0;
    const std::size_t metrics = *_bytes.U16(hhea.offset + 34);
    if (metrics == 0 || metrics > _glyphCount) return Fail("has a damaged hhea table");
    if (_tables.Get("hmtx").length < 4 * metrics + 2 * (_glyphCount - metrics)) return Fail("has a short hmtx table");
    if (_tables.Get("loca").length < (_glyphCount + 1) * (_longLoca ? 4u : 2u)) return Fail("has a short loca table");
    return true;
  }

  bool CheckCmap() {
    const Table cmap = _tables.Get("cmap");
    const Bytes table(Slice(cmap));
    const auto count = table.U16(2);
    if (!count || !table.Has(4, std::size_t{8} * *count)) return Fail("has a damaged cmap table");
    for (std::size_t i = 0; i < *count; ++i) {
      const std::size_t at = *table.U32(4 + 8 * i + 4);
      const auto format = table.U16(at);
      if (!format) return Fail("has a cmap subtable outside its table");
      const auto length = (*format >= 8) ? table.U32(at + 4) : table.U16(at + 2);
      if (!length || !table.Has(at, *length)) return Fail("has a cmap subtable longer than its table");
      if (*format == 4 && !CheckFormat4(Bytes(Slice({cmap.offset + at, *length})))) return false;
    }
    return true;
  }

  // stb walks format 4's segment arrays and glyph index array without bounds.
  bool CheckFormat4(Bytes sub) {
    const auto doubled = sub.U16(6);
    if (!doubled || *doubled == 0 || !sub.Has(14, std::size_t{4} * *doubled + 2))
      return Fail("has a damaged cmap format 4 subtable");
    return true;
  }

  // Every outline must lie inside glyf, and a simple glyph's points inside its outline.
  bool CheckGlyphs() {
    const Table loca = _tables.Get("loca"), glyf = _tables.Get("glyf");
    const Bytes locations(Slice(loca));
    std::size_t previous = 0;
    for (std::size_t g = 0; g <= _glyphCount; ++g) {
      const std::size_t at = _longLoca ? *locations.U32(4 * g) : std::size_t{*locations.U16(2 * g)} * 2;
      if (at < previous || at > glyf.length) return Fail("has a glyph outside its glyf table");
      if (g > 0 && at > previous && !CheckOutline(Bytes(Slice({glyf.offset + previous, at - previous}))))
        return Fail("has a damaged outline for glyph " + std::to_string(g - 1));
      previous = at;
    }
    return true;
  }

  static bool CheckOutline(Bytes glyph) {
    const auto contours = glyph.U16(0);
    if (!contours || !glyph.Has(0, 10)) return false;
    if (*contours & 0x8000) return CheckComposite(glyph);
    const std::size_t ends = 10;
    if (*contours == 0) return true;
    const auto lastEnd = glyph.U16(ends + 2 * (*contours - 1));
    const auto instructions = glyph.U16(ends + 2 * *contours);
    if (!lastEnd || !instructions) return false;
    const std::size_t points = *lastEnd + 1;
    std::size_t at = ends + 2 * *contours + 2 + *instructions;
    std::size_t xBytes = 0, yBytes = 0;
    for (std::size_t point = 0; point < points;) {
      const auto flags = glyph.U8(at++);
      if (!flags) return false;
      std::size_t repeat = 1;
      if (*flags & 8) {
        const auto more = glyph.U8(at++);
        if (!more) return false;
        repeat += *more;
      }
      xBytes += repeat * ((*flags & 2) ? 1 : (*flags & 16) ? 0 : 2);
      yBytes += repeat * ((*flags & 4) ? 1 : (*flags & 32) ? 0 : 2);
      point += repeat;
    }
    return glyph.Has(at, xBytes + yBytes);
  }

  static bool CheckComposite(Bytes glyph) {
    std::size_t at = 10;
    while (true) {
      const auto flags = glyph.U16(at);
      if (!flags) return false;
      std::size_t size = 4 + ((*flags & 1) ? 4 : 2);  // flags, glyph index, arguments
      if (*flags & 8)
        size += 2;  // one scale
      else if (*flags & 0x40)
        size += 4;  // x and y scales
      else if (*flags & 0x80)
        size += 8;  // a 2 x 2 matrix
      if (!glyph.Has(at, size)) return false;
      at += size;
      if (!(*flags & 0x20)) return true;  // no more components
    }
  }

  std::span<const unsigned char> Slice(Table table) const { return _file.subspan(table.offset, table.length); }

  // The few tables stb reads, found by tag.
  class Tables {
   public:
    void Set(const std::string& tag, Table table) {
      for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (tag == NAMES[i]) {
          _found[i] = table;
          _present[i] = true;
        }
    }
    bool Has(std::string_view tag) const { return _present[Index(tag)]; }
    Table Get(std::string_view tag) const { return _found[Index(tag)]; }

   private:
    static constexpr std::array<std::string_view, 8> NAMES = {"cmap", "head", "hhea", "hmtx",
                                                              "loca", "glyf", "maxp", "CFF "};
    static std::size_t Index(std::string_view tag) {
      for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == tag) return i;
      return 0;
    }
    std::array<Table, 8> _found{};
    std::array<bool, 8> _present{};
  };

 private:
  std::span<const unsigned char> _file;
  Bytes _bytes;
  std::string& _error;
  std::size_t _font = 0;
  Tables _tables;
  std::size_t _glyphCount = 0;
  bool _longLoca = false;
};

}  // namespace

bool FontTables::Check(std::span<const unsigned char> file, int& fontOffset, std::string& error) {
  return Checker(file, error).Run(fontOffset);
}

}  // namespace engine
