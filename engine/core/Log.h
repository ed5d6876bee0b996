// The game's log: four levels, written to the console and to a file, and
// captured in memory while a test holds a LogCapture. Debug lines (a step's own
// tracing) are left out unless the minimum level asks for them.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);

  // Each argument is streamed in turn: Log::Error("Scene ", index, " failed").
  template <class... Parts>
  static void Debug(const Parts&... parts) {
    if (MinimumLevel() > LogLevel::Debug && !Capturing()) return;  // the default: not even joined
    Write(LogLevel::Debug, Join(parts...));
  }
  template <class... Parts>
  static void Info(const Parts&... parts) {
    Write(LogLevel::Info, Join(parts...));
  }
  template <class... Parts>
  static void Warning(const Parts&... parts) {
    Write(LogLevel::Warning, Join(parts...));
  }
  template <class... Parts>
  static void Error(const Parts&... parts) {
    Write(LogLevel::Error, Join(parts...));
  }

  // Messages below this level reach neither the console nor the file (captures still see them).
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();
  static bool Capturing();  // a LogCapture is alive
  static void SetConsoleEnabled(bool enabled);
  // Appends to the file; returns false (and logs a warning) when it cannot be opened.
  static bool OpenFile(const std::filesystem::path& path);
  static void CloseFile();

  static std::string_view LevelName(LogLevel level);
  static bool ParseLevel(std::string_view text, LogLevel& level);

  template <class... Parts>
  static std::string Join(const Parts&... parts) {
    std::ostringstream stream;
    (stream << ... << parts);
    return stream.str();
  }
};

// Records every log line written while it is alive; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return _entries; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { _entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> _entries;
};

}  // namespace engine
