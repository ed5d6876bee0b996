// The settings store's files on disk, beside what SQLite does with them: a damaged store set
// aside under a "<name>.damaged-<time>" name, a damaged write-ahead log copied aside before SQLite
// drops its saves, and the sizes and room the store's saving depends on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::store_files {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix);
// 0 for a missing file.
std::uintmax_t FileBytes(const std::filesystem::path& file);
// Room left on the file's disk; the largest number when it cannot be told.
std::uintmax_t RoomOnDisk(const std::filesystem::path& file);

// Moves the file and its companions to the damaged name; returns the new name of the main file, or
// an empty path (with the reason) when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file, std::string& reason);

// SQLite drops every frame of a damaged log past the damage, and deletes the log when the store
// closes. A copy of the store and its log as found goes aside first, under the damaged name, and
// SQLite then keeps the saves before the damage. False (with the reason) when no copy could be made.
bool KeepDamagedLog(const std::filesystem::path& file, std::string& reason);

}  // namespace engine::store_files
