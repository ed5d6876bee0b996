// Object templates: ready-made object trees found by resource path and
// instantiated into the world. The content layer supplies them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class SceneObject;
class World;

class ObjectTemplate {
 public:
  virtual ~ObjectTemplate() = default;
  virtual const std::string& Path() const = 0;
  // Creates the tree under `parent` (or at the root) and runs its creation steps.
  virtual SceneObject* Instantiate(World& world, SceneObject* parent) const = 0;
};

// Finds a template by path; sets `error` and returns nullptr when there is none.
using TemplateSource =
    std::function<std::shared_ptr<const ObjectTemplate>(const std::string& path, std::string& error)>;

class TemplateLibrary {
 public:
  void SetSource(TemplateSource source) {
    _source = std::move(source);
    _cache.clear();
  }
  // Loaded once and kept; logs an error naming the path when it cannot be found.
  std::shared_ptr<const ObjectTemplate> Find(const std::string& path);
  // As Find, without logging: for checks of content files.
  std::shared_ptr<const ObjectTemplate> Lookup(const std::string& path, std::string& error);
  void Clear() { _cache.clear(); }

 private:
  TemplateSource _source;
  std::map<std::string, std::shared_ptr<const ObjectTemplate>> _cache;
};

}  // namespace engine
