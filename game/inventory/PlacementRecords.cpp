/*
 * Keeps placed pieces as flat entries in the settings store, each key built by Key from name,
 * index and suffix. Add takes the index after the highest one stored, Read rebuilds a record or
 * reports it absent, and RemoveAt walks all indices and deletes the matches. Deleting does not
 * lower the highest index, so gaps remain and a walk over the records has to skip them.
 */
#include "game/inventory/PlacementRecords.h"

#include <array>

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

int PlacementRecords::Add(const std::string& name, const Placement& placement) {
  // The first piece of a name gets -1 + 1 = 0. The stored number is thus an index, not an amount:
  // after two additions it is 1.
  const int index = LastIndex(name) + 1;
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
  const int last = LastIndex(name);
  for (int index = 0; index <= last; ++index) {
    const std::optional<Placement> record = Read(name, index, {});
    // The comparison is exact, so the caller must pass the position as stored. The loop goes on
    // after a match, since several records may share one position.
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
