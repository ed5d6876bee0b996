// Hidden, inert copies of object templates, made once per scene, so that the
// shop can read a template's data (price, picture, food value) without placing
// anything in the world. The copies sit under one inactive holder object.
#pragma once

#include <string>

namespace engine {
class SceneObject;
}

class TemplateCopies {
 public:
  // The copy of the template at `path`; nullptr (the engine logs the path) when
  // there is no such template.
  static engine::SceneObject* Find(const std::string& path);

  template <class T>
  static T* FindComponent(const std::string& path);
};

#include "engine/core/SceneObject.h"

template <class T>
T* TemplateCopies::FindComponent(const std::string& path) {
  engine::SceneObject* copy = Find(path);
  return copy ? copy->GetComponent<T>() : nullptr;
}
