#include "engine/core/WalCheck.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

constexpr size_t HEADER_BYTES = 32;
constexpr size_t FRAME_HEADER_BYTES = 24;
constexpr uint32_t MAGIC_LITTLE_ENDIAN = 0x377f0682;  // the low bit chooses the checksum's word order
constexpr uint32_t MAGIC_BIG_ENDIAN = 0x377f0683;
constexpr uint32_t FORMAT_VERSION = 3007000;

uint32_t BigEndian(std::string_view bytes, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// The log's running checksum: pairs of 32-bit words, each folded into both sums.
struct Checksum {
  bool bigEndian = false;
  uint32_t first = 0;
  uint32_t second = 0;

  void Add(std::string_view bytes) {
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      first += Word(bytes, at) + second;
      second += Word(bytes, at + 4) + first;
    }
  }
  bool Matches(std::string_view bytes, size_t at) const {
    return first == BigEndian(bytes, at) && second == BigEndian(bytes, at + 4);
  }
  uint32_t Word(std::string_view bytes, size_t at) const {
    return bigEndian ? BigEndian(bytes, at) : LittleEndian(bytes, at);
  }
};

bool AllZero(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace

std::optional<std::string> FindWalDamage(std::string_view log) {
  // A header never written, or a file the system extended without writing, holds no saves.
  if (log.size() < HEADER_BYTES || AllZero(log)) return std::nullopt;

  const uint32_t magic = BigEndian(log, 0);
  if (magic != MAGIC_LITTLE_ENDIAN && magic != MAGIC_BIG_ENDIAN) return "the log's header is not a log header";
  const uint32_t pageSize = BigEndian(log, 8);
  if (BigEndian(log, 4) != FORMAT_VERSION || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
    return "the log's header names an unknown format";
  Checksum sum;
  sum.bigEndian = magic == MAGIC_BIG_ENDIAN;
  sum.Add(log.substr(0, 24));
  if (!sum.Matches(log, 24)) return "the log's header fails its checksum";

  // Each frame must carry the header's salts and continue the checksum chain. The first frame that
  // does not ends what SQLite reads; frames of the same log beyond it mean saves would be dropped.
  const std::string_view salts = log.substr(16, 8);
  const size_t frameBytes = FRAME_HEADER_BYTES + pageSize;
  size_t frame = 0;
  size_t at = HEADER_BYTES;
  for (; at + frameBytes <= log.size(); at += frameBytes, ++frame) {
    const std::string_view header = log.substr(at, FRAME_HEADER_BYTES);
    if (header.substr(8, 8) != salts || BigEndian(header, 0) == 0) break;
    Checksum next = sum;
    next.Add(header.substr(0, 8));
    next.Add(log.substr(at + FRAME_HEADER_BYTES, pageSize));
    if (!next.Matches(header, 16)) break;
    sum = next;
  }
  const size_t broken = frame;
  size_t following = 0;
  for (at += frameBytes; at + FRAME_HEADER_BYTES <= log.size(); at += frameBytes)
    if (log.substr(at + 8, 8) == salts) ++following;
  if (following == 0) return std::nullopt;
  return "frame " + std::to_string(broken + 1) + " of the log fails its check and " + std::to_string(following) +
         " later frames of the same log follow it";
}

}  // namespace engine
