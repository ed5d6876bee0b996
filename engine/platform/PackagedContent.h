// A phone's content source: the files of an app's package, read through SDL's file layer
// (SDL_RWops), which finds an Android app's assets and an iOS bundle's resources by the
// same relative names a desktop folder has. A package cannot be listed, so it carries an
// index (INDEX_FILE at its root: one relative path a line, as `find . -type f` prints them
// from the content folder); without one, a root that is a folder is listed as one. On a
// desktop the same reader serves a content folder (RILO_PACKAGED_CONTENT=1), so that it is
// played and tested where there is no phone.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/ContentSource.h"

namespace engine {

class PackagedContent : public ContentSource {
 public:
  static constexpr const char* INDEX_FILE = "index.txt";

  // `root` is prefixed to every relative name: empty for an Android app's assets.
  explicit PackagedContent(std::filesystem::path root = {}) : _root(std::move(root)) {}

  bool Read(const std::filesystem::path& name, FileKind kind, std::string& out, std::string& error) const override;
  bool Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
            std::string& error) const override;
  bool Exists(const std::filesystem::path& name) const override;
  bool List(const std::filesystem::path& folder, std::vector<std::string>& names) const override;
  std::string Locate(const std::filesystem::path& name) const override;

 private:
  std::filesystem::path PathOf(const std::filesystem::path& name) const;
  const std::vector<std::string>& Index() const;

  std::filesystem::path _root;
  mutable std::once_flag _indexRead;
  mutable std::vector<std::string> _index;  // relative paths with '/', sorted; empty without an index
};

}  // namespace engine
