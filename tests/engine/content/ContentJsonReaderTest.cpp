#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <variant>

#include "engine/content/ContentJsonReader.h"
#include "engine/core/JsonText.h"

using namespace engine;

namespace {

struct ReadCase {
  const char* name;
  std::string text;
  std::string expected;  // Value::ToString() of what was read
};

TEST(ContentJsonReader, ReadsEveryKindOfValueInTheOrderOfTheText) {
  const ReadCase cases[] = {
      {"members keep the file's order", R"({"b": 1, "a": [true, false, null], "c": {}})",
       R"({"b": 1, "a": [true, false, null], "c": {}})"},
      {"space anywhere", " \r\n\t[ 1 ,\n 2 ] \n", "[1, 2]"},
      {"byte-order mark", "\xEF\xBB\xBF[1]", "[1]"},
      {"escapes", R"(["a\"b\\c\/d\n\t", "\u00e9\u20ac", "\ud83d\ude00"])",
       "[\"a\"b\\c/d\n\t\", \"\xC3\xA9\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\"]"},
      {"UTF-8 as it stands", "[\"\xD0\x9F\xD1\x80\xD0\xB8\"]", "[\"\xD0\x9F\xD1\x80\xD0\xB8\"]"},
      {"integers to 64 bits", "[0, -0, 9223372036854775807, -9223372036854775808]",
       "[0, 0, 9223372036854775807, -9223372036854775808]"},
      {"fractions and exponents", "[1.5, -2.25e2, 1E-3, 1e-400]", "[1.5, -225, 0.001, 0]"},
      {"a lone scalar", "\"text\"", "\"text\""},
  };
  for (const ReadCase& c : cases) {
    Value value;
    std::string error;
    ASSERT_TRUE(ContentJsonReader(c.text).Read(value, error)) << c.name << ": " << error;
    EXPECT_EQ(value.ToString(), c.expected) << c.name;
  }
  Value numbers;
  std::string error;
  ASSERT_TRUE(ContentJsonReader("[3, 3.0]").Read(numbers, error));
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(numbers.AsList()[0].data));
  EXPECT_TRUE(std::holds_alternative<double>(numbers.AsList()[1].data));
}

struct RefuseCase {
  const char* name;
  std::string text;
  std::string message;  // a part of the error
};

TEST(ContentJsonReader, RefusesWhatIsNotStrictJsonAndSaysWhere) {
  const RefuseCase cases[] = {
      {"empty", "", "line 1, column 1: syntax error"},
      {"a doubled comma", R"({"objects": [{"name": "A",, }]})", "line 1, column 27: syntax error"},
      {"a trailing comma", "[1, 2,]", "column 7: syntax error"},
      {"on a later line", "{\n  \"a\": 1\n  \"b\": 2}", "line 3, column 3: syntax error"},
      {"text after the value", "[1] [2]", "column 5: syntax error"},
      {"unquoted key", "{a: 1}", "syntax error"},
      {"single quotes", "['a']", "syntax error"},
      {"a leading zero", "[01]", "syntax error"},
      {"a bare minus", "[-]", "syntax error"},
      {"a dot without digits", "[1.]", "syntax error"},
      {"an empty exponent", "[1e]", "syntax error"},
      {"a word cut short", "[tru]", "syntax error"},
      {"NaN", "[NaN]", "syntax error"},
      {"an open string", "[\"abc", "ends inside a string"},
      {"a raw newline in a string", "[\"a\nb\"]", "control character"},
      {"an unknown escape", R"(["\x"])", "unknown escape"},
      {"a short \\u", R"(["\u12"])", "four hexadecimal digits"},
      {"a lone high surrogate", R"(["\ud83d"])", "surrogate"},
      {"a lone low surrogate", R"(["\ude00"])", "surrogate"},
      {"a stray continuation byte", "[\"\x80\"]", "ill-formed UTF-8"},
      {"an overlong form", "[\"\xC0\xAF\"]", "ill-formed UTF-8"},
      {"an encoded surrogate", "[\"\xED\xA0\x80\"]", "ill-formed UTF-8"},
      {"past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", "ill-formed UTF-8"},
      {"a character cut short", "[\"\xE2\x82", "ill-formed UTF-8"},
      {"a repeated key", R"({"objects": [{"name": "A", "name": "B"}]})", "repeated key \"name\" in objects[0]"},
      {"an integer past 64 bits", R"({"a": [1, 9223372036854775808]})",
       "number 9223372036854775808 is out of range in a[1]"},
      {"a number past a double", R"({"MouseSensitivity": 1e999})",
       "number overflow parsing '1e999' in MouseSensitivity"},
      {"too deep", std::string(MAX_JSON_DEPTH + 1, '[') + std::string(MAX_JSON_DEPTH + 1, ']'), "nests deeper than"},
  };
  for (const RefuseCase& c : cases) {
    Value value = Value(1);
    std::string error;
    EXPECT_FALSE(ContentJsonReader(c.text).Read(value, error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_TRUE(value.IsNull()) << c.name << ": nothing half read is kept";
  }
  Value deepest;
  std::string error;
  const std::string limit = std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']');
  EXPECT_TRUE(ContentJsonReader(limit).Read(deepest, error)) << error;
}

// Every one-byte change of a small document: the reader finds a syntax error exactly
// where a strict JSON parser refuses the text.
TEST(ContentJsonReader, AgreesWithAStrictParserOnEveryOneByteChange) {
  const std::string sample = R"({"name": "A\u00e9\n", "list": [1, -2.5e3, true, null, {"k": "v"}], "n": 0})";
  const std::string replacements = "\",:[]{}\\e-0.1 xtn\x80";
  std::vector<std::string> variants;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    variants.push_back(sample.substr(0, i) + sample.substr(i + 1));
    for (const char c : replacements) {
      std::string changed = sample;
      changed[i] = c;
      variants.push_back(changed);
    }
  }
  int refused = 0;
  for (const std::string& text : variants) {
    Value value;
    std::string error;
    const bool read = ContentJsonReader(text).Read(value, error);
    const bool syntaxError = !read && error.find("syntax error") != std::string::npos;
    EXPECT_EQ(!syntaxError, nlohmann::json::accept(text)) << text << "\n" << error;
    refused += !read;
  }
  EXPECT_GT(refused, static_cast<int>(variants.size()) / 2) << "most changes break the document";
}

}  // namespace
