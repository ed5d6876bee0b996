/*
 * Turns a clip field into a playable clip, and content values into such fields; names go through
 * the shared library.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClipLibrary.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipRef::Resolve(int sampleRate) const {
  // A clip set directly is returned at its own rate; sampleRate applies only to named ones.
  if (clip) return clip;
  if (name.empty()) return nullptr;
  return AudioClipLibrary::Main().Find(name, sampleRate);
}

bool FieldCodec<AudioClipRef>::Read(const Value& value, AudioClipRef& out, FieldContext& context, std::string& error) {
  if (value.IsNull()) {
    out = AudioClipRef();
    return true;
  }
  if (!value.IsString()) {
    error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
    return false;
  }
  const std::string& name = value.AsString();
  const AudioClipLibrary& library = AudioClipLibrary::Main();
  // Only a check looks for the file, and only once a folder is set; ordinary reading accepts the
  // name.
  if (context.IsCheckOnly() && !name.empty() && library.HasFolder() && !library.Exists(name)) {
    error = "no audio clip '" + name + "' (" + library.FileFor(name).string() + ")";
    return false;
  }
  out = AudioClipRef(name);
  return true;
}

}  // namespace engine
