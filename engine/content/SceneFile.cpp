#include "engine/content/SceneFile.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/content/ContentFormat.h"
#include "engine/core/ClassRegistry.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 11> OBJECT_KEYS = {"name",     "tag",      "layer",    "active",
                                                          "position", "rotation", "scale",    "components",
                                                          "children", "template", "overrides"};
constexpr std::array<std::string_view, 7> INSTANCE_KEYS = {"template", "name",  "active",   "position",
                                                           "rotation", "scale", "overrides"};
constexpr std::array<std::string_view, 3> COMPONENT_KEYS = {"class", "enabled", "fields"};
constexpr std::array<std::string_view, 6> OVERRIDE_KEYS = {"path", "class", "enabled", "fields", "active", "children"};

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Where `key` stands in `keys`, worked out while compiling: a key the list lacks does not build.
template <std::size_t N>
consteval std::size_t Index(const std::array<std::string_view, N>& keys, std::string_view key) {
  for (std::size_t i = 0; i < N; ++i)
    if (keys[i] == key) return i;
  throw "not one of the keys";
}

template <std::size_t N>
std::string ListOf(const std::array<std::string_view, N>& keys) {
  std::string list;
  for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
  return list;
}

// An object's members sorted by the keys it may have, in one pass over it: `at[i]` is
// the value of `keys[i]` (the first, should a key repeat), `unknown` the first member
// whose key is not among them.
template <std::size_t N>
struct KnownMembers {
  std::array<const Value*, N> at{};
  const ValueMember* unknown = nullptr;
};

template <std::size_t N>
KnownMembers<N> SortMembers(const ValueObject& members, const std::array<std::string_view, N>& keys) {
  KnownMembers<N> known;
  for (const ValueMember& member : members) {
    std::size_t i = 0;
    while (i < N && keys[i] != member.key) ++i;
    if (i == N) {
      if (!known.unknown) known.unknown = &member;
    } else if (!known.at[i]) {
      known.at[i] = &member.value;
    }
  }
  return known;
}

std::string Got(const Value& value) { return ", got " + std::string(value.TypeName()); }

std::size_t CountObjects(const Value& objects) {
  if (!objects.IsList()) return 0;
  std::size_t count = 0;
  for (const Value& object : objects.AsList()) {
    ++count;
    if (const Value* children = object.Find("children")) count += CountObjects(*children);
    if (const Value* overrides = object.Find("overrides"); overrides && overrides->IsList())
      for (const Value& entry : overrides->AsList())
        if (const Value* added = entry.Find("children")) count += CountObjects(*added);
  }
  return count;
}

}  // namespace

// What field codecs see while the file is checked: paths resolve against the
// described objects, and a component requirement against each class's prototype.
class SceneFile::CheckScope final : public FieldContext {
 public:
  CheckScope(const std::vector<PreparedObject>& roots, TemplateProvider& templates)
      : _roots(roots), _templates(templates) {}

  bool IsCheckOnly() const override { return true; }
  SceneObject* FindObject(std::string_view) override { return nullptr; }
  // The copies an override's paths look into before the file's roots; nullptr for none.
  void SetChain(const CheckChain* chain) { _chain = chain; }

  bool CheckObject(std::string_view path, const std::function<bool(const Component&)>& requirement,
                   std::string_view requirementName, std::string& error) override {
    const PreparedObject* object = Resolve(path, error);
    if (!object) return false;
    // An empty requirement means that any object will do, so finding the path is enough.
    if (!requirement) return true;
    for (const PreparedComponent& component : object->Components())
      if (requirement(component.info->Prototype())) return true;
    error = "no " + std::string(requirementName) + " at '" + std::string(path) + "'";
    return false;
  }

