#include "game/inventory/StoredInventoryList.h"

namespace {

// Every part between separators, empty ones included ("A;B;" gives A, B and "").
std::vector<std::string> Parts(const std::string& value) {
  std::vector<std::string> parts(1);
  for (char c : value) {
    if (c == StoredInventoryList::SEPARATOR)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string StoredInventoryList::Appended(const std::string& value, const std::string& name) {
  return value + name + SEPARATOR;
}

std::string StoredInventoryList::Removed(const std::string& value, const std::string& name) {
  // The trailing empty part survives, so the result again ends with ";" unless
  // nothing else is left.
  std::string joined;
  bool first = true;
  for (const std::string& part : Parts(value)) {
    if (part == name) continue;
    if (!first) joined += SEPARATOR;
    joined += part;
    first = false;
  }
  return joined;
}

std::vector<std::string> StoredInventoryList::Names(const std::string& value) {
  std::vector<std::string> names;
  for (std::string& part : Parts(value))
    if (!part.empty()) names.push_back(std::move(part));
  return names;
}
