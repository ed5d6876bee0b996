// Turns prepared objects into live ones inside one creation batch: every object
// first, then every field, so references find their targets; a failure leaves
// nothing behind. Relies on World's creation batches and the class registry.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/PreparedObject.h"

namespace engine {

class Component;
class SceneObject;
class World;

class ObjectBuilder {
 public:
  explicit ObjectBuilder(World& world);
  ~ObjectBuilder();
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  // All roots of one file under `parent`; the file's paths see all of them.
  // On failure logs one error, creates nothing and returns false.
  bool CreateFile(const std::vector<PreparedObject>& roots, const std::string& label, SceneObject* parent);
  // A fresh copy of a template whose paths see only that copy; nullptr on failure.
  SceneObject* CreateTemplate(const PreparedTemplate& source, SceneObject* parent);

  // What the last call created.
  const std::vector<SceneObject*>& Created() const { return _created; }

 private:
  struct Scope;
  struct Level;
  struct Pending {
    Component* component;
    const PreparedComponent* prepared;
    Scope* scope;        // for the fields the template or file wrote
    const Level* level;  // the copies around it, for the fields instances overrode
  };

  Scope& NewScope(const std::string& label);
  // `context` resolves the paths of the node's own fields; `level` is the innermost copy around it.
  SceneObject* Create(const PreparedObject& node, SceneObject* parent, Scope& context, const Level* level);
  static Scope& OverrideScope(const Level* level, int reach, Scope& fallback);
  bool SetFields();
  void Reset();

  World& _world;
  std::vector<std::unique_ptr<Scope>> _scopes;
  std::vector<std::unique_ptr<Level>> _levels;
  std::vector<Pending> _pending;
  std::vector<SceneObject*> _created;
  bool _failed = false;
};

}  // namespace engine
