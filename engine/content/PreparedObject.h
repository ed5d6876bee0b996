// A content file's objects after they have been read and checked, ready to be
// created any number of times. Field values stay in the file's parsed document.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace engine {

struct ClassInfo;
struct FieldInfo;
struct PreparedTemplate;

struct PreparedField {
  const FieldInfo* info = nullptr;
  const Value* value = nullptr;  // inside the document that owns this description
  // -1 for a field the template (or file) wrote itself. An instance's override sets it to the
  // number of template copies between the component and that instance, counted from 0: its
  // paths resolve inside that instance's copy first, then where the instance is written.
  int overrideReach = -1;
};

struct PreparedComponent {
  const ClassInfo* info = nullptr;
  bool enabled = true;
  std::vector<PreparedField> fields;
};

struct PreparedObject {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale = Vector3::One();
  std::vector<PreparedComponent> components;
  std::vector<PreparedObject> children;
  // On a template's copy: the components and children are the template root's,
  // and their references stay inside the copy.
  std::shared_ptr<const PreparedTemplate> instanceOf;
  // A copy whose instance overrides fields, switches objects or adds some: the template
  // root as changed, shared (and copied before a change) while several copies agree.
  std::shared_ptr<PreparedObject> overridden;
  // >= 0 on an object an instance added inside its copy: like an override's field, its
  // paths resolve inside that instance's copy first (see PreparedField::overrideReach).
  int addedReach = -1;

  const std::vector<PreparedComponent>& Components() const;
  const std::vector<PreparedObject>& Children() const;
};

struct PreparedTemplate {
  std::string path;                       // "InventoryItems/Key"
  std::string label;                      // names the file in errors
  std::shared_ptr<const Value> document;  // holds the field values
  PreparedObject root;
  std::size_t objectCount = 1;  // objects one copy builds, those of included templates counted
};

inline const std::vector<PreparedComponent>& PreparedObject::Components() const {
  if (overridden) return overridden->components;
  return instanceOf ? instanceOf->root.components : components;
}

inline const std::vector<PreparedObject>& PreparedObject::Children() const {
  if (overridden) return overridden->children;
  return instanceOf ? instanceOf->root.children : children;
}

}  // namespace engine
