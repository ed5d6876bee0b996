// Where the game's content files come from: a folder on a desktop, a package's
// assets on a phone. Every read of content (scenes, templates, language tables,
// sounds, images, fonts) goes through ContentSource::Main(), so a platform swaps
// the whole of it in one place. Names are paths relative to the content's root
// ("scenes/MainMenu.json"); an absolute name (a test's fixture, the build's voice
// folder) is read as it stands by sources that have a file system.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"

namespace engine {

class ContentSource {
 public:
  virtual ~ContentSource() = default;

  // The whole file, or false with `error` saying why, without the name (FileReader's wording).
  virtual bool Read(const std::filesystem::path& name, FileKind kind, std::string& out, std::string& error) const = 0;
  virtual bool Read(const std::filesystem::path& name, FileKind kind, std::vector<unsigned char>& out,
                    std::string& error) const = 0;
  // Whether anything is at `name`; Read says why what is there is not a file it reads.
  virtual bool Exists(const std::filesystem::path& name) const = 0;
  // The names of what is directly in `folder` (files, and folders that Read refuses), sorted;
  // false when there is no such folder.
  virtual bool List(const std::filesystem::path& folder, std::vector<std::string>& names) const = 0;
  // Where a name is, as a player would look for it: for messages.
  virtual std::string Locate(const std::filesystem::path& name) const = 0;

  // The installed source; before any is installed (tests, tools), plain files named as
  // they stand, relative to the working folder.
  static const ContentSource& Main();
  // Null puts the plain files back.
  static void SetMain(std::shared_ptr<const ContentSource> source);

 protected:
  // What is directly in a folder of the file system, sorted, for sources that have one.
  static bool ListFolder(const std::filesystem::path& folder, std::vector<std::string>& names);
};

}  // namespace engine
