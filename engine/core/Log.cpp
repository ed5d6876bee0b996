/*
 * Sends each message first to the live captures, then, if its level is high enough, to standard
 * error and to an optional file. One shared state holds the settings, the open file and the list
 * of captures; its mutex is held while a message is written, while the file is opened or closed,
 * and while a capture joins or leaves the list.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;  // background service layers may log too
  LogLevel minimum = LogLevel::Info;
  bool console = true;
  std::ofstream file;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Captures come before the level filter: with the minimum at Error, a capture still records an
  // Info line.
  for (LogCapture* capture : state.captures) capture->_entries.push_back({level, std::string(message)});
  if (level < state.minimum) return;
  const std::string_view name = LevelName(level);
  if (state.console) {
    // Standard output stays free for the data a run is asked to print.
    std::ostream& out = std::cerr;
    out << '[' << name << "] " << message << '\n';
    if (level != LogLevel::Info) out.flush();
  }
  if (state.file.is_open()) {
    state.file << '[' << name << "] " << message << '\n';
    state.file.flush();
  }
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

bool Log::OpenFile(const std::filesystem::path& path) {
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An ofstream that is already open refuses a second open. If the new file then fails to open,
    // there is no log file at all.
    if (state.file.is_open()) state.file.close();
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    state.file.open(path, std::ios::app);
    if (state.file.is_open()) return true;
  }
  // Stands outside the inner block because Warning locks the same mutex through Write; with the
  // lock still held it would deadlock.
  Warning("Cannot open the log file ", path.string());
  return false;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

// The match is exact and case-sensitive: "info" is accepted, "Info" is not, and `level` then keeps
// its value.
bool Log::ParseLevel(std::string_view text, LogLevel& level) {
  for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (text == LevelName(candidate)) {
      level = candidate;
      return true;
    }
  }
  return false;
}

LogCapture::LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, this);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                        [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; }));
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
