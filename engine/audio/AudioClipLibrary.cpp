#include "engine/audio/AudioClipLibrary.h"

#include <algorithm>
#include <array>

#include "engine/core/ContentSource.h"
#include "engine/core/Log.h"

namespace engine {

AudioClipLibrary& AudioClipLibrary::Main() {
  static AudioClipLibrary library;
  return library;
}

void AudioClipLibrary::SetFolder(std::filesystem::path folder) {
  _folder = std::move(folder);
  // Clips are cached by name, not by path, so entries from the old folder would otherwise answer
  // for the new one.
  Clear();
}

void AudioClipLibrary::AddSearchFolder(std::filesystem::path folder) {
  if (std::find(_searchFolders.begin(), _searchFolders.end(), folder) != _searchFolders.end()) return;
  _searchFolders.push_back(std::move(folder));
  _failed.clear();  // a clip missing before may be found now
}

void AudioClipLibrary::ClearSearchFolders() {
  _searchFolders.clear();
  Clear();
}

// In each folder the compressed clip (as shipped) is taken before a WAV of the same name.
std::filesystem::path AudioClipLibrary::FileFor(const std::string& name) const {
  static constexpr std::array<const char*, 2> EXTENSIONS = {".ogg", ".wav"};
  const ContentSource& content = ContentSource::Main();
  auto inFolder = [&](const std::filesystem::path& folder) -> std::filesystem::path {
    for (const char* extension : EXTENSIONS)
      if (content.Exists(folder / (name + extension))) return folder / (name + extension);
    return {};
  };
  if (auto file = inFolder(_folder); !file.empty()) return file;
  for (const auto& folder : _searchFolders)
    if (auto file = inFolder(folder); !file.empty()) return file;
  return _folder / (name + EXTENSIONS[0]);
}

bool AudioClipLibrary::Exists(const std::string& name) const {
  return HasFolder() && !name.empty() && ContentSource::Main().Exists(FileFor(name));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name, int sampleRate) {
  if (auto found = _clips.find({name, sampleRate}); found != _clips.end()) return found->second;
  // Failures ignore the rate: a name that failed at 44100 is not retried at 48000 until the set is
  // cleared.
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
