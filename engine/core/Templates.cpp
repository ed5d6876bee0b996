/*
 * Hands out shared templates by path, asking the source until it succeeds once and answering from
 * the cache from then on, until the cache is cleared.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const ObjectTemplate> TemplateLibrary::Lookup(const std::string& path, std::string& error) {
  if (auto cached = _cache.find(path); cached != _cache.end()) return cached->second;
  if (!_source) {
    error = "no template source is set";
    return nullptr;
  }
  auto found = _source(path, error);
  // Failures are not cached, so a later request asks the source again.
  if (found) _cache[path] = found;
  return found;
}

std::shared_ptr<const ObjectTemplate> TemplateLibrary::Find(const std::string& path) {
  std::string error;
  auto found = Lookup(path, error);
  if (!found) Log::Error("Template '", path, "' cannot be used: ", error);
  return found;
}

}  // namespace engine
