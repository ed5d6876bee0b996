#include "engine/content/ObjectBuilder.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Paths as keys, looked up by the views that field values hold.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
using FoundPaths = std::unordered_map<std::string, SceneObject*, PathHash, std::equal_to<>>;

}  // namespace

// The objects one file (or one template's copy) names its paths from.
struct ObjectBuilder::Scope {
  const std::string* label = nullptr;
  std::vector<std::pair<std::string, SceneObject*>> roots;  // names as the file wrote them
  // Each path once: many objects name the same one (their row, their panel), and
  // nothing is added to the copy while its fields are set.
  FoundPaths found;
  // An override's scope looks in a copy (`alias`) first, then where the copy was written (`next`).
  Scope* alias = nullptr;
  Scope* next = nullptr;
};

// One template copy being built: its own scope, and the one its instance's overrides use.
struct ObjectBuilder::Level {
  Scope* own;
  Scope* overrides;
  const Level* outer;
};

namespace {

// Set mode: paths resolve through the live objects just created, first name wins,
// exactly as the check resolved them through the description.
class LiveScope final : public ResolvingContext {
 public:
  using Roots = std::vector<std::pair<std::string, SceneObject*>>;
  using Lookup = std::function<SceneObject*(std::string_view path)>;
  explicit LiveScope(Lookup lookup) : _lookup(std::move(lookup)) {}

  SceneObject* FindObject(std::string_view path) override { return _lookup(path); }

  static SceneObject* Find(const Roots& roots, FoundPaths& found, std::string_view path) {
    if (auto known = found.find(path); known != found.end()) return known->second;
    SceneObject* object = Walk(roots, path);
    found.emplace(path, object);
    return object;
  }

 private:
  static SceneObject* Walk(const Roots& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    SceneObject* found = nullptr;
    for (const auto& [name, object] : roots) {
      if (name == head) {
        found = object;
        break;
      }
    }
    std::size_t start = slash;
    while (found && start != std::string_view::npos) {
      const std::size_t next = path.find('/', start + 1);
      const std::string_view name = path.substr(start + 1, next == std::string_view::npos ? next : next - start - 1);
      SceneObject* child = nullptr;
      for (Transform* candidate : found->GetTransform().Children()) {
        if (candidate->Object().Name() == name) {
          child = &candidate->Object();
          break;
        }
      }
      found = child;
      start = next;
    }
    return found;
  }

  Lookup _lookup;
};

}  // namespace

ObjectBuilder::ObjectBuilder(World& world) : _world(world) {}

// Defined here because destroying the scopes needs the full Scope type, which the header only
// declares.
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::Reset() {
  _scopes.clear();
  _levels.clear();
  _pending.clear();
  _created.clear();
  _failed = false;
}

// Scopes live behind unique pointers, so references to them stay valid while the vector grows
// during the recursion.
ObjectBuilder::Scope& ObjectBuilder::NewScope(const std::string& label) {
  auto& scope = _scopes.emplace_back(std::make_unique<Scope>());
  scope->label = &label;
  return *scope;
}

bool ObjectBuilder::CreateFile(const std::vector<PreparedObject>& roots, const std::string& label,
                               SceneObject* parent) {
  Reset();
  _world.BeginCreationBatch();
  Scope& scope = NewScope(label);
  scope.roots.reserve(roots.size());
  for (const PreparedObject& root : roots) {
    SceneObject* object = Create(root, parent, scope, nullptr);
    scope.roots.emplace_back(root.name, object);
    _created.push_back(object);
  }
  const bool ok = !_failed && SetFields();
  if (!ok) {
    for (SceneObject* object : _created) _world.DiscardUnborn(object);
    _created.clear();
  }
  _world.EndCreationBatch();
  return ok;
}

SceneObject* ObjectBuilder::CreateTemplate(const PreparedTemplate& source, SceneObject* parent) {
  Reset();
  _world.BeginCreationBatch();
  Scope& scope = NewScope(source.label);
  SceneObject* root = Create(source.root, parent, scope, nullptr);
  scope.roots.emplace_back(source.root.name, root);
  const bool ok = !_failed && SetFields();
  if (ok) {
    _created.push_back(root);
  } else {
    _world.DiscardUnborn(root);
    root = nullptr;
  }
  _world.EndCreationBatch();
  return root;
}

SceneObject* ObjectBuilder::Create(const PreparedObject& node, SceneObject* parent, Scope& context,
                                   const Level* level) {
  SceneObject& object = _world.CreateObject(node.name, parent);
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(node.position);
  if (!(node.rotation == Vector3{})) transform.SetLocalEulerAngles(node.rotation);  // new objects stand unturned
  transform.SetLocalScale(node.scale);
  if (!node.active) object.SetActive(false);

  Scope* own = &context;
  if (node.instanceOf) {
    own = &NewScope(node.instanceOf->label);
    own->roots.emplace_back(node.instanceOf->root.name, &object);
    Scope& overrides = NewScope(*context.label);
    overrides.alias = own;
    overrides.next = &context;
    level = _levels.emplace_back(std::make_unique<Level>(Level{own, &overrides, level})).get();
  }
  for (const PreparedComponent& prepared : node.Components()) {
    Component* component = object.AddComponent(*prepared.info);
    if (!component) {
      _failed = true;  // AddComponent has said why
      continue;
    }
    if (!prepared.enabled) component->SetEnabled(false);
    if (!prepared.fields.empty()) _pending.push_back({component, &prepared, own, level});
  }
  for (const PreparedObject& child : node.Children())
    Create(child, &object, child.addedReach < 0 ? *own : OverrideScope(level, child.addedReach, *own), level);
  return &object;
}

// The scope of the instance `reach` copies out from `level`; the description guarantees it exists.
ObjectBuilder::Scope& ObjectBuilder::OverrideScope(const Level* level, int reach, Scope& fallback) {
  for (; level && reach > 0; --reach) level = level->outer;
  return level ? *level->overrides : fallback;
}

bool ObjectBuilder::SetFields() {
  for (const Pending& pending : _pending) {
    for (const PreparedField& field : pending.prepared->fields) {
      Scope* scope =
          field.overrideReach < 0 ? pending.scope : &OverrideScope(pending.level, field.overrideReach, *pending.scope);
      LiveScope context([scope](std::string_view path) -> SceneObject* {
        for (Scope* link = scope; link; link = link->next) {
          Scope& own = link->alias ? *link->alias : *link;
          if (SceneObject* found = LiveScope::Find(own.roots, own.found, path)) return found;
        }
        return nullptr;
      });
      std::string error;
      if (!field.info->read(*pending.component, *field.value, context, error)) {
        Log::Error(*scope->label, ": object '", pending.component->Object().GetTransform().Path(), "': field '",
                   field.info->name, "': ", error);
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
