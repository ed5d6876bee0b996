/*
 * Checks that a font file's tables hold what stb_truetype will read from them, before stb is given
 * the bytes. Checker::Run() finds the font, records where its tables lie, and then tests sizes,
 * character maps, kerning and outlines in that order. Later steps rely on earlier ones: the
 * directory check keeps each table inside the file, and the size check supplies the glyph count
 * and the loca format. Reads go through Bytes, which answers nothing past its end; where a result
 * is used without a test, an earlier length check has covered it. The first failure stops the run
 * and leaves its reason in the error string.
 */
#include "engine/render/FontTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int MAX_COMPONENT_DEPTH = 8;  // composite glyphs of composite glyphs; real fonts use two or three

// Offsets count from the start of the file, even for a font inside a collection.
struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Reads big-endian numbers; any read past the end answers nothing.
class Bytes {
 public:
  explicit Bytes(std::span<const unsigned char> data) : _data(data) {}
  std::size_t Size() const { return _data.size(); }
  // Subtracts instead of adding, so a huge `at` or `count` cannot wrap round and pass.
  bool Has(std::size_t at, std::size_t count) const { return at <= _data.size() && count <= _data.size() - at; }
  std::optional<std::uint32_t> U8(std::size_t at) const { return Read(at, 1); }
  std::optional<std::uint32_t> U16(std::size_t at) const { return Read(at, 2); }
  std::optional<std::uint32_t> U32(std::size_t at) const { return Read(at, 4); }

 private:
  std::optional<std::uint32_t> Read(std::size_t at, std::size_t count) const {
    if (!Has(at, count)) return std::nullopt;
    std::uint32_t value = 0;
    // The first byte ends up highest: 0x01 0x02 reads as 258.
    for (std::size_t i = 0; i < count; ++i) value = (value << 8) | _data[at + i];
    return value;
  }
  std::span<const unsigned char> _data;
};

class Checker {
 public:
  Checker(std::span<const unsigned char> file, std::string& error) : _file(file), _bytes(file), _error(error) {}

