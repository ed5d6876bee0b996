// The desktop's content source: the files of one folder (the installed game's
// content folder, or RILO_CONTENT_DIR's), read through FileReader.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ContentSource.h"

namespace engine {

class FolderContent : public ContentSource {
 public:
  explicit FolderContent(std::filesystem::path root = {}) : _root(std::move(root)) {}

  bool Read(const std::filesystem::path& name, FileKind kind, std::string& out, std::string& error) const override;
  bool Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
            std::string& error) const override;
  bool Exists(const std::filesystem::path& name) const override;
  bool List(const std::filesystem::path& folder, std::vector<std::string>& names) const override;
  std::string Locate(const std::filesystem::path& name) const override;
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

}  // namespace engine
