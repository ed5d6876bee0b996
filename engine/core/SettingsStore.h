// Integers, floats and strings under string keys, kept in memory and written to one SQLite file
// on Save. Main-thread only, like the rest of the game code.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

  // Values that change together (money and what it bought, a task and its reward) are set inside
  // a batch: every save asked for meanwhile is held back, and the outermost batch's end makes them
  // one save, so the file holds all of them or none. Nested batches join the outer one.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();  // saves when a save was asked for inside
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& _store;
  };

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Binds the store to a file, creating it (and its folder) when missing, and replaces whatever is
  // in memory with every key of the file. A file that cannot be read as a store is renamed aside
  // ("<name>.damaged-<UTC time>") with an error naming both paths, and the store starts empty on a
  // fresh file. A file that holds nothing (0 bytes, or an empty database) is reported, and a damaged
  // write-ahead log is copied aside before SQLite drops the saves past the damage. A file that can
  // be read but not written (read-only file or folder, full disk) is opened read-only: the saved
  // progress is there to play with, a warning says once that progress will not be saved, and every
  // save fails. Whatever stands at the store's paths that is not a regular file (a FIFO, a folder, a
  // link) is set aside first; a trigger or view the file carries never runs; a key that is not UTF-8
  // is ignored, and text that is not has its bad bytes replaced. Returns false only when no usable
  // file can be made; the store is then memory-only.
  bool Open(const std::filesystem::path& file);
  // Without saving; the store is then empty and memory-only, as if newly made.
  void Close();
  bool IsOpen() const;
  bool IsReadOnly() const { return _readOnly; }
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
  // save. A memory-only store has nothing to write and returns true. Inside a batch it only notes
  // that the batch's end must save, and returns true. On failure the error is
  // logged, false is returned and the changes stay pending for the next save; a read-only store
  // fails without a word, having said so when it opened.
  bool Save();
  // The last save of a run: tries again until `patience` runs out (a lock held elsewhere, a disk
  // that fills and frees), then logs plainly that the changes since the last save are lost. False
  // too, with the same plain words, for changes to a store that is read-only or whose file could
  // not be opened; a store never bound to a file has nothing to lose.
  bool SaveBeforeExit(std::chrono::milliseconds patience);
  bool HasUnsavedChanges() const { return _clearAll || !_pending.empty(); }
  // Called after each save that reached the file, while the file holds that whole save: a
  // browser copies the data folder to its lasting storage then.
  void OnCommitted(std::function<void()> listener) { _onCommitted = std::move(listener); }

  std::vector<Entry> Entries() const;  // sorted by key
  // What the file holds: the entries as of the last save that reached it (Entries() when nothing
  // is pending, or the store has no file).
  std::vector<Entry> CommittedEntries() const;
  // The keys that begin with `prefix`, sorted; costs the keys found, not the store's size.
  std::vector<std::string> KeysStartingWith(const std::string& prefix) const;

  static SettingsStore& Main();

 private:
  using Value = std::variant<int, float, std::string>;
  struct Database;

  void Set(const std::string& key, Value value);
  // Sets aside whatever stands at the store's paths that is not a regular file (a FIFO, a folder, a
  // link); false when it cannot be moved, with the error logged.
  static bool ClearTheWay(const std::filesystem::path& file);
  bool OpenReadOnly(const std::filesystem::path& file, const std::string& whyNotWritable);
  static void ReportHeldNothing(const std::filesystem::path& file);
  void NoteChange();
  // One attempt at the transaction, then a second one after freeing the log's space when the
  // first ran out of it; false with `error` when the changes did not reach the file.
  bool Write(std::string& error);
  // Returns the SQLite code of the failed step, with `error` naming it, or SQLITE_OK.
  int WriteOnce(std::string& error, int& systemErrno);
  // Folds the log into the store and truncates it; false when it could not.
  bool CutLog();
  const Value* Find(const std::string& key) const;
  static std::vector<Entry> EntriesOf(const std::map<std::string, Value>& values);

  std::unique_ptr<Database> _db;
  std::filesystem::path _file;
  std::map<std::string, Value> _values;
  // Changes since the last save: a value to write, or nothing for a deleted key.
  std::map<std::string, std::optional<Value>> _pending;
  bool _clearAll = false;
  int _batchDepth = 0;
  bool _saveHeld = false;  // a save asked for inside the open batch
  bool _readOnly = false;
  bool _lowOnSpace = false;  // a save has run out of room in this session
  // Set, in a store whose file could not be opened: the run's changes cannot be kept.
  bool _changedWithoutFile = false;
  std::function<void()> _onCommitted;
};

}  // namespace engine
