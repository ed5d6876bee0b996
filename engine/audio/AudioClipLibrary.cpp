#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Main() {
  static AudioClipLibrary library;
  return library;
}

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  _folder = std::move(folder);
  Clear();
}

bool AudioClipLibrary::Exists(const std::string& name) const {
  std::error_code ignored;
  return HasFolder() && !name.empty() && std::filesystem::is_regular_file(FileFor(name), ignored);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name, int sampleRate) {
  if (auto found = _clips.find({name, sampleRate}); found != _clips.end()) return found->second;
  if (_failed.contains(name)) return nullptr;
  if (!HasFolder()) {
    Log::Error("Audio clip '", name, "': no audio folder is set; it stays silent");
    _failed.insert(name);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<const AudioClip> clip = AudioClip::Load(FileFor(name), sampleRate, error);
  if (!clip) {
    Log::Error("Audio clip '", name, "': ", error, "; it stays silent");
    _failed.insert(name);
    return nullptr;
  }
  _clips.emplace(std::pair{name, sampleRate}, clip);
  return clip;
}

void AudioClipLibrary::Clear() {
  _clips.clear();
  _failed.clear();
}

}  // namespace engine
