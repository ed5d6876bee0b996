// The stored records of placed equipment: per piece name, the highest placement
// index used ("_Count") and, per index, position, rotation and scale as nine
// floats, written directly after the name and the index ("Poster3_PosX").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct Placement {
  engine::Vector3 position;
  engine::Vector3 rotation;  // Euler angles, degrees
  engine::Vector3 scale;
};

class PlacementRecords {
 public:
  static constexpr const char* COUNT_SUFFIX = "_Count";
  static constexpr float ZERO_NUDGE = 1e-4f;  // metres: where a piece at exactly 0 is kept

  // The highest index used so far; -1 when none was.
  static int LastIndex(const std::string& name);
  // The indexes up to LastIndex that have a record in the store, ascending: what a loop over the
  // placements walks, so that a stored count far past the records costs nothing.
  static std::vector<int> StoredIndexes(const std::string& name);
  // Takes the next index (never one used before), writes the record and saves.
  static int Add(const std::string& name, const Placement& placement);
  // The record at `index`, when all three position values are non-zero. Missing
  // rotation and scale values read as `fallback`'s.
  static std::optional<Placement> Read(const std::string& name, int index, const Placement& fallback);
  // Deletes every record standing exactly at `position`; true when any went (saved).
  static bool RemoveAt(const std::string& name, engine::Vector3 position);
  static void Delete(const std::string& name, int index);

  static std::string Key(const std::string& name, int index, const char* suffix);
};
