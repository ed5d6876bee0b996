#include "engine/core/ContentSource.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// Files named as they stand: what tests and tools read before a platform installs its source.
class PlainFiles final : public ContentSource {
 public:
  bool Read(const std::filesystem::path& name, FileKind kind, std::string& out, std::string& error) const override {
    return FileReader::Read(name, kind, out, error);
  }
  bool Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
            std::string& error) const override {
    return FileReader::Read(name, kind, out, error);
  }
  bool Exists(const std::filesystem::path& name) const override {
    std::error_code ignored;
    return std::filesystem::exists(name, ignored);
  }
  bool List(const std::filesystem::path& folder, std::vector<std::string>& names) const override {
    return ListFolder(folder, names);
  }
  std::string Locate(const std::filesystem::path& name) const override { return name.string(); }
};

std::shared_ptr<const ContentSource>& Installed() {
  static std::shared_ptr<const ContentSource> source = std::make_shared<PlainFiles>();
  return source;
}

}  // namespace

const ContentSource& ContentSource::Main() { return *Installed(); }

void ContentSource::SetMain(std::shared_ptr<const ContentSource> source) {
  Installed() = source ? std::move(source) : std::make_shared<PlainFiles>();
}

bool ContentSource::ListFolder(const std::filesystem::path& folder, std::vector<std::string>& names) {
  names.clear();
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) return false;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return true;
}

}  // namespace engine
