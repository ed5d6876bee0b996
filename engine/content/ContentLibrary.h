// The content folder as the world sees it: scenes read and checked in slices
// for the scene manager, templates checked once and cached, and direct loads
// for tests and tools. A file that does not fit is refused whole, with one
// logged error naming the file, the object and the field. The format is
// described in ContentFormat.h.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace engine {

class SceneObject;
class World;

class ContentLibrary {
 public:
  // `root` holds scenes/ and templates/ (for the game, the content folder).
  explicit ContentLibrary(std::filesystem::path root);
  ~ContentLibrary();

  const std::filesystem::path& Root() const;
  // Objects a background load describes or checks per frame. [Limit: >= 1]
  void SetObjectsPerSlice(int count);

  // For SceneManager::SetJobFactory. A scene's file is SceneInfo::file under the
  // root ("scenes/Menu.json"), or scenes/<name>.json when that is empty.
  SceneJobFactory SceneJobs() const;
  // For TemplateLibrary::SetSource: "InventoryItems/Key" is templates/InventoryItems/Key.json.
  TemplateSource Templates() const;
  // Sets both of the above on the world.
  void Install(World& world) const;

  // Creates a scene's objects now, beside whatever the world holds. A relative
  // path is under the root. False (logged, nothing created) when refused.
  bool LoadSceneFile(World& world, const std::filesystem::path& file, SceneObject* parent = nullptr) const;
  bool LoadSceneText(World& world, std::string_view text, const std::string& nameForErrors,
                     SceneObject* parent = nullptr) const;

  // A checked template, read once; nullptr with `error` when there is none that fits.
  std::shared_ptr<const ObjectTemplate> FindTemplate(const std::string& path, std::string& error) const;
  // Forgets the checked templates (after their files changed).
  void ClearCache();

 private:
  class Impl;
  std::shared_ptr<Impl> _impl;  // shared with the jobs and templates handed out
};

}  // namespace engine
