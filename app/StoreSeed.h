// Seeding the store from --prefs FILE.json: {"key": integer, float or string}.
// The whole file is checked before anything is written, so a bad one changes nothing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// False with `error` naming the file (and the key) when it does not fit.
bool SeedStore(const std::filesystem::path& file, std::string& error);
// The same from text already read; `name` stands for the file in errors.
bool SeedStoreFromText(std::string_view text, const std::string& name, std::string& error);