  // Mirrors how a binding is called: "SetActive" on the object itself, "Class.Method"
  // on the first component of that class, "Method" on every component that has it;
  // the arguments are checked against the method as a call would read them.
  bool CheckMethod(std::string_view path, std::string_view method, std::span<const ValueList> argumentLists,
                   std::string& error) override {
    const PreparedObject* object = Resolve(path, error);
    if (!object) return false;
    if (method == "SetActive") {
      // With no argument list written, this is an empty list and fails the test for exactly one
      // boolean.
      const ValueList arguments = argumentLists.empty() ? ValueList{} : argumentLists.front();
      if (arguments.size() == 1 && arguments.front().IsBool()) return true;
      error = "SetActive needs one boolean argument, got " + Value(arguments).ToString();
      return false;
    }
    const auto dot = method.find('.');
    // Without a dot, one component that has the method but does not accept the arguments is enough
    // to refuse the binding.
    if (dot == std::string_view::npos) {
      bool found = false;
      for (const PreparedComponent& component : object->Components()) {
        if (!component.info->HasMethod(method)) continue;
        found = true;
        if (!CheckCall(*component.info, method, argumentLists, error)) return false;
      }
      if (!found) error = "no component at '" + std::string(path) + "' has a method " + std::string(method);
      return found;
    }
    // "Door.Open" splits into class "Door" and method "Open". The inner loop climbs the base
    // classes, so a component derived from Door matches as well, and the call is checked against
    // the component's actual class. The first match decides; later components are not tried.
    const std::string_view className = method.substr(0, dot);
    const std::string_view methodName = method.substr(dot + 1);
    for (const PreparedComponent& component : object->Components())
      for (const ClassInfo* info = component.info; info; info = info->base)
        if (info->name == className) return CheckCall(*component.info, methodName, argumentLists, error);
    error = "no " + std::string(className) + " at '" + std::string(path) + "'";
    return false;
  }

  // Asks whether the template could be created, not for its contents, so a template may name
  // itself in a field without counting as a cycle.
  bool CheckTemplate(std::string_view path, std::string& error) override {
    return _templates.CanInstantiate(std::string(path), error);
  }

 private:
  // There is no instance to call: the null component together with this check-only context has the
  // arguments tested, and the result is dropped.
  bool CheckCall(const ClassInfo& info, std::string_view method, std::span<const ValueList> argumentLists,
                 std::string& error) {
    Value ignored;
    return CallMethod(info, nullptr, method, PickArguments(info, method, argumentLists), *this, ignored, error);
  }

  // As the builder resolves: inside each copy of the chain, then among the file's roots.
  const PreparedObject* Resolve(std::string_view path, std::string& error) const {
    for (const CheckChain* link = _chain; link; link = link->next) {
      const std::size_t slash = path.find('/');
      if (path.substr(0, slash) != link->copy->name) continue;
      if (slash == std::string_view::npos) return link->copy;
      if (const PreparedObject* found = Within(link->copy->Children(), path.substr(slash + 1))) return found;
    }
    if (const PreparedObject* found = Within(_roots, path)) return found;
    error = "no object at '" + std::string(path) + "'";
    return nullptr;
  }

  const PreparedObject* Within(const std::vector<PreparedObject>& roots, std::string_view path) const {
    const std::vector<PreparedObject>* level = &roots;
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = path.find('/', start);
      const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
      const PreparedObject* found = Lookup(*level, name);
      if (!found) return nullptr;
      if (slash == std::string_view::npos) return found;
      level = &found->Children();
      start = slash + 1;
    }
  }

  // The first of `level` named `name`. Long levels get an index the first time they are
  // searched, so a file whose every object refers to a sibling is not checked in quadratic time.
  const PreparedObject* Lookup(const std::vector<PreparedObject>& level, std::string_view name) const {
    if (level.size() <= SCAN_LIMIT) {
      for (const PreparedObject& object : level)
        if (object.name == name) return &object;
      return nullptr;
    }
    auto [entry, added] = _indexes.try_emplace(&level);
    NameIndex& index = entry->second;
    if (added) {
      index.reserve(level.size());
      for (const PreparedObject& object : level) index.try_emplace(object.name, &object);  // the first one wins
    }
    const auto found = index.find(name);
    return found == index.end() ? nullptr : found->second;
  }

  static constexpr std::size_t SCAN_LIMIT = 8;  // objects; up to here a scan beats hashing
  using NameIndex = std::unordered_map<std::string_view, const PreparedObject*>;

  const std::vector<PreparedObject>& _roots;
  TemplateProvider& _templates;
  const CheckChain* _chain = nullptr;
  // Built while checking, after every object is described: the levels no longer move.
  mutable std::unordered_map<const std::vector<PreparedObject>*, NameIndex> _indexes;
};

