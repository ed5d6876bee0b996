// The stored form of an inventory: names each followed by ";".
#include <gtest/gtest.h>

#include "game/inventory/StoredInventoryList.h"

// Entries are compared whole: taking A out of "AB;A;" leaves "AB;", and "A;A;B;" loses both
// copies. A name that is not in the list, or an empty list, leaves the value unchanged, and the
// order of the rest is kept.
TEST(StoredInventoryList, AppendsAndRemovesEveryEntryOfAName) {
  struct Case {
    const char* value;
    const char* removed;
    const char* expected;
  };
  const Case cases[] = {
      {"A;B;", "A", "B;"},     {"B;", "B", ""},       {"A;", "A", ""}, {"A;A;B;", "A", "B;"},
      {"A;B;A;", "B", "A;A;"}, {"A;B;", "C", "A;B;"}, {"", "A", ""},   {"AB;A;", "A", "AB;"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StoredInventoryList::Removed(c.value, c.removed), c.expected) << c.value << " less " << c.removed;
  EXPECT_EQ(StoredInventoryList::Appended(StoredInventoryList::Appended("", "A"), "B"), "A;B;");
}

TEST(StoredInventoryList, ReadsTheNonEmptyEntriesInOrder) {
  EXPECT_EQ(StoredInventoryList::Names("A;A;B;"), (std::vector<std::string>{"A", "A", "B"}));
  // Doubled separators give empty entries, which are dropped, and the last B counts although no
  // semicolon follows it.
  EXPECT_EQ(StoredInventoryList::Names(";;A;;B"), (std::vector<std::string>{"A", "B"})) << "a damaged value";
  EXPECT_TRUE(StoredInventoryList::Names("").empty());
}
