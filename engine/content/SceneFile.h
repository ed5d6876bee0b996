// One content file on its way to live objects: read, described and checked in
// slices, creating nothing. Relies on the class registry for classes and fields.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/PreparedObject.h"

namespace engine {

// Where a file finds the templates it includes or names in fields.
class TemplateProvider {
 public:
  virtual ~TemplateProvider() = default;
  // For "template": the checked template, or nullptr with `error` (unknown, broken, including itself).
  virtual std::shared_ptr<const PreparedTemplate> Include(const std::string& path, std::string& error) = 0;
  // For a template path in a field: will instantiating it later work?
  virtual bool CanInstantiate(const std::string& path, std::string& error) = 0;
};

class SceneFile {
 public:
  // Levels of objects (a root and its children are two); deeper files are refused.
  static constexpr int MAX_OBJECT_DEPTH = 32;
  // Objects one load may build, included templates' copies counted: far above any real scene, and
  // far below what templates that include each other many times over could build.
  static constexpr std::size_t MAX_OBJECTS_PER_LOAD = 200000;

  // `label` names the file in errors ("scenes/Menu.json").
  SceneFile(std::string label, TemplateProvider& templates);
  ~SceneFile();
  SceneFile(const SceneFile&) = delete;
  SceneFile& operator=(const SceneFile&) = delete;

  // The text comes from here, or from `path` on the first slice.
  void SetText(std::string text) { _text = std::move(text); }
  void SetPath(std::filesystem::path path) { _path = std::move(path); }
  // Templates: exactly one object in "objects".
  void RequireOneRoot() { _oneRoot = true; }

  // The first slice reads and parses; each later one describes, then checks, up to
  // `objectBudget` objects. Returns the fraction done: 1 only once ready.
  float Advance(int objectBudget);
  // Advances to the end; false when the file is refused.
  bool Prepare();

  bool Ready() const { return _stage == Stage::Ready; }
  bool Failed() const { return _stage == Stage::Failed; }
  // One line: "<file>: object '<path>': field '<field>': <what>".
  const std::string& Error() const { return _error; }
  const std::string& Label() const { return _label; }

  const std::vector<PreparedObject>& Roots() const { return _roots; }
  std::vector<PreparedObject>& Roots() { return _roots; }
  std::shared_ptr<const Value> Document() const { return _document; }
  // Objects that creating the file builds, included templates' copies counted.
  std::size_t BuiltObjects() const { return _built; }

 private:
  enum class Stage { Read, Describe, Check, Ready, Failed };
  // One object's place for error messages: its name and its parent's node.
  struct PathNode {
    const PathNode* parent;  // nullptr for a root
    std::string name;
  };
  // Where the paths of an instance's overrides look first: inside its copy, then
  // wherever the instance itself looks (`next`; the file's roots after the last).
  struct CheckChain {
    const PreparedObject* copy;  // the template root as overridden, named as in the template
    const CheckChain* next;
  };
  struct ToDescribe {
    const Value* source;
    PreparedObject* target;
    const PathNode* parent;  // into _paths, which only grows
    std::size_t index;
    int depth;                // 1 for a root object
    const CheckChain* chain;  // nullptr: the file's roots; into _chains, which only grows
  };
  // An object's fields, or only the fields one instance overrode on one component.
  struct ToCheck {
    const PreparedObject* object;
    const PreparedComponent* overridden;  // instead of `object`
    int reach;                            // the overridden fields' PreparedField::overrideReach
    const PathNode* path;
    const CheckChain* chain;
  };
  // An object inside an instance's copy that an override addresses.
  struct OverrideTarget {
    PreparedObject* object;    // its active flag
    PreparedObject* contents;  // its components and children (the copy's own, for a nested copy)
    int reach;                 // template copies between `contents` and the instance
  };
  class CheckScope;

  void Read();
  bool Describe(const ToDescribe& item);
  bool DescribeComponents(const Value& list, PreparedObject& target, const PathNode* path);
  bool ApplyOverrides(const Value& list, PreparedObject& instance, const PathNode* node, const ToDescribe& item);
  bool OverrideComponent(const ValueObject& entry, const OverrideTarget& at, const PathNode* node,
                         const CheckChain* chain);
  static bool FindInCopy(PreparedObject& instance, std::string_view path, OverrideTarget& out);
  bool Check(const ToCheck& item);
  bool Fail(const std::string& path, std::string_view field, const std::string& what);
  bool Fail(const PathNode* node, std::string_view field, const std::string& what);
  static std::string PathOf(const PathNode* node);  // "Canvas/Panel/Button"
  void Settle();
  float Progress() const;

  std::string _label;
  TemplateProvider& _templates;
  std::optional<std::string> _text;
  std::filesystem::path _path;
  bool _oneRoot = false;

  Stage _stage = Stage::Read;
  std::string _error;
  std::shared_ptr<const Value> _document;
  std::vector<PreparedObject> _roots;
  std::deque<PathNode> _paths;  // a deque keeps them in place
  std::deque<CheckChain> _chains;
  std::vector<ToDescribe> _toDescribe;  // a stack, popped in file order
  std::vector<ToCheck> _toCheck;
  std::size_t _checked = 0;
  std::size_t _total = 0;  // objects in the file
  std::size_t _built = 0;  // objects described so far, with the copies they include
  std::unique_ptr<CheckScope> _scope;
};

}  // namespace engine