// The provider is held by reference and must outlive this object.
SceneFile::SceneFile(std::string label, TemplateProvider& templates)
    : _label(std::move(label)), _templates(templates) {}

SceneFile::~SceneFile() = default;

// Builds messages such as "scenes/Menu.json: object 'Canvas': field 'layer': expects an integer
// 0..31, got 40", leaving out empty parts. It also clears the tree and both work lists, so a
// caller must return at once and not touch its item or target again. The constant false lets
// callers write return Fail(...).
bool SceneFile::Fail(const std::string& path, std::string_view field, const std::string& what) {
  _error = _label;
  if (!path.empty()) _error += ": object '" + path + "'";
  if (!field.empty()) _error += ": field '" + std::string(field) + "'";
  _error += ": " + what;
  _stage = Stage::Failed;
  _toDescribe.clear();
  _toCheck.clear();
  _roots.clear();
  return false;
}

// The path is spelled out before the lists are cleared, so a node taken from a work item can be
// passed in.
bool SceneFile::Fail(const PathNode* node, std::string_view field, const std::string& what) {
  return Fail(PathOf(node), field, what);
}

// Parents are reached from the leaf upwards, so the names are collected first and joined in
// reverse.
std::string SceneFile::PathOf(const PathNode* node) {
  std::vector<const std::string*> names;
  for (; node; node = node->parent) names.push_back(&node->name);
  std::string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) path += (path.empty() ? "" : "/") + **name;
  return path;
}

float SceneFile::Advance(int objectBudget) {
  // Reading and parsing cannot be split, so they take a whole call whatever the budget is.
  if (_stage == Stage::Read) {
    Read();
    Settle();
    return Progress();
  }
  // At least one object is handled per call; a budget of zero or less would otherwise never
  // finish.
  int left = std::max(objectBudget, 1);
  while (left > 0 && _stage == Stage::Describe) {
    // A copy, because Describe pushes the children onto the same list and a reference could be
    // left dangling.
    const ToDescribe item = _toDescribe.back();
    _toDescribe.pop_back();
    if (!Describe(item)) return Progress();
    --left;
    Settle();
  }
  while (left > 0 && _stage == Stage::Check) {
    if (!Check(_toCheck[_checked])) return Progress();
    ++_checked;
    --left;
    Settle();
  }
  return Progress();
}

// Ends because each call either reads the file or finishes at least one object; the large budget
// means that one call per stage group is normally enough.
bool SceneFile::Prepare() {
  while (_stage != Stage::Ready && _stage != Stage::Failed) Advance(1 << 20);
  return Ready();
}

// Moves on as soon as a stage has nothing left, so that 1 is reported only when ready.
void SceneFile::Settle() {
  // The scope refers to the finished tree, so it is made only now. A file with an empty list
  // passes both tests and is ready in the same call that read it.
  if (_stage == Stage::Describe && _toDescribe.empty()) {
    _stage = Stage::Check;
    _scope = std::make_unique<CheckScope>(_roots, _templates);
  }
  if (_stage == Stage::Check && _checked == _toCheck.size()) _stage = Stage::Ready;
}

float SceneFile::Progress() const {
  if (_stage == Stage::Ready || _stage == Stage::Failed) return 1.0f;
  if (_stage == Stage::Read) return 0.0f;
  // Reading counts as one unit and each object as two, described and checked. With 10 objects
  // there are 21 units: 1/21 after reading, 11/21 when all are described, 15/21 with four checked.
  // The cap at 0.99 matters for large files, where the last steps would come closer to 1.
  const std::size_t units = 1 + 2 * _total;
  const std::size_t done = 1 + _toCheck.size() + _checked;  // read, described, checked
  return std::min(0.99f, static_cast<float>(done) / static_cast<float>(units));
}

