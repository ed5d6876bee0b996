// Integers, floats and strings under string keys, kept in memory and written to one SQLite file
// on Save. Main-thread only, like the rest of the game code.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    int intValue;
    float floatValue;
    std::string stringValue;
  };

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Binds the store to a file, creating it (and its folder) when missing, and replaces whatever is
  // in memory with every key of the file. A file that cannot be read as a store is renamed aside
  // ("<name>.damaged-<UTC time>") with an error naming both paths, and the store starts empty on a
  // fresh file. Returns false only when no usable file can be made; the store is then memory-only.
  bool Open(const std::filesystem::path& file);
  // Without saving; the store is then empty and memory-only, as if newly made.
  void Close();
  bool IsOpen() const;
  const std::filesystem::path& FilePath() const { return _file; }

  // A missing key, or a key of another type, reads as the default; GetFloat also
  // reads a stored integer as that number.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  // Setting a key replaces both its value and its type.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes every change since the last save in one transaction, so the file always holds one whole
  // save. A memory-only store has nothing to write and returns true. On failure the error is
  // logged, false is returned and the changes stay pending for the next save.
  bool Save();
  bool HasUnsavedChanges() const { return _clearAll || !_pending.empty(); }

  std::vector<Entry> Entries() const;  // sorted by key

  static SettingsStore& Main();

 private:
  using Value = std::variant<int, float, std::string>;
  struct Database;

  void Set(const std::string& key, Value value);
  const Value* Find(const std::string& key) const;

  std::unique_ptr<Database> _db;
  std::filesystem::path _file;
  std::map<std::string, Value> _values;
  // Changes since the last save: a value to write, or nothing for a deleted key.
  std::map<std::string, std::optional<Value>> _pending;
  bool _clearAll = false;
};

}  // namespace engine
