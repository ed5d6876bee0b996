/*
 * Loads starting values into the settings store from a JSON object. SeedStore reads the file and
 * passes its text to SeedStoreFromText, which parses it, checks every value with SeedFits and only
 * then writes. The two passes over the members depend on each other: the second converts without
 * checks because the first has ruled out whatever would not fit.
 */
#include "app/StoreSeed.h"

#include <climits>
#include <cmath>
#include <limits>

#include "engine/content/ContentFormat.h"
#include "engine/core/FileReader.h"
#include "engine/core/SettingsStore.h"

namespace {

// What the store can hold: a string, a float it can keep finite, an integer of 32 bits.
bool SeedFits(const engine::Value& value) {
  // Flags, nulls, lists and nested objects match none of the three tests and end at the final
  // false.
  if (value.IsString()) return true;
  // Tests the stored type, without conversion. A double such as 1e39 is finite but above the
  // largest float, about 3.4e38, so it is refused before the cast to float.
  if (const double* number = std::get_if<double>(&value.data))
    return std::isfinite(*number) && std::abs(*number) <= std::numeric_limits<float>::max();
  // 2147483647 passes and 2147483648 does not, so the later cast to int keeps the value.
  if (const std::int64_t* integer = std::get_if<std::int64_t>(&value.data))
    return *integer >= INT32_MIN && *integer <= INT32_MAX;
  return false;
}

}  // namespace

bool SeedStore(const std::filesystem::path& file, std::string& error) {
  std::string text;
  if (!engine::FileReader::Read(file, engine::FileKind::Prefs, text, error)) {
    // The reader's message is put after the file name, so it reads as the rest of one sentence.
    error = "the prefs file " + file.string() + " " + error;
    return false;
  }
  return SeedStoreFromText(text, file.string(), error);
}

bool SeedStoreFromText(std::string_view text, const std::string& name, std::string& error) {
  engine::Value document;
  if (!engine::ParseContentText(text, document, error)) {
    error = name + ": " + error;
    return false;
  }
  if (!document.IsObject()) {
    error = name + " is not a JSON object of keys and values";
    return false;
  }
  // Checked whole before anything is written, so a bad file changes nothing.
  for (const engine::ValueMember& member : document.AsObject()) {
    if (!SeedFits(member.value)) {
      error = name + ": key '" + member.key + "' needs an integer from " + std::to_string(INT32_MIN) + " to " +
              std::to_string(INT32_MAX) + ", a finite float or a string (flags are 1 or 0), not " +
              member.value.ToString();
      return false;
    }
  }
  engine::SettingsStore& store = engine::SettingsStore::Main();
  // After the check just three kinds are left, so the last branch can take the value as an
  // integer.
  for (const engine::ValueMember& member : document.AsObject()) {
    const engine::Value& value = member.value;
    if (value.IsString()) {
      store.SetString(member.key, value.AsString());
    } else if (std::holds_alternative<double>(value.data)) {
      store.SetFloat(member.key, static_cast<float>(value.AsNumber()));
    } else {
      store.SetInt(member.key, static_cast<int>(value.AsInteger()));
    }
  }
  return true;
}