void SceneFile::Read() {
  std::string text;
  std::string error;
  if (_text) {
    text = std::move(*_text);
    _text.reset();
  } else if (!ReadContentFile(_path, text, error)) {
    Fail("", "", error);
    return;
  }
  _document = ParseContentDocument(text, error);
  if (!_document) {
    Fail("", "", error);
    return;
  }
  if (!_document->IsObject()) {
    Fail("", "", "expects an object {\"objects\": [...]}" + Got(*_document));
    return;
  }
  for (const ValueMember& member : _document->AsObject()) {
    // Names the tool that wrote the file, for the people who would edit it; the game has no use for it.
    if (member.key == "generatedBy" && member.value.IsString()) continue;
    if (member.key != "objects") {
      Fail("", member.key, "unknown key (a content file holds \"objects\" and may say \"generatedBy\")");
      return;
    }
  }
  const Value* objects = _document->Find("objects");
  if (!objects) {
    Fail("", "objects", "is required");
    return;
  }
  if (!objects->IsList()) {
    Fail("", "objects", "expects a list of objects" + Got(*objects));
    return;
  }
  const ValueList& list = objects->AsList();
  if (_oneRoot && list.size() != 1) {
    Fail("", "objects", "a template holds exactly one root object, found " + std::to_string(list.size()));
    return;
  }
  _total = CountObjects(*objects);
  _toCheck.reserve(_total);
  _roots.resize(list.size());
  for (std::size_t i = list.size(); i-- > 0;) _toDescribe.push_back({&list[i], &_roots[i], nullptr, i, 1, nullptr});
  _stage = Stage::Describe;
}

