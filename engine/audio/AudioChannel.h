// AudioChannel: the kind of sound a voice is, each with a volume of its own that
// the player sets (the settings' sliders). Content names a channel ("Music").
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class AudioChannel { Effects, Music, Voices };

inline std::span<const std::string_view> EnumNames(AudioChannel) {
  static constexpr std::array<std::string_view, 3> names = {"Effects", "Music", "Voices"};
  static_assert(NamesMatchEnum<AudioChannel>(names));
  return names;
}

template <>
struct FieldCodec<AudioChannel> : NamedEnumCodec<AudioChannel> {};

}  // namespace engine
