#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

TEST(Utf8, TellsWellFormedTextAndRepairsTheRest) {
  struct Case {
    const char* name;
    std::string text;
    bool valid;
    std::string repaired;
  };
  const std::string R = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"ascii", "Money", true, "Money"},
      {"cyrillic", "\xD0\x94\xD0\xB0", true, "\xD0\x94\xD0\xB0"},
      {"four bytes", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
      {"empty", "", true, ""},
      {"latin-1 byte", "Caf\xE9", false, "Caf" + R},
      {"stray continuation",
       "a\x80"
       "b",
       false, "a" + R + "b"},
      {"overlong slash", "\xC0\xAF", false, R + R},
      {"surrogate", "\xED\xA0\x80", false, R + R + R},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, R + R + R + R},
      {"cut short", "\xE2\x82", false, R + R},
      {"nul inside", std::string("a\0b", 3), true, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::IsValid(c.text), c.valid) << c.name;
    EXPECT_EQ(utf8::Repaired(c.text), c.repaired) << c.name;
    EXPECT_TRUE(utf8::IsValid(utf8::Repaired(c.text))) << c.name;
  }
}

}  // namespace
}  // namespace engine
