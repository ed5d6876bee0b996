/*
 * Creates live objects from checked descriptions in two passes inside one creation batch. Create
 * walks the tree, parents before children, and queues the components that have fields; SetFields
 * then fills them in, when any object a path may name already exists. A Scope records which roots
 * a set of paths starts from: one for the file, and a further one for each template copy met on
 * the way. The queue points into the descriptions and the scopes, so both must stay in place until
 * the call returns.
 */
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
  // Borrowed from the caller or from the prepared template, which must outlive the call, since
  // SetFields still reads it for errors.
  const std::string* label = nullptr;
  std::vector<std::pair<std::string, SceneObject*>> roots;  // names as the file wrote them
  // Each path once: many objects name the same one (their row, their panel), and
  // nothing is added to the copy while its fields are set.
  FoundPaths found;
};

namespace {

// Set mode: paths resolve through the live objects just created, first name wins,
// exactly as the check resolved them through the description.
class LiveScope final : public ResolvingContext {
 public:
  LiveScope(const std::vector<std::pair<std::string, SceneObject*>>& roots, FoundPaths& found)
      : _roots(roots), _found(found) {}

  // A miss is stored too, as null, so a path that leads nowhere is walked once per scope.
  SceneObject* FindObject(std::string_view path) override {
    if (auto known = _found.find(path); known != _found.end()) return known->second;
    SceneObject* found = Walk(path);
    _found.emplace(path, found);
    return found;
  }

 private:
  // For "Canvas/MenuPanel" the head is "Canvas", matched against the scope's roots; the loop then
  // looks for "MenuPanel" among that object's children. There is no going back: if the first
  // "Canvas" lacks the child, a second "Canvas" is not tried.
  SceneObject* Walk(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    SceneObject* found = nullptr;
    for (const auto& [name, object] : _roots) {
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

  const std::vector<std::pair<std::string, SceneObject*>>& _roots;
  FoundPaths& _found;
};

}  // namespace

ObjectBuilder::ObjectBuilder(World& world) : _world(world) {}

// Defined here because destroying the scopes needs the full Scope type, which the header only
// declares.
ObjectBuilder::~ObjectBuilder() = default;

void ObjectBuilder::Reset() {
  _scopes.clear();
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
  // A builder can be used again; queued entries and scopes of an earlier call must not leak into
  // this one.
  Reset();
  _world.BeginCreationBatch();
  Scope& scope = NewScope(label);
  scope.roots.reserve(roots.size());
  for (const PreparedObject& root : roots) {
    SceneObject* object = Create(root, parent, scope);
    scope.roots.emplace_back(root.name, object);
    _created.push_back(object);
  }
  // Fields are skipped once a component could not be added. Roots are discarded while the batch is
  // still open, and Created() is then empty. An empty list of roots succeeds.
  const bool ok = !_failed && SetFields();
  if (!ok) {
    for (SceneObject* object : _created) _world.DiscardUnborn(object);
    _created.clear();
  }
  _world.EndCreationBatch();
  return ok;
}

// The scope's only root is the copy itself, so paths cannot reach the parent or its other
// children.
SceneObject* ObjectBuilder::CreateTemplate(const PreparedTemplate& source, SceneObject* parent) {
  Reset();
  _world.BeginCreationBatch();
  Scope& scope = NewScope(source.label);
  SceneObject* root = Create(source.root, parent, scope);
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

SceneObject* ObjectBuilder::Create(const PreparedObject& node, SceneObject* parent, Scope& scope) {
  SceneObject& object = _world.CreateObject(node.name, parent);
  object.SetTag(node.tag);
  object.SetLayer(node.layer);
  Transform& transform = object.GetTransform();
  transform.SetLocalPosition(node.position);
  if (!(node.rotation == Vector3{})) transform.SetLocalEulerAngles(node.rotation);  // new objects stand unturned
  transform.SetLocalScale(node.scale);
  if (!node.active) object.SetActive(false);

  Scope* own = &scope;
  // Name, tag, layer and pose come from the node, components and children from the template. The
  // new scope lists the object under the template's own root name: if root "Key" is placed here as
  // "LeftKey", the template's path "Key/Handle" still finds LeftKey's child.
  if (node.instanceOf) {
    own = &NewScope(node.instanceOf->label);
    own->roots.emplace_back(node.instanceOf->root.name, &object);
  }
  for (const PreparedComponent& prepared : node.Components()) {
    Component* component = object.AddComponent(*prepared.info);
    if (!component) {
      // The walk goes on, so other components that cannot be added are reported in the same run.
      _failed = true;  // AddComponent has said why
      continue;
    }
    if (!prepared.enabled) component->SetEnabled(false);
    if (!prepared.fields.empty()) _pending.push_back({component, &prepared, own});
  }
  for (const PreparedObject& child : node.Children()) Create(child, &object, *own);
  return &object;
}

bool ObjectBuilder::SetFields() {
  // Entries run in creation order, and the first field that cannot be read ends the pass. The
  // context is cheap to make each time because the found paths are kept in the scope.
  for (const Pending& pending : _pending) {
    LiveScope context(pending.scope->roots, pending.scope->found);
    for (const PreparedField& field : pending.prepared->fields) {
      std::string error;
      if (!field.info->read(*pending.component, *field.value, context, error)) {
        Log::Error(*pending.scope->label, ": object '", pending.component->Object().GetTransform().Path(), "': field '",
                   field.info->name, "': ", error);
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
