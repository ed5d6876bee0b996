// Reads a SQLite write-ahead log the way SQLite's recovery does, to tell a torn last write (normal
// after a crash, and dropped by SQLite as it should be) from damage in the middle of the log, after
// which SQLite would silently drop saves that had been committed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What is wrong with the log, or nothing when SQLite would keep every save it holds.
std::optional<std::string> FindWalDamage(std::string_view log);

}  // namespace engine