bool SceneFile::Describe(const ToDescribe& item) {
  const Value& source = *item.source;
  PreparedObject& target = *item.target;
  // Each object keeps only its own name; whole paths are spelled out for errors alone,
  // so a deep file costs no more per object than a flat one.
  PathNode& node = _paths.emplace_back(PathNode{item.parent, "#" + std::to_string(item.index)});  // until named
  if (!source.IsObject()) return Fail(&node, "", "expects an object" + Got(source));
  if (++_built > MAX_OBJECTS_PER_LOAD)
    return Fail(
        &node, "",
        "the file holds more than " + std::to_string(MAX_OBJECTS_PER_LOAD) + " objects, the most one load may build");

  const KnownMembers<OBJECT_KEYS.size()> known = SortMembers(source.AsObject(), OBJECT_KEYS);
  const Value* name = known.at[Index(OBJECT_KEYS, "name")];
  if (name) {
    if (!name->IsString() || name->AsString().empty() || name->AsString().find('/') != std::string::npos)
      return Fail(&node, "name", "expects a non-empty name without '/', got " + name->ToString());
    node.name = name->AsString();
  }
  const Value* templatePath = known.at[Index(OBJECT_KEYS, "template")];
  if (templatePath) {
    if (!templatePath->IsString()) return Fail(&node, "template", "expects a template path" + Got(*templatePath));
    std::string error;
    auto included = _templates.Include(templatePath->AsString(), error);
    if (!included) return Fail(&node, "template", error);
    // Counted before anything is built: templates that include each other ten times over reach
    // millions of objects from a few hundred bytes.
    _built += included->objectCount - 1;
    if (_built > MAX_OBJECTS_PER_LOAD)
      return Fail(&node, "template",
                  "template '" + included->path + "' brings the objects this load would build past " +
                      std::to_string(MAX_OBJECTS_PER_LOAD) + ", the most one load may build");
    const PreparedObject& root = included->root;
    target.name = root.name;
    target.tag = root.tag;
    target.layer = root.layer;
    target.active = root.active;
    target.position = root.position;
    target.rotation = root.rotation;
    target.scale = root.scale;
    target.instanceOf = std::move(included);
    if (!name) node.name = target.name;
  } else if (!name) {
    return Fail(&node, "name", "is required");
  }
  if (name) target.name = name->AsString();

  if (templatePath) {
    for (const ValueMember& each : source.AsObject()) {
      if (!IsOneOf(each.key, OBJECT_KEYS))
        return Fail(&node, each.key, "unknown key (an object has " + ListOf(OBJECT_KEYS) + ")");
      if (!IsOneOf(each.key, INSTANCE_KEYS))
        return Fail(&node, each.key, "cannot be set on a template's copy (only " + ListOf(INSTANCE_KEYS) + ")");
    }
  } else if (known.unknown) {
    return Fail(&node, known.unknown->key, "unknown key (an object has " + ListOf(OBJECT_KEYS) + ")");
  }

  std::string error;
  if (const Value* tag = known.at[Index(OBJECT_KEYS, "tag")]) {
    if (!tag->IsString()) return Fail(&node, "tag", "expects a string" + Got(*tag));
    target.tag = tag->AsString();
  }
  if (const Value* layer = known.at[Index(OBJECT_KEYS, "layer")]) {
    if (!layer->IsInteger() || layer->AsInteger() < 0 || layer->AsInteger() >= 32)
      return Fail(&node, "layer", "expects an integer 0..31, got " + layer->ToString());
    target.layer = static_cast<int>(layer->AsInteger());
  }
  if (const Value* active = known.at[Index(OBJECT_KEYS, "active")]) {
    if (!active->IsBool()) return Fail(&node, "active", "expects a boolean" + Got(*active));
    target.active = active->AsBool();
  }
  const std::tuple<const char*, const Value*, Vector3*> vectors[] = {
      {"position", known.at[Index(OBJECT_KEYS, "position")], &target.position},
      {"rotation", known.at[Index(OBJECT_KEYS, "rotation")], &target.rotation},
      {"scale", known.at[Index(OBJECT_KEYS, "scale")], &target.scale}};
  for (const auto& [key, value, out] : vectors)
    if (value && !ReadNumbers(*value, &out->x, 3, error)) return Fail(&node, key, error);

  if (const Value* components = known.at[Index(OBJECT_KEYS, "components")])
    if (!DescribeComponents(*components, target, &node)) return false;

  _toCheck.push_back({&target, nullptr, -1, &node, item.chain});

  if (const Value* overrides = known.at[Index(OBJECT_KEYS, "overrides")]) {
    if (!templatePath) return Fail(&node, "overrides", "only a template's copy has overrides");
    if (!ApplyOverrides(*overrides, target, &node, item)) return false;
  }

  if (const Value* children = known.at[Index(OBJECT_KEYS, "children")]) {
    if (!children->IsList()) return Fail(&node, "children", "expects a list of objects" + Got(*children));
    const ValueList& list = children->AsList();
    if (!list.empty() && item.depth >= MAX_OBJECT_DEPTH)
      return Fail(&node, "children", "objects nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
    target.children.resize(list.size());
    for (std::size_t i = list.size(); i-- > 0;)
      _toDescribe.push_back({&list[i], &target.children[i], &node, i, item.depth + 1, item.chain});
  }
  return true;
}

bool SceneFile::DescribeComponents(const Value& list, PreparedObject& target, const PathNode* path) {
  if (!list.IsList()) return Fail(path, "components", "expects a list of components" + Got(list));
  target.components.reserve(list.AsList().size());
  int index = 0;
  for (const Value& source : list.AsList()) {
    const auto which = [&] { return "component " + std::to_string(index); };
    ++index;
    if (!source.IsObject()) return Fail(path, "components", which() + " expects an object" + Got(source));
    const KnownMembers<COMPONENT_KEYS.size()> known = SortMembers(source.AsObject(), COMPONENT_KEYS);
    if (known.unknown)
      return Fail(path, known.unknown->key,
                  "unknown key in " + which() + " (a component has " + ListOf(COMPONENT_KEYS) + ")");
    const Value* className = known.at[Index(COMPONENT_KEYS, "class")];
    if (!className) return Fail(path, "class", which() + " needs a class");
    if (!className->IsString()) return Fail(path, "class", "expects a class name" + Got(*className));
    const ClassInfo* info = ClassRegistry::Global().Find(className->AsString());
    if (!info) return Fail(path, "class", "unknown class '" + className->AsString() + "'");
    if (!info->create) return Fail(path, "class", "class '" + info->name + "' cannot be created from content");

    PreparedComponent& component = target.components.emplace_back();
    component.info = info;
    if (const Value* enabled = known.at[Index(COMPONENT_KEYS, "enabled")]) {
      if (!enabled->IsBool()) return Fail(path, "enabled", "expects a boolean" + Got(*enabled));
      component.enabled = enabled->AsBool();
    }
    if (const Value* fields = known.at[Index(COMPONENT_KEYS, "fields")]) {
      if (!fields->IsObject()) return Fail(path, "fields", "expects an object of field values" + Got(*fields));
      component.fields.reserve(fields->AsObject().size());
      for (const ValueMember& member : fields->AsObject()) {
        const FieldInfo* field = info->FindField(member.key);
        if (!field) return Fail(path, member.key, info->name + " has no such field");
        component.fields.push_back({field, &member.value});
      }
    }
  }
  return true;
}

bool SceneFile::Check(const ToCheck& item) {
  _scope->SetChain(item.chain);
  const auto check = [&](const PreparedComponent& component, int reach) {
    // A check-mode read never writes, so the shared prototype stays as it was.
    Component& scratch = const_cast<Component&>(component.info->Prototype());
    for (const PreparedField& field : component.fields) {
      if (field.overrideReach != reach) continue;
      std::string error;
      if (!field.info->read(scratch, *field.value, *_scope, error)) return Fail(item.path, field.info->name, error);
    }
    return true;
  };
  if (item.overridden) return check(*item.overridden, item.reach);
  for (const PreparedComponent& component : item.object->components)
    if (!check(component, -1)) return false;
  return true;
}

// An instance's copy is the template root, copied once the first override changes it; a
// copy nested inside is copied in turn when an override reaches into it, so the template
// and every other instance keep what they had.
bool SceneFile::FindInCopy(PreparedObject& instance, std::string_view path, OverrideTarget& out) {
  out = {&instance, instance.overridden.get(), 0};
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    PreparedObject* next = nullptr;
    for (PreparedObject& child : out.contents->children)
      if (child.name == name) {
        next = &child;
        break;
      }
    if (!next) return false;
    out.object = next;
    out.contents = next;
    if (next->instanceOf) {
      if (!next->overridden || next->overridden.use_count() > 1)
        next->overridden =
            std::make_shared<PreparedObject>(next->overridden ? *next->overridden : next->instanceOf->root);
      out.contents = next->overridden.get();
      ++out.reach;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool SceneFile::ApplyOverrides(const Value& list, PreparedObject& instance, const PathNode* node,
                               const ToDescribe& item) {
  if (!list.IsList()) return Fail(node, "overrides", "expects a list of overrides" + Got(list));
  instance.overridden = std::make_shared<PreparedObject>(instance.instanceOf->root);
  const CheckChain* chain = &_chains.emplace_back(CheckChain{instance.overridden.get(), item.chain});
  const std::string& templateName = instance.instanceOf->path;

  // Objects to add, by the object that gets them: each list of children grows once, deepest
  // first, so that no description already queued moves.
  struct Added {
    PreparedObject* contents;
    int reach;
    const PathNode* at;
    int depth;  // slashes in the path
    std::vector<const Value*> objects;
  };
  std::vector<Added> added;

  int index = 0;
  for (const Value& source : list.AsList()) {
    const std::string which = "override " + std::to_string(index++);
    if (!source.IsObject()) return Fail(node, "overrides", which + " expects an object" + Got(source));
    const ValueObject& entry = source.AsObject();
    const KnownMembers<OVERRIDE_KEYS.size()> known = SortMembers(entry, OVERRIDE_KEYS);
    if (known.unknown)
      return Fail(node, known.unknown->key,
                  "unknown key in " + which + " (an override has " + ListOf(OVERRIDE_KEYS) + ")");
    const Value* path = known.at[Index(OVERRIDE_KEYS, "path")];
    if (!path || !path->IsString())
      return Fail(node, "path", which + " needs the path of an object inside the template (\"\" for its root)");
    OverrideTarget at;
    if (!FindInCopy(instance, path->AsString(), at))
      return Fail(node, "path", which + ": no object '" + path->AsString() + "' in template '" + templateName + "'");
    const PathNode* here = path->AsString().empty() ? node : &_paths.emplace_back(PathNode{node, path->AsString()});

    const Value* className = known.at[Index(OVERRIDE_KEYS, "class")];
    const bool changesComponent = known.at[Index(OVERRIDE_KEYS, "fields")] || known.at[Index(OVERRIDE_KEYS, "enabled")];
    if (changesComponent && !className) return Fail(here, "class", which + " needs the class it changes");
    if (className && !changesComponent) return Fail(here, "class", which + " sets neither fields nor enabled");
    if (className && !OverrideComponent(entry, at, here, chain)) return false;

    if (const Value* active = known.at[Index(OVERRIDE_KEYS, "active")]) {
      if (!active->IsBool()) return Fail(here, "active", "expects a boolean" + Got(*active));
      at.object->active = active->AsBool();
    }
    if (const Value* children = known.at[Index(OVERRIDE_KEYS, "children")]) {
      if (!children->IsList()) return Fail(here, "children", "expects a list of objects" + Got(*children));
      auto group = std::find_if(added.begin(), added.end(), [&](const Added& a) { return a.contents == at.contents; });
      if (group == added.end()) {
        // The copy's root is shallowest of all: its children hold every other group.
        const std::string& inside = path->AsString();
        const int depth = inside.empty() ? -1 : static_cast<int>(std::count(inside.begin(), inside.end(), '/'));
        group = added.insert(added.end(), Added{at.contents, at.reach, here, depth, {}});
      }
      for (const Value& child : children->AsList()) group->objects.push_back(&child);
    }
    if (!className && !known.at[Index(OVERRIDE_KEYS, "active")] && !known.at[Index(OVERRIDE_KEYS, "children")])
      return Fail(here, "path", which + " changes nothing (give it fields, enabled, active or children)");
  }

  std::stable_sort(added.begin(), added.end(), [](const Added& a, const Added& b) { return a.depth > b.depth; });
  for (Added& group : added) {
    std::vector<PreparedObject>& children = group.contents->children;
    const std::size_t first = children.size();
    children.resize(first + group.objects.size());
    for (std::size_t i = group.objects.size(); i-- > 0;) {
      children[first + i].addedReach = group.reach;
      _toDescribe.push_back(
          {group.objects[i], &children[first + i], group.at, first + i, item.depth + group.depth + 2, chain});
    }
  }
  return true;
}

// The first component of the class (or one derived from it), as a binding finds its method.
bool SceneFile::OverrideComponent(const ValueObject& entry, const OverrideTarget& at, const PathNode* node,
                                  const CheckChain* chain) {
  const KnownMembers<OVERRIDE_KEYS.size()> known = SortMembers(entry, OVERRIDE_KEYS);
  const Value& className = *known.at[Index(OVERRIDE_KEYS, "class")];
  if (!className.IsString()) return Fail(node, "class", "expects a class name" + Got(className));
  PreparedComponent* component = nullptr;
  for (PreparedComponent& candidate : at.contents->components) {
    for (const ClassInfo* info = candidate.info; info && !component; info = info->base)
      if (info->name == className.AsString()) component = &candidate;
    if (component) break;
  }
  if (!component) return Fail(node, "class", "no component of class '" + className.AsString() + "' on it");

  if (const Value* enabled = known.at[Index(OVERRIDE_KEYS, "enabled")]) {
    if (!enabled->IsBool()) return Fail(node, "enabled", "expects a boolean" + Got(*enabled));
    component->enabled = enabled->AsBool();
  }
  const Value* fields = known.at[Index(OVERRIDE_KEYS, "fields")];
  if (!fields) return true;
  if (!fields->IsObject()) return Fail(node, "fields", "expects an object of field values" + Got(*fields));
  for (const ValueMember& member : fields->AsObject()) {
    const FieldInfo* info = component->info->FindField(member.key);
    if (!info) return Fail(node, member.key, component->info->name + " has no such field");
    auto field = std::find_if(component->fields.begin(), component->fields.end(),
                              [&](const PreparedField& f) { return f.info == info; });
    if (field == component->fields.end()) field = component->fields.insert(component->fields.end(), {info, nullptr});
    field->value = &member.value;
    field->overrideReach = at.reach;
  }
  _toCheck.push_back({nullptr, component, at.reach, node, chain});
  ++_total;
  return true;
}

}  // namespace engine
