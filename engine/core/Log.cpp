#include "engine/core/Log.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <system_error>

#include "engine/core/DataFile.h"

namespace engine {
namespace {

// The log keeps the file of this run and those of the runs before it ("rilo.log.1" the last), each at
// most FILE_LIMIT_BYTES, so a run that fails the same way every frame cannot fill the disk the
// store needs.
constexpr int KEPT_RUNS = 5;                       // this run's file included
constexpr std::size_t FILE_LIMIT_BYTES = 1 << 20;  // per run
constexpr std::string_view FILE_FULL_LINE = "[warning] The log file is full for this run; later lines are not kept\n";

struct LogState {
  std::mutex mutex;  // background service layers may log too
  LogLevel minimum = LogLevel::Info;
  bool console = true;
  DataFile file;
  std::size_t fileBytes = 0;
  bool fileFull = false;
  // The last line written, and how many times it came again since: a failure repeated every frame
  // is one line and a count.
  std::string lastLine;
  int repeats = 0;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on first use, so logging also works from the constructors of other static objects.
  static LogState state;
  return state;
}

void WriteToFile(LogState& state, std::string_view line) {
  if (!state.file.IsOpen() || state.fileFull) return;
  std::string ignored;
  if (state.fileBytes + line.size() + FILE_FULL_LINE.size() > FILE_LIMIT_BYTES) {
    state.file.Write(FILE_FULL_LINE, ignored);
    state.fileFull = true;
    return;
  }
  state.fileBytes += line.size();
  state.file.Write(line, ignored);
}

void WriteLine(LogState& state, const std::string& line, bool flush) {
  if (state.console) {
    // Standard output stays free for the data a run is asked to print.
    std::cerr << line;
    if (flush) std::cerr.flush();
  }
  WriteToFile(state, line);
}

// Says how often the last line came again, before a different one is written or the file closes.
void WriteRepeats(LogState& state) {
  if (state.repeats == 0) return;
  WriteLine(state, "[info] (the line above came " + std::to_string(state.repeats) + " more times)\n", true);
  state.repeats = 0;
}

// Moves "rilo.log" to "rilo.log.1", "rilo.log.1" to "rilo.log.2" and so on, dropping the oldest.
// Only regular files move; anything else in the way is left to the open to refuse.
void KeepEarlierRuns(const std::filesystem::path& path) {
  auto numbered = [&](int run) {
    std::filesystem::path name = path;
    if (run > 0) name += "." + std::to_string(run);
    return name;
  };
  std::error_code ignored;
  if (!DataFile::Refusal(numbered(KEPT_RUNS - 1))) std::filesystem::remove(numbered(KEPT_RUNS - 1), ignored);
  for (int run = KEPT_RUNS - 2; run >= 0; --run)
    if (!DataFile::Refusal(numbered(run)) && !DataFile::Refusal(numbered(run + 1)))
      std::filesystem::rename(numbered(run), numbered(run + 1), ignored);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->_entries.push_back({level, std::string(message)});
  if (level < state.minimum) return;
  std::string line = "[" + std::string(LevelName(level)) + "] ";
  line += message;
  line += '\n';
  if (line == state.lastLine) {
    ++state.repeats;
    return;
  }
  WriteRepeats(state);
  WriteLine(state, line, level != LogLevel::Info);
  state.lastLine = std::move(line);
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
LogLevel Log::MinimumLevel() { return State().minimum; }
void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

bool Log::OpenFile(const std::filesystem::path& path) {
  std::string error;
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    WriteRepeats(state);
    state.file = DataFile();
    state.fileBytes = 0;
    state.fileFull = false;
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    KeepEarlierRuns(path);
    state.file = DataFile::OpenToAppend(path, error);
    if (state.file.IsOpen()) return true;
  }
  Warning("Cannot open the log file ", path.string(), ": it ", error, "; the log goes to the console only");
  return false;
}

void Log::CloseFile() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  WriteRepeats(state);
  state.file = DataFile();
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
