// The stored form of an inventory: its item names, each followed by ";", in the
// order they were collected ("A;B;"). Pure string work, so that a damaged value
// read from the settings store can only ever yield names, never a fault.
#pragma once

#include <string>
#include <vector>

class StoredInventoryList {
 public:
  static constexpr char SEPARATOR = ';';

  // The value with one more entry.
  static std::string Appended(const std::string& value, const std::string& name);
  // The value without any entry equal to `name` ("A;B;" less A is "B;", "A;" less A is "").
  static std::string Removed(const std::string& value, const std::string& name);
  // The non-empty entries, in order.
  static std::vector<std::string> Names(const std::string& value);
};
