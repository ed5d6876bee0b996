#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/ContentFormat.h"

using namespace engine;

namespace {

// Keys and strings on both sides of what a string holds inline, nested, and at the root.
const std::string LONG = "a string far too long to be held inside the string itself";
const std::string MIXED = R"({"objects": [{"name": "Short", ")" + LONG + R"(": [")" + LONG + R"(", "x", {"k": ")" +
                          LONG + R"("}], "position": [1, 2.5, -3]}, {"name": ")" + LONG +
                          R"(", "components": []}], "empty": {}, "none": null})";

TEST(ContentDocument, ReadsAsTheHeapReaderDoesAndOutlivesNothingItLends) {
  const std::string texts[] = {MIXED, "\"" + LONG + "\"", "[]", "{}", "[[[[\"deep\"]]], \"" + LONG + "\"]", "7"};
  for (const std::string& text : texts) {
    Value expected;
    std::string error;
    ASSERT_TRUE(ParseContentText(text, expected, error)) << text << ": " << error;
    std::shared_ptr<const Value> document = ParseContentDocument(text, error);
    ASSERT_TRUE(document) << text << ": " << error;
    EXPECT_EQ(document->ToString(), expected.ToString());
  }

  // A copy taken from a document lives on the heap: it outlives the document.
  Value copy;
  {
    std::string error;
    std::shared_ptr<const Value> document = ParseContentDocument(MIXED, error);
    ASSERT_TRUE(document) << error;
    copy = *document->Find("objects");
  }
  ASSERT_TRUE(copy.IsList());
  ASSERT_EQ(copy.AsList().size(), 2u);
  EXPECT_EQ(copy.AsList()[1].Find("name")->AsString(), LONG);
  EXPECT_EQ(copy.AsList()[0].Find(LONG)->AsList()[2].Find("k")->AsString(), LONG);
}

TEST(ContentDocument, RefusesWithTheReadersErrorAndKeepsNothing) {
  // Long strings read before the fault are freed with what was read, once.
  const std::string texts[] = {
      R"({"a": ")" + LONG + R"(", "a": 1})",
      R"([")" + LONG + R"(", {")" + LONG + R"(": [1, 2,]}])",
      R"({")" + LONG + R"(": ")" + LONG,
  };
  for (const std::string& text : texts) {
    Value heap;
    std::string expected;
    EXPECT_FALSE(ParseContentText(text, heap, expected)) << text;
    std::string error;
    EXPECT_EQ(ParseContentDocument(text, error), nullptr) << text;
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
