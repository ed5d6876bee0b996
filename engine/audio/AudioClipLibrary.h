// The clips of the content folder by name: "coin" is <folder>/coin.ogg (or coin.wav), read
// once per sample rate and shared by every source that plays it. Clips made at
// build time (the voices) sit in search folders looked in after it. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipLibrary {
 public:
  static AudioClipLibrary& Main();

  // Where the clips are (the game's content/audio); forgets every clip read before.
  void SetFolder(std::filesystem::path folder);
  const std::filesystem::path& Folder() const { return _folder; }
  bool HasFolder() const { return !_folder.empty(); }
  // Looked in after the main folder, in the order added; SetFolder keeps them.
  void AddSearchFolder(std::filesystem::path folder);
  void ClearSearchFolders();
  const std::vector<std::filesystem::path>& SearchFolders() const { return _searchFolders; }
  // The first folder's file that exists, else the main folder's.
  std::filesystem::path FileFor(const std::string& name) const;
  bool Exists(const std::string& name) const;

  // The clip at `sampleRate`; nullptr when it is missing or damaged, with one logged error per name.
  std::shared_ptr<const AudioClip> Find(const std::string& name, int sampleRate);
  void Clear();

 private:
  std::filesystem::path _folder;
  std::vector<std::filesystem::path> _searchFolders;
  std::map<std::pair<std::string, int>, std::shared_ptr<const AudioClip>> _clips;
  std::set<std::string> _failed;
};

}  // namespace engine
