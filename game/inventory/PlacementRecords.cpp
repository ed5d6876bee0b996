#include "game/inventory/PlacementRecords.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace {

struct Triple {
  const char* x;
  const char* y;
  const char* z;
};
// These suffixes are part of the stored data: with a changed position suffix, records already
// saved would read as absent.
constexpr Triple POSITION{"_PosX", "_PosY", "_PosZ"};
constexpr Triple ROTATION{"_RotX", "_RotY", "_RotZ"};
constexpr Triple SCALE{"_ScaleX", "_ScaleY", "_ScaleZ"};
constexpr std::array<Triple, 3> ALL{POSITION, ROTATION, SCALE};

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

void Write(const std::string& name, int index, const Triple& keys, engine::Vector3 value) {
  Store().SetFloat(PlacementRecords::Key(name, index, keys.x), value.x);
  Store().SetFloat(PlacementRecords::Key(name, index, keys.y), value.y);
  Store().SetFloat(PlacementRecords::Key(name, index, keys.z), value.z);
}

engine::Vector3 ReadTriple(const std::string& name, int index, const Triple& keys, engine::Vector3 fallback) {
  return {Store().GetFloat(PlacementRecords::Key(name, index, keys.x), fallback.x),
          Store().GetFloat(PlacementRecords::Key(name, index, keys.y), fallback.y),
          Store().GetFloat(PlacementRecords::Key(name, index, keys.z), fallback.z)};
}

}  // namespace

std::string PlacementRecords::Key(const std::string& name, int index, const char* suffix) {
  return name + std::to_string(index) + suffix;
}

int PlacementRecords::LastIndex(const std::string& name) { return Store().GetInt(name + COUNT_SUFFIX, -1); }

std::vector<int> PlacementRecords::StoredIndexes(const std::string& name) {
  const int last = LastIndex(name);
  std::vector<int> indexes;
  const std::string_view suffix = POSITION.x;
  for (const std::string& key : Store().KeysStartingWith(name)) {
    if (!key.ends_with(suffix) || key.size() <= name.size() + suffix.size()) continue;
    const std::string_view digits = std::string_view(key).substr(name.size(), key.size() - name.size() - suffix.size());
    int index = -1;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // Only the decimal text Key writes: no sign, no leading zero.
    if (failure != std::errc() || end != digits.data() + digits.size() || index < 0 || index > last ||
        (digits.size() > 1 && digits[0] == '0'))
      continue;
    indexes.push_back(index);
  }
  std::sort(indexes.begin(), indexes.end());
  return indexes;
}

int PlacementRecords::Add(const std::string& name, const Placement& placement) {
  int used = LastIndex(name);
  if (used == std::numeric_limits<int>::max()) {
    // A count at the end of its range (a store edited by hand) starts again after the last record.
    const std::vector<int> stored = StoredIndexes(name);
    used = stored.empty() ? -1 : stored.back();
    engine::Log::Warning("The placement count of '", name, "' is at its limit; it goes on from index ", used + 1);
  }
  const int index = used + 1;
  Store().SetInt(name + COUNT_SUFFIX, index);
  Write(name, index, POSITION, placement.position);
  Write(name, index, ROTATION, placement.rotation);
  Write(name, index, SCALE, placement.scale);
  Store().Save();
  return index;
}

std::optional<Placement> PlacementRecords::Read(const std::string& name, int index, const Placement& fallback) {
  // Position gets zeros as its fallback, not the caller's values, so a missing coordinate reads 0
  // and fails the test below.
  const engine::Vector3 position = ReadTriple(name, index, POSITION, {});
  // A coordinate of exactly 0 marks a record as absent (a deleted one reads 0).
  if (position.x == 0 || position.y == 0 || position.z == 0) return std::nullopt;
  return Placement{position, ReadTriple(name, index, ROTATION, fallback.rotation),
                   ReadTriple(name, index, SCALE, fallback.scale)};
}

bool PlacementRecords::RemoveAt(const std::string& name, engine::Vector3 position) {
  bool removed = false;
  for (const int index : StoredIndexes(name)) {
    const std::optional<Placement> record = Read(name, index, {});
    if (!record || record->position != position) continue;
    Delete(name, index);
    removed = true;
  }
  if (removed) Store().Save();
  return removed;
}

// Does not save: RemoveAt saves once after its loop, and a direct caller has to do so itself.
void PlacementRecords::Delete(const std::string& name, int index) {
  for (const Triple& keys : ALL)
    for (const char* suffix : {keys.x, keys.y, keys.z}) Store().DeleteKey(Key(name, index, suffix));
}