  // The order of the calls matters, and fontOffset is written only when every check has passed.
  bool Run(int& fontOffset) {
    if (!FindFont() || !ReadDirectory()) return false;
    // The outline checks below understand glyf data only, so a font with CFF outlines is turned
    // away first.
    if (_tables.Has("CFF ")) return Fail("has CFF outlines, which are not supported");
    // These tables must be present; kern and GPOS are optional and are checked only when found.
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "loca", "glyf", "maxp"})
      if (!_tables.Has(tag)) return Fail(std::string("has no '") + tag + "' table");
    if (!CheckSizes() || !CheckCmap() || !CheckKerning() || !CheckGlyphs()) return false;
    fontOffset = static_cast<int>(_font);
    return true;
  }

 private:
  // Returns false so that a caller can record the reason and leave in one statement.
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
      // From here on the font's header is read relative to _font, which stays 0 for a file with a
      // single font.
      _font = *first;
    }
    const auto version = _bytes.U32(_font);
    if (!version || (*version != 0x00010000 && *version != 0x74727565 && *version != 0x4F54544F))
      return Fail("is not a TrueType font");
    return true;
  }

  bool ReadDirectory() {
    const auto count = _bytes.U16(_font + 4);
    // A 12-byte header is followed by 16 bytes for each table, so 10 tables need 172 bytes. Once
    // this holds, the records below can be read without further tests.
    if (!count || !_bytes.Has(_font + 12, std::size_t{16} * *count)) return Fail("ends inside its table directory");
    for (std::size_t i = 0; i < *count; ++i) {
      const std::size_t record = _font + 12 + 16 * i;
      const Table table{*_bytes.U32(record + 8), *_bytes.U32(record + 12)};
      const std::string tag(reinterpret_cast<const char*>(_file.data() + record), 4);
      // Applies to every table, including those stb does not use, so a file cut short is noticed
      // here. Slice() depends on it.
      if (!_bytes.Has(table.offset, table.length))
        return Fail("is truncated: its '" + tag + "' table ends past the end of the file");
      _tables.Set(tag, table);
    }
    return true;
  }

  bool CheckSizes() {
    const Table head = _tables.Get("head"), hhea = _tables.Get("hhea"), maxp = _tables.Get("maxp");
    // The minimum lengths cover each fixed offset read below; the furthest are byte 50 of head, 34
    // of hhea and 4 of maxp, two bytes each.
    if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return Fail("has a damaged head, hhea or maxp table");
    _glyphCount = *_bytes.U16(maxp.offset + 4);
    _longLoca = *_bytes.U16(head.offset + 50) != 0;
    const std::size_t metrics = *_bytes.U16(hhea.offset + 34);
    if (metrics == 0 || metrics > _glyphCount) return Fail("has a damaged hhea table");
    // The first `metrics` glyphs have 4 bytes each and the rest 2: 100 glyphs with 40 metrics need
    // 160 + 120 = 280 bytes. At least one full metric must exist, because the remaining glyphs
    // share the last advance.
    if (_tables.Get("hmtx").length < 4 * metrics + 2 * (_glyphCount - metrics)) return Fail("has a short hmtx table");
    // loca has one entry more than there are glyphs, which marks the end of the last one: 100
    // glyphs need 202 bytes in the short form or 404 in the long one.
    if (_tables.Get("loca").length < (_glyphCount + 1) * (_longLoca ? 4u : 2u)) return Fail("has a short loca table");
    // stb divides by these: the em and the line height must be real sizes.
    const std::uint32_t unitsPerEm = *_bytes.U16(head.offset + 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return Fail("has a damaged head table (units per em)");
    if (Signed(*_bytes.U16(hhea.offset + 4)) <= Signed(*_bytes.U16(hhea.offset + 6)))
      return Fail("has a damaged hhea table (ascent below descent)");
    return true;
  }

  // Reads 16 bits as two's complement: 0xFFFE becomes -2.
  static int Signed(std::uint32_t value16) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value16)); }

  // Every subtable must hold what stb reads of it; the one stb picks must be a format it maps.
  bool CheckCmap() {
    const Table cmap = _tables.Get("cmap");
    const Bytes table(Slice(cmap));
    const auto count = table.U16(2);
    // A 4-byte header and then 8 bytes for each subtable record.
    if (!count || !table.Has(4, std::size_t{8} * *count)) return Fail("has a damaged cmap table");
    std::optional<std::uint32_t> chosen;
    for (std::size_t i = 0; i < *count; ++i) {
      const std::size_t record = 4 + 8 * i;
      const std::size_t at = *table.U32(record + 4);
      // `at` counts from the start of the cmap table, not of the file.
      const auto format = table.U16(at);
      if (!format) return Fail("has a cmap subtable outside its table");
      const auto length = (*format >= 8) ? table.U32(at + 4) : table.U16(at + 2);
      if (!length || !table.Has(at, *length)) return Fail("has a cmap subtable longer than its table");
      // The slice ends at the subtable's own length, so CheckMapping() cannot accept data that
      // belongs to a neighbour.
      if (!CheckMapping(*format, Bytes(Slice({cmap.offset + at, *length}))))
        return Fail("has a damaged cmap format " + std::to_string(*format) + " subtable");
      // As stb picks it: the last Unicode or Windows Unicode subtable.
      const std::uint32_t platform = *table.U16(record), encoding = *table.U16(record + 2);
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = *format;
    }
    if (!chosen) return Fail("has no Unicode cmap subtable");
    // Only the chosen subtable is held to these formats; others may be present unused.
    if (*chosen != 0 && *chosen != 4 && *chosen != 6 && *chosen != 12 && *chosen != 13)
      return Fail("maps characters with cmap format " + std::to_string(*chosen) + ", which is not supported");
    return true;
  }

  // Compares the entry count in the header with the subtable's length. Format 6 has 2 bytes per
  // character after 10 bytes; formats 12 and 13 have 12 bytes per group after 16, so 4 groups need
  // 64 bytes.
  static bool CheckMapping(std::uint32_t format, Bytes sub) {
    switch (format) {
      case 4:
        return CheckFormat4(sub);
      case 6:
        return sub.Has(0, 10) && sub.Has(10, 2 * std::size_t{*sub.U16(8)});
      case 12:
      case 13:
        return sub.Has(0, 16) && sub.Has(16, 12 * std::size_t{*sub.U32(12)});
      default:
        return true;
    }
  }

  // stb binary-searches format 4 with the header's own search values, then reads
  // the glyph index array at offsets from the file.
  static bool CheckFormat4(Bytes sub) {
    const auto doubled = sub.U16(6);
    // The header stores twice the segment count. After its 14 bytes come four arrays of that many
    // bytes, with 2 bytes of padding between the first and the second.
    if (!doubled || *doubled == 0 || !sub.Has(14, std::size_t{4} * *doubled + 2)) return false;
    const std::size_t segments = *doubled / 2;
    // Finds the largest power of two not above the segment count, and its exponent. For 39
    // segments these are 32 and 5, so the header must say 64, 5 and 78 - 64 = 14; other values
    // would send stb's search outside the arrays.
    std::size_t power = 1, log = 0;
    while (power * 2 <= segments) {
      power *= 2;
      ++log;
    }
    if (*sub.U16(8) != 2 * power || *sub.U16(10) != log || *sub.U16(12) != 2 * segments - 2 * power) return false;
    for (std::size_t i = 0; i < segments; ++i) {
      const std::uint32_t end = *sub.U16(14 + 2 * i), start = *sub.U16(16 + 2 * segments + 2 * i);
      const std::size_t rangeAt = 16 + 6 * segments + 2 * i;
      const std::uint32_t rangeOffset = *sub.U16(rangeAt);
      // A range offset counts from its own position, and the segment's last character reads
      // furthest, so testing that one covers the others. With 3 segments the first offset lies at
      // 34; an offset of 6 and characters 65 to 67 reach 34 + 6 + 4 = 44, which needs bytes 44 and
      // 45.
      if (rangeOffset != 0 && start <= end && !sub.Has(rangeAt + rangeOffset + 2 * (end - start), 2)) return false;
    }
    return true;
  }

  // stb finds pair kerning in GPOS (pair adjustment lookups) or the old kern table.
  bool CheckKerning() {
    // A missing table is fine: the font then simply has no kerning of that kind.
    if (_tables.Has("kern") && !CheckKern(Bytes(Slice(_tables.Get("kern"))))) return Fail("has a damaged kern table");
    if (_tables.Has("GPOS") && !CheckGpos(Bytes(Slice(_tables.Get("GPOS"))))) return Fail("has a damaged GPOS table");
    return true;
  }

  static bool CheckKern(Bytes kern) {
    if (!kern.Has(0, 12)) return false;
    if (*kern.U16(2) < 1 || *kern.U16(8) != 1) return true;  // stb reads no further
    // The pairs start at byte 18 and take 6 bytes each, so 20 pairs need 120 bytes from there.
    return kern.Has(18, 6 * std::size_t{*kern.U16(10)});
  }

  static bool CheckGpos(Bytes gpos) {
    if (!gpos.Has(0, 10)) return false;
    if (*gpos.U16(0) != 1 || *gpos.U16(2) != 0) return true;  // stb reads no other version
    // Offsets are nested: the list counts from the table, a lookup from the list, and a subtable
    // from its lookup.
    const std::size_t list = *gpos.U16(8);
    const auto lookups = gpos.U16(list);
    if (!lookups) return false;
    for (std::size_t i = 0; i < *lookups; ++i) {
      const auto offset = gpos.U16(list + 2 + 2 * i);
      if (!offset) return false;
      const std::size_t lookup = list + *offset;
      const auto type = gpos.U16(lookup), subtables = gpos.U16(lookup + 4);
      if (!type || !subtables) return false;
      // Lookups that are not pair adjustments are passed over, so damage inside them does not
      // reject the font.
      if (*type != 2) continue;
      for (std::size_t k = 0; k < *subtables; ++k) {
        const auto subtable = gpos.U16(lookup + 6 + 2 * k);
        if (!subtable || !CheckPairAdjustment(gpos, lookup + *subtable)) return false;
      }
    }
    return true;
  }

  // True when stb can look up any glyph pair in this subtable without leaving GPOS. A subtable
  // that stb would pass over counts as good.
  static bool CheckPairAdjustment(Bytes gpos, std::size_t table) {
    const auto format = gpos.U16(table), coverage = gpos.U16(table + 2);
    if (!format || !coverage) return false;
    const auto indices = CoverageSize(gpos, table + *coverage);
    if (!indices) return false;
    // With no coverage index stb finds no first glyph and reads no further.
    if (*indices == 0 || (*format != 1 && *format != 2)) return true;
    const auto first = gpos.U16(table + 4), second = gpos.U16(table + 6);
    if (!first || !second) return false;
    if (*first != 4 || *second != 0) return true;  // value formats stb does not read
    if (*format == 1) {
      // stb reads a pair set's offset and count before it compares the index with the set count.
      const auto sets = gpos.U16(table + 8);
      // One 2-byte offset is needed for each coverage index, even when that is more than the
      // number of sets.
      if (!sets || !gpos.Has(table + 10, 2 * *indices)) return false;
      for (std::size_t c = 0; c < *indices; ++c) {
        const std::size_t set = table + *gpos.U16(table + 10 + 2 * c);
        const auto pairs = gpos.U16(set);
        // The pair count must be readable for every index. The 4-byte pairs matter only for
        // indices below the set count, since stb searches no others.
        if (!pairs || (c < *sets && !gpos.Has(set + 2, 4 * std::size_t{*pairs}))) return false;
      }
      return true;
    }
    const auto firstClasses = gpos.U16(table + 8), secondClasses = gpos.U16(table + 10);
    const auto class1 = gpos.U16(table + 12), class2 = gpos.U16(table + 14);
    if (!firstClasses || !secondClasses || !class1 || !class2) return false;
    // The values form a grid with 2 bytes for each pair of classes: 10 by 20 classes need 400
    // bytes from byte 16.
    return CheckClassDef(gpos, table + *firstClasses) && CheckClassDef(gpos, table + *secondClasses) &&
           gpos.Has(table + 16, 2 * std::size_t{*class1} * *class2);
  }

  // How many coverage indices a coverage table can give, or nothing when it is damaged.
  static std::optional<std::size_t> CoverageSize(Bytes gpos, std::size_t at) {
    const auto format = gpos.U16(at), count = gpos.U16(at + 2);
    if (!format || !count) return std::nullopt;
    // Format 1 lists glyphs singly, so each entry gives one index.
    if (*format == 1)
      return gpos.Has(at + 4, 2 * std::size_t{*count}) ? std::optional<std::size_t>(*count) : std::nullopt;
    if (*format != 2) return 0;  // stb covers nothing with other formats
    if (!gpos.Has(at + 4, 6 * std::size_t{*count})) return std::nullopt;
    std::size_t size = 0;
    for (std::size_t r = 0; r < *count; ++r) {
      const std::size_t record = at + 4 + 6 * r;
      const std::uint32_t start = *gpos.U16(record), end = *gpos.U16(record + 2), index = *gpos.U16(record + 4);
      // A range hands out indices upwards from its own first one: glyphs 10 to 14 from index 3 use
      // 3 to 7, so the size is at least 8. The largest over all ranges counts, as they need not be
      // in order; a range that ends before it starts covers nothing.
      if (end >= start) size = std::max<std::size_t>(size, index + end - start + 1);
    }
    return size;
  }

  static bool CheckClassDef(Bytes gpos, std::size_t at) {
    const auto format = gpos.U16(at);
    if (!format) return false;
    // Format 1 keeps 2 bytes per glyph after 6; format 2 keeps 6 bytes per range after 4.
    if (*format == 1) return gpos.Has(at, 6) && gpos.Has(at + 6, 2 * std::size_t{*gpos.U16(at + 4)});
    if (*format == 2) return gpos.Has(at, 4) && gpos.Has(at + 4, 6 * std::size_t{*gpos.U16(at + 2)});
    return true;
  }

  // Every outline must lie inside glyf, its points inside its box (stb's rasterizer
  // stops on an assertion for edges outside the bitmap the box gave), and a
  // composite's parts inside the composite's box.
  bool CheckGlyphs() {
    const Table loca = _tables.Get("loca"), glyf = _tables.Get("glyf");
    const Bytes locations(Slice(loca));
    // A glyph without an outline keeps no box, which PartFits() takes to mean that it draws
    // nothing.
    _boxes.assign(_glyphCount, std::nullopt);
    std::size_t previous = 0;
    // Runs one past the last glyph, because entry g ends glyph g - 1.
    for (std::size_t g = 0; g <= _glyphCount; ++g) {
      // Short entries hold half the offset: 150 means byte 300.
      const std::size_t at = _longLoca ? *locations.U32(4 * g) : std::size_t{*locations.U16(2 * g)} * 2;
      // Offsets may stay equal, for an empty glyph, but must not go back, or a length below would
      // wrap.
      if (at < previous || at > glyf.length) return Fail("has a glyph outside its glyf table");
      if (g > 0 && at > previous && !CheckOutline(g - 1, Bytes(Slice({glyf.offset + previous, at - previous}))))
        return Fail("has a damaged outline for glyph " + std::to_string(g - 1));
      previous = at;
    }
    _depth.assign(_glyphCount, 0);
    // A second pass, because a composite may name a glyph that comes later: depths and boxes can
    // be judged only when all outlines have been read. Each composite has its own box by now, as
    // CheckOutline() stores it before reading the parts.
    for (const auto& [glyph, parts] : _composites) {
      if (ComponentDepth(glyph) > MAX_COMPONENT_DEPTH)
        return Fail("has glyph " + std::to_string(glyph) + " made of itself or nested too deep");
      for (const Part& part : parts)
        if (!PartFits(*_boxes[glyph], part)) return Fail("has glyph " + std::to_string(glyph) + " outside its box");
    }
    return true;
  }

  struct Box {
    int xMin, yMin, xMax, yMax;
    // `slack` widens the box on each side, in font units.
    bool Holds(double x, double y, double slack) const {
      return x >= xMin - slack && x <= xMax + slack && y >= yMin - slack && y <= yMax + slack;
    }
  };
  // A part of a composite glyph and where stb draws it: x' = m (a x + c y + e), y' = n (b x + d y + f).
  struct Part {
    std::size_t glyph;
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };

  // Looks at direct parts only; a part that is itself a composite has its own entry in
  // CheckGlyphs().
  bool PartFits(const Box& box, const Part& part) const {
    const std::optional<Box>& inner = _boxes[part.glyph];
    if (!inner) return true;  // an empty glyph draws nothing
    // m and n are the lengths of the matrix rows, applied on top of the matrix. With scale 0.5 and
    // offset 10, x = 100 becomes 0.5 * (50 + 10) = 30.
    const double m = std::sqrt(part.a * part.a + part.b * part.b), n = std::sqrt(part.c * part.c + part.d * part.d);
    // The mapping is linear apart from the offset, so the corners of the inner box give its
    // extremes.
    for (const int x : {inner->xMin, inner->xMax})
      for (const int y : {inner->yMin, inner->yMax})
        if (!box.Holds(m * (part.a * x + part.c * y + part.e), n * (part.b * x + part.d * y + part.f), 2)) return false;
    return true;
  }

  bool CheckOutline(std::size_t index, Bytes glyph) {
    const auto contours = glyph.U16(0);
    if (!contours || !glyph.Has(0, 10)) return false;
    const Box box{Signed(*glyph.U16(2)), Signed(*glyph.U16(4)), Signed(*glyph.U16(6)), Signed(*glyph.U16(8))};
    if (box.xMin > box.xMax || box.yMin > box.yMax) return false;
    _boxes[index] = box;
    // A negative contour count marks a composite, whose data has another layout.
    if (*contours & 0x8000) return CheckComposite(index, glyph);
    const std::size_t ends = 10;
    if (*contours == 0) return true;
    // The last contour's end is the index of the last point, so 7 means 8 points.
    const auto lastEnd = glyph.U16(ends + 2 * (*contours - 1));
    const auto instructions = glyph.U16(ends + 2 * *contours);
    if (!lastEnd || !instructions) return false;
    const std::size_t points = *lastEnd + 1;
    // Skips the contour ends, the instruction length and the instructions: 2 contours and 30
    // instruction bytes put the flags at 10 + 4 + 2 + 30 = 46.
    std::size_t at = ends + 2 * *contours + 2 + *instructions;
    std::vector<std::uint8_t> flags;
    flags.reserve(points);
    while (flags.size() < points) {
      const auto flag = glyph.U8(at++);
      if (!flag) return false;
      std::size_t repeat = 1;
      // Bit 8 says that a repeat count follows: a count of 3 makes four equal flags. Repeats
      // beyond the number of points are dropped.
      if (*flag & 8) {
        const auto more = glyph.U8(at++);
        if (!more) return false;
        repeat += *more;
      }
      for (; repeat > 0 && flags.size() < points; --repeat) flags.push_back(static_cast<std::uint8_t>(*flag));
    }
    std::vector<int> xs(points), ys(points);
    // All x values come before the y values, and the first call moves `at` to where the second
    // starts, so the two cannot be swapped.
    return ReadCoordinates(glyph, at, flags, 2, 16, xs) && ReadCoordinates(glyph, at, flags, 4, 32, ys) &&
           std::all_of(xs.begin(), xs.end(), [&](int x) { return x >= box.xMin && x <= box.xMax; }) &&
           std::all_of(ys.begin(), ys.end(), [&](int y) { return y >= box.yMin && y <= box.yMax; });
  }

  // One axis of a simple glyph's points, as stb reads them: a byte with a sign bit, the same, or a word.
  static bool ReadCoordinates(Bytes glyph, std::size_t& at, const std::vector<std::uint8_t>& flags,
                              std::uint8_t shortFlag, std::uint8_t sameFlag, std::vector<int>& out) {
    // Points are stored as steps from the one before, starting at 0: a byte step of +5 and then
    // the word 0xFFFD give 5 and 2.
    int value = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
      // For a byte, `sameFlag` is the sign, set for plus. Without `shortFlag` it means that the
      // coordinate repeats and takes no bytes.
      if (flags[i] & shortFlag) {
        const auto delta = glyph.U8(at++);
        if (!delta) return false;
        value += (flags[i] & sameFlag) ? static_cast<int>(*delta) : -static_cast<int>(*delta);
      } else if (!(flags[i] & sameFlag)) {
        const auto delta = glyph.U16(at);
        if (!delta) return false;
        value += Signed(*delta);
        at += 2;
      }
      out[i] = value;
    }
    return true;
  }

  // Fixed point with 14 fraction bits: 0x4000 is 1 and 0xE000 is -0.5.
  static double TwoDotFourteen(std::uint32_t value16) { return Signed(value16) / 16384.0; }

  // stb draws a composite's parts by recursion: each part must be another glyph, a few levels deep at most.
  bool CheckComposite(std::size_t index, Bytes glyph) {
    // Glyphs are read in rising order, so appending keeps _composites sorted for PartsOf(). The
    // reference holds because nothing else is appended during this call.
    std::vector<Part>& parts = _composites.emplace_back(index, std::vector<Part>{}).second;
    std::size_t at = 10;
    while (true) {
      const auto flags = glyph.U16(at);
      const auto glyphIndex = glyph.U16(at + 2);
      // stb places parts by offsets only; matched points (flag 2 unset) stop it on an assertion.
      if (!flags || !(*flags & 2) || !glyphIndex || *glyphIndex >= _glyphCount) return false;
      // Word offsets and a single scale make 4 + 4 + 2 = 10 bytes. The whole size is tested before
      // the part is read, which covers the reads below.
      std::size_t size = 4 + ((*flags & 1) ? 4 : 2);  // flags, glyph index, arguments
      if (*flags & 8)
        size += 2;  // one scale
      else if (*flags & 0x40)
        size += 4;  // x and y scales
      else if (*flags & 0x80)
        size += 8;  // a 2 x 2 matrix
      if (!glyph.Has(at, size)) return false;
      Part& part = parts.emplace_back(Part{*glyphIndex});
      std::size_t next = at + 4;
      if (*flags & 1) {
        part.e = Signed(*glyph.U16(next));
        part.f = Signed(*glyph.U16(next + 2));
        next += 4;
      } else {
        // Byte offsets are signed: 0xFE moves the part by -2.
        part.e = static_cast<std::int8_t>(*glyph.U8(next));
        part.f = static_cast<std::int8_t>(*glyph.U8(next + 1));
        next += 2;
      }
      if (*flags & 8) {
        part.a = part.d = TwoDotFourteen(*glyph.U16(next));
      } else if (*flags & 0x40) {
        part.a = TwoDotFourteen(*glyph.U16(next));
        part.d = TwoDotFourteen(*glyph.U16(next + 2));
      } else if (*flags & 0x80) {
        part.a = TwoDotFourteen(*glyph.U16(next));
        part.b = TwoDotFourteen(*glyph.U16(next + 2));
        part.c = TwoDotFourteen(*glyph.U16(next + 4));
        part.d = TwoDotFourteen(*glyph.U16(next + 6));
      }
      at += size;
      // A list without an end mark still stops, since `at` grows until a read fails.
      if (!(*flags & 0x20)) return true;  // no more components
    }
  }

  // Levels of parts under `glyph` (1 for a simple glyph); past the limit once a cycle is met.
  int ComponentDepth(std::size_t glyph) {
    int& depth = _depth[glyph];
    if (depth != 0) return depth;  // known, or still being measured: a cycle
    // Marked as too deep before the parts are visited, so meeting this glyph again below itself
    // returns that mark and the whole loop counts as too deep. A composite of simple glyphs
    // measures 2.
    depth = MAX_COMPONENT_DEPTH + 1;
    int deepest = 0;
    if (const std::vector<Part>* parts = PartsOf(glyph))
      for (const Part& part : *parts) deepest = std::max(deepest, ComponentDepth(part.glyph));
    depth = std::min(deepest + 1, MAX_COMPONENT_DEPTH + 1);
    return depth;
  }

  // Gives nullptr for simple and empty glyphs; the binary search needs _composites in glyph order.
  const std::vector<Part>* PartsOf(std::size_t glyph) const {
    const auto found = std::lower_bound(_composites.begin(), _composites.end(), glyph,
                                        [](const auto& entry, std::size_t key) { return entry.first < key; });
    return found != _composites.end() && found->first == glyph ? &found->second : nullptr;
  }

  // subspan does not test its range, so the table must already be known to lie inside the file.
  std::span<const unsigned char> Slice(Table table) const { return _file.subspan(table.offset, table.length); }

  // The few tables stb reads, found by tag.
  class Tables {
   public:
    // A tag that is not in NAMES is ignored.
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
    static constexpr std::array<std::string_view, 10> NAMES = {"cmap", "head", "hhea", "hmtx", "loca",
                                                               "glyf", "maxp", "CFF ", "kern", "GPOS"};
    // An unknown tag gives 0, the slot of "cmap", so Has() and Get() must be asked only for tags
    // listed in NAMES.
    static std::size_t Index(std::string_view tag) {
      for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == tag) return i;
      return 0;
    }
    std::array<Table, NAMES.size()> _found{};
    std::array<bool, NAMES.size()> _present{};
  };

 private:
  std::span<const unsigned char> _file;
  Bytes _bytes;
  // Refers to the caller's string, so a Checker must not outlive the call that made it.
  std::string& _error;
  std::size_t _font = 0;
  Tables _tables;
  std::size_t _glyphCount = 0;
  bool _longLoca = false;
  std::vector<std::optional<Box>> _boxes;                              // by glyph index; none when empty
  std::vector<std::pair<std::size_t, std::vector<Part>>> _composites;  // by glyph index, in order
  std::vector<int> _depth;                                             // ComponentDepth's memory
};

}  // namespace

// Failure messages are phrases such as "has a short loca table", because Font::LoadBytes() puts
// the font's name in front of them.
bool FontTables::Check(std::span<const unsigned char> file, int& fontOffset, std::string& error) {
  return Checker(file, error).Run(fontOffset);
}

}  // namespace engine
