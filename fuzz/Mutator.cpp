/*
 * Builds altered copies of a byte buffer and leaves the caller's input untouched. Mutate passes
 * its copy through Edit one to four times, and those edits may grow, shrink or splice the data.
 * MutateInPlace overwrites bytes without moving the ones after them and can shorten the buffer but
 * not lengthen it. The random choices all come from Below, which draws on the one generator the
 * object holds, so a result depends on the calls made before it as well as on the seed.
 */
#include "fuzz/Mutator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Numbers and shapes at the edges of what readers accept.
constexpr std::array<std::string_view, 26> TOKENS = {"1e300",
                                                     "-1e300",
                                                     "1e999",
                                                     "18446744073709551615",
                                                     "-9223372036854775808",
                                                     "9223372036854775808",
                                                     "2147483648",
                                                     "-2147483649",
                                                     "99999999999999999999",
                                                     "-0",
                                                     "0.5",
                                                     "null",
                                                     "true",
                                                     "\"\"",
                                                     "[]",
                                                     "{}",
                                                     "[",
                                                     "{\"a\":",
                                                     "]",
                                                     "}",
                                                     ",",
                                                     ":",
                                                     "\"",
                                                     "\\u0000",
                                                     "\xff\xff\xff\xff",
                                                     std::string_view("\0\0\0\0", 4)};

}  // namespace

// The zero case is answered first because bound - 1 would wrap to the largest size_t; it uses up
// no random number. How the distribution maps the generator's output is left to the standard
// library, so one seed may give other values under another library.
std::size_t Mutator::Below(std::size_t bound) {
  return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(_random);
}

Bytes Mutator::Mutate(const Bytes& input, const std::vector<Bytes>& corpus) {
  Bytes data = input;
  // Each edit works on the result of the one before. An edit may change nothing, so the output can
  // equal the input.
  const std::size_t edits = 1 + Below(4);
  for (std::size_t i = 0; i < edits; ++i) Edit(data, corpus);
  return data;
}

Bytes Mutator::MutateInPlace(const Bytes& input) {
  // Values that overflow sizes and counts read as 16 or 32 bits.
  constexpr std::array<std::uint32_t, 6> EDGES = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0xFFFFFFFF};
  Bytes data = input;
  if (data.empty()) return data;
  for (std::size_t edits = 1 + Below(4); edits > 0; --edits) {
    const std::size_t at = Below(data.size());
    // Cases 2 and 3 share a body, so an edge value comes up in two draws of five, twice as often
    // as a bit flip or a random byte.
    switch (Below(5)) {
      case 0:
        data[at] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:
        data[at] = static_cast<std::uint8_t>(Below(256));
        break;
      case 2:
      case 3: {
        const std::uint32_t value = EDGES[Below(EDGES.size())];
        const std::size_t width = Below(2) ? 2 : 4;
        // Writes the low bytes of the value, highest first, and stops at the end of the buffer. At
        // width 2, 0x8000 gives 80 00 and 0xFFFFFFFF gives FF FF, its upper half dropped; at width
        // 4, 0x7FFF gives 00 00 7F FF.
        for (std::size_t i = 0; i < width && at + i < data.size(); ++i)
          data[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
        break;
      }
      default:
        if (Below(8) == 0) data.resize(at);  // rarely: most cuts stop at the first check
        break;
    }
  }
  return data;
}

void Mutator::Edit(Bytes& data, const std::vector<Bytes>& corpus) {
  // One more than the size, so the position can be the very end: inserts can append, and empty
  // data still gives a valid 0. The cases that touch data[at] itself therefore compare it with the
  // size first.
  const std::size_t at = Below(data.size() + 1);
  // Of the twelve equal draws the number swap has three and each other edit has one.
  switch (Below(12)) {
    case 0:  // flip a bit
      if (at < data.size()) data[at] ^= static_cast<std::uint8_t>(1u << Below(8));
      break;
    case 1:  // a random byte
      if (at < data.size()) data[at] = static_cast<std::uint8_t>(Below(256));
      break;
    case 2:  // insert random bytes
      // The bytes all go in at the same position, each pushing the earlier ones right, so they end
      // up in reverse order of drawing.
      for (std::size_t n = 1 + Below(8); n > 0; --n)
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(Below(256)));
      break;
    case 3: {  // erase a run
      // The run is 1 to 64 bytes but stops at the end of the data: with 10 bytes and at = 7, at
      // most 3 go. With at on the end the count is 0 and nothing changes.
      const std::size_t count = std::min(data.size() - std::min(at, data.size()), 1 + Below(64));
      data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 4:  // cut short
      data.resize(at);
      break;
    case 5: {  // a token
      const std::string_view token = TOKENS[Below(TOKENS.size())];
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), token.begin(), token.end());
      break;
    }
    case 6: {  // deep nesting
      const std::uint8_t open = Below(2) ? '[' : '{';
      // Inserts 50 to 349 copies of one opening bracket and no closing ones.
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), 50 + Below(300), open);
      break;
    }
    case 7: {  // repeat a run
      if (data.empty()) break;
      const std::size_t start = Below(data.size());
      const std::size_t count = std::min(data.size() - start, 1 + Below(256));
      // The run is copied out first because a vector may not insert a range of its own elements.
      // The copy can land anywhere, not just beside the original.
      const Bytes run(data.begin() + static_cast<std::ptrdiff_t>(start),
                      data.begin() + static_cast<std::ptrdiff_t>(start + count));
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      break;
    }
    case 8:
    case 9:
    case 10: {  // a number swapped for one at the edges: the text stays well formed
      const auto isNumber = [](std::uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; };
      // The search starts at the random position, so when that falls inside a number only the tail
      // is replaced: 12345 entered at the 3 keeps its 12 in front of the token. The letter e ends
      // a run, so 1e5 counts as two numbers.
      auto first = std::find_if(data.begin() + static_cast<std::ptrdiff_t>(at), data.end(), isNumber);
      if (first == data.end()) break;
      auto last = std::find_if_not(first, data.end(), isNumber);
      // The first ten entries of TOKENS are plain numbers, ending with -0. Reordering that table
      // would let other tokens land here.
      const std::string_view token = TOKENS[Below(10)];
      // The erase invalidates first and last, so the insert uses the position that erase returns.
      data.insert(data.erase(first, last), token.begin(), token.end());
      break;
    }
    default: {  // a piece of another seed
      const Bytes& other = corpus[Below(corpus.size())];
      if (other.empty()) break;
      const std::size_t start = Below(other.size());
      const std::size_t count = std::min(other.size() - start, 1 + Below(512));
      // The source is a corpus entry while data is Mutate's own copy, so no temporary is needed
      // here, unlike in the repeated run above.
      data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(start),
                  other.begin() + static_cast<std::ptrdiff_t>(start + count));
      break;
    }
  }
}
