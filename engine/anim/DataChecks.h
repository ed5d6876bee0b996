// Small checks shared by the readers of animation data in content files.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine::anim_data {

inline bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Refuses keys the format does not know, so a typo never passes silently.
inline bool OnlyKeys(const Value& value, std::initializer_list<std::string_view> known, std::string& error) {
  for (const ValueMember& member : value.AsObject())
    if (std::find(known.begin(), known.end(), member.key) == known.end())
      return Fail(error, "unknown key '" + member.key + "'");
  return true;
}

}  // namespace engine::anim_data
