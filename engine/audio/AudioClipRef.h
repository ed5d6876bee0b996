// AudioClipRef: a clip as a component field. Content names it ("coin", found in
// the clip library when played); code may hand over a clip made in memory.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct AudioClipRef {
  std::string name;
  std::shared_ptr<const AudioClip> clip;  // used before the name when set

  AudioClipRef() = default;
  AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
  AudioClipRef(const char* clipName) : name(clipName) {}
  AudioClipRef(std::shared_ptr<const AudioClip> made) : name(made ? made->Name() : ""), clip(std::move(made)) {}

  bool IsEmpty() const { return !clip && name.empty(); }
  // The clip to play at the mixer's rate; nullptr when unset, missing or damaged (logged by the library).
  std::shared_ptr<const AudioClip> Resolve(int sampleRate) const;
};

// Content writes a clip's name, or null for none. While a file is checked, a
// name with no file in the clip library's folder is refused.
template <>
struct FieldCodec<AudioClipRef> {
  static std::string TypeName() { return "an audio clip name"; }
  static bool Read(const Value& value, AudioClipRef& out, FieldContext& context, std::string& error);
  static Value Write(const AudioClipRef& clip) { return clip.IsEmpty() ? Value() : Value(clip.name); }
};

}  // namespace engine
