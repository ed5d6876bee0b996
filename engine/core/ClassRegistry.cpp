/*
 * Finds component classes, fields and methods by name, and turns content values into typed fields,
 * call arguments and event calls. The registry owns one ClassInfo per name, and searches climb its
 * base pointers, which the builder fills in only if the base class was registered earlier.
 * Bindings pass through twice: ReadBindings checks or resolves them as content is read, and
 * CallBinding later picks the arguments and makes the call. A FieldContext sets the mode:
 * check-only reads ask it whether an object or template will do, while other reads look up live
 * objects. Failures come back as false with a text in `error`; CallBinding has no result to
 * return, so it logs them.
 */
#include "engine/core/ClassRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/BoundEvent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// ---------------------------------------------------------------- ClassInfo

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  // A field without a `read` function is skipped rather than ending the search, so a state entry
  // in a derived class does not hide a settable base field of the same name.
  for (const ClassInfo* info = this; info; info = info->base)
    for (const FieldInfo& field : info->fields)
      if (field.name == fieldName && field.read) return &field;
  return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  // The recursion reaches the root of the class chain before anything is appended, which puts the
  // base's fields first. The pointers lead into the `fields` vectors, so they must not be kept
  // while a class is still being described.
  std::vector<const FieldInfo*> all = base ? base->AllFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& field : fields)
    if (field.write) all.push_back(&field);
  return all;
}

std::vector<const MethodInfo*> ClassInfo::FindMethods(std::string_view methodName) const {
  std::vector<const MethodInfo*> found;
  // Base overloads stay visible even when the derived class has a method of that name, unlike C++
  // name hiding. The order matters: CallMethod takes the first one that fits, so a derived method
  // wins over a base method with the same parameters.
  for (const ClassInfo* info = this; info; info = info->base)
    for (const MethodInfo& method : info->methods)
      if (method.name == methodName) found.push_back(&method);
  return found;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
  for (const ClassInfo* info = this; info; info = info->base)
    for (const MethodInfo& method : info->methods)
      if (method.name == methodName) return &method;
  return nullptr;
}

std::string ClassInfo::MethodNames() const {
  std::vector<std::string_view> names;
  for (const ClassInfo* info = this; info; info = info->base)
    for (const MethodInfo& method : info->methods)
      if (std::find(names.begin(), names.end(), method.name) == names.end()) names.push_back(method.name);
  std::string joined;
  for (std::string_view name : names) joined += (joined.empty() ? "" : ", ") + std::string(name);
  return joined.empty() ? "none" : joined;
}

std::string MethodInfo::Signature() const {
  std::string signature = name + "(";
  // Parameters are parted by semicolons because a type name may itself contain commas.
  for (std::size_t i = 0; i < parameters.size(); ++i) signature += (i ? "; " : "") + parameters[i];
  return signature + ")";
}

const Component& ClassInfo::Prototype() const {
  // Built on the first request and then kept. A class that is abstract or has no default
  // constructor has an empty `create`, so a plain Component stands in for it.
  if (!_prototype) _prototype = create ? create() : std::make_unique<Component>();
  return *_prototype;
}

// ---------------------------------------------------------------- ClassRegistry

ClassRegistry& ClassRegistry::Global() {
  // Constructed on first use, so classes can register from other static initialisers whatever
  // order those run in.
  static ClassRegistry registry;
  return registry;
}

ClassInfo& ClassRegistry::Insert(std::unique_ptr<ClassInfo> info) {
  // The name is copied first because `info` is moved into the map below.
  const std::string name = info->name;
  // The first entry under a name stays, and the new description is destroyed on return.
  if (auto existing = _byName.find(name); existing != _byName.end()) return *existing->second;
  ClassInfo& inserted = *info;
  // This map only borrows the ClassInfo that `_byName` owns. Moving the unique_ptr does not move
  // the object, so the pointer and the returned reference stay valid. A type registered under a
  // second name is found by type under the later one.
  _byType[inserted.type] = &inserted;
  _byName.emplace(name, std::move(info));
  return inserted;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto found = _byName.find(name);
  return found == _byName.end() ? nullptr : found->second.get();
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
  auto found = _byType.find(type);
  return found == _byType.end() ? nullptr : found->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
  std::vector<const ClassInfo*> all;
  for (const auto& [name, info] : _byName) all.push_back(info.get());
  return all;
}

// ---------------------------------------------------------------- calls

std::string ArgumentCountError(std::size_t expected, std::size_t given) {
  return "takes " + std::to_string(expected) + (expected == 1 ? " argument" : " arguments") + ", got " +
         std::to_string(given);
}

// Tries the overloads in turn until one accepts the arguments. An overload built by ClassBuilder
// returns false only before its method is invoked, so a failed attempt has not run the method and
// going on to the next cannot cause a second call.
bool CallMethod(const ClassInfo& info, Component* target, std::string_view method, const ValueList& arguments,
                FieldContext& context, Value& result, std::string& error) {
  const std::vector<const MethodInfo*> overloads = info.FindMethods(method);
  if (overloads.empty()) {
    error = info.name + " has no method " + std::string(method) + " (its methods: " + info.MethodNames() + ")";
    return false;
  }
  std::string tried;
  for (const MethodInfo* overload : overloads) {
    // Each attempt gets its own text, so one overload's complaint does not leak into the next
    // one's.
    std::string problem;
    if (overload->call(target, arguments, context, result, problem)) return true;
    tried += (tried.empty() ? "" : "; ") + info.name + "." + overload->Signature() + " " + problem;
  }
  // A lone overload needs no summary: Open without parameters on Door, given one value, yields
  // "Door.Open() takes 0 arguments, got 1".
  error = overloads.size() == 1 ? tried
                                : "no overload of " + info.name + "." + std::string(method) + " fits " +
                                      Value(arguments).ToString() + ": " + tried;
  return false;
}

bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, Value& result,
                  std::string& error) {
  const ClassInfo* info = component.Class();
  if (!info) {
    error = "an unregistered component has no methods to call by name";
    return false;
  }
  WorldReferences context(component.GetWorld());
  return CallMethod(*info, &component, method, arguments, context, result, error);
}

bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, std::string& error) {
  Value ignored;
  return InvokeMethod(component, method, arguments, ignored, error);
}

SceneObject* FindObjectAt(const World& world, std::string_view path) {
  const auto slash = path.find('/');
  // For "Canvas/Panel" the slash is at 6 and the root name is "Canvas"; without a slash, npos
  // makes substr take the whole path.
  const std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : world.Roots()) {
    if (root->IsDestroying() || root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // Several roots may share a name, so when the rest of the path is not found under this one the
    // loop goes on to the next.
    if (Transform* found = root->GetTransform().Find(path.substr(slash + 1)); found && !found->Object().IsDestroying())
      return &found->Object();
  }
  // Only a bare name may match an object at any depth; a path with a slash has to start at a root.
  if (slash != std::string_view::npos) return nullptr;
  for (SceneObject* object : world.AllObjects())
    if (!object->IsDestroying() && object->Name() == path) return object;
  return nullptr;
}

SceneObject* WorldReferences::FindObject(std::string_view path) {
  if (_known)
    for (const auto& [knownPath, object] : *_known)
      if (knownPath == path) return object.Get();
  return FindObjectAt(_world, path);
}

// ---------------------------------------------------------------- codecs

std::string ComponentTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The text is copied into `name` before the buffer, which __cxa_demangle allocates with malloc,
  // is freed. If demangling fails the raw type name is used.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Drops the namespace: in "engine::Door" the last "::" is at 6, so the name starts at 8, "Door".
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

// Writes straight into `out`, so a failure at item 2 leaves items 0 and 1 already stored. With
// `optionalLast` a list one shorter is accepted and the last slot is left untouched, so the caller
// must fill in its default beforehand.
bool ReadNumbers(const Value& value, float* out, int count, std::string& error, bool optionalLast) {
  const bool sizeFits = value.IsList() && (static_cast<int>(value.AsList().size()) == count ||
                                           (optionalLast && static_cast<int>(value.AsList().size()) == count - 1));
  if (sizeFits) {
    const ValueList& items = value.AsList();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!items[i].IsNumber()) {
        error = "item " + std::to_string(i) + " is " + std::string(items[i].TypeName()) + ", not a number";
        return false;
      }
      const double number = items[i].AsNumber();
      // The limit is that of float, not double: 1e39 is a finite double but has no float value, so
      // it is refused before the cast.
      if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        error = "item " + std::to_string(i) + ": number " + items[i].ToString() + " is out of range";
        return false;
      }
      out[i] = static_cast<float>(number);
    }
    return true;
  }
  error = "expects a list of " + std::to_string(count) + " numbers, got " + value.ToString();
  return false;
}

double WidenFloat(float value) {
  char text[32];
  // Goes through the shortest text that reads back as the same float, so 0.1f becomes 0.1 and not
  // 0.10000000149011612 as a plain cast would give. to_chars adds no terminator, hence the string
  // built from `written.ptr`.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::strtod(std::string(text, written.ptr).c_str(), nullptr);
}

Value WriteNumbers(const float* numbers, int count) {
  ValueList items;
  for (int i = 0; i < count; ++i) items.emplace_back(WidenFloat(numbers[i]));
  return Value(std::move(items));
}

Value FieldCodec<Ref<SceneObject>>::PathValue(const SceneObject* object) {
  // No object is written as null, which Read turns back into an empty reference.
  return object ? Value(object->GetTransform().Path()) : Value();
}

bool FieldCodec<Color>::Read(const Value& value, Color& out, FieldContext&, std::string& error) {
  if (value.IsString()) {
    const std::string& text = value.AsString();
    // Checking each digit here means std::stoi below has only valid hex to parse and cannot throw.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
      error = "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"";
      return false;
    }
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" reads as 255, 128 and 0, giving 1.0, about 0.502 and 0.0; without a fourth pair
    // alpha is 1.
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
  // Alpha starts at 1 because ReadNumbers leaves it alone when the list has only three numbers.
  float channels[4] = {1, 1, 1, 1};
  if (!ReadNumbers(value, channels, 4, error, true)) return false;
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool FieldCodec<TemplateRef>::Read(const Value& value, TemplateRef& out, FieldContext& context, std::string& error) {
  if (value.IsNull()) {
    out = {};
    return true;
  }
  if (!value.IsString()) {
    error = "expects a template path, got " + std::string(value.TypeName());
    return false;
  }
  // The template is looked into only while checking; a live read just stores the path.
  if (context.IsCheckOnly() && !context.CheckTemplate(value.AsString(), error)) return false;
  out.path = value.AsString();
  return true;
}

bool FieldCodec<Ref<SceneObject>>::Read(const Value& value, Ref<SceneObject>& out, FieldContext& context,
                                        std::string& error) {
  if (value.IsNull()) {
    out = nullptr;
    return true;
  }
  if (!value.IsString()) {
    error = "expects a path to an object, got " + std::string(value.TypeName());
    return false;
  }
  const std::string& path = value.AsString();
  // While checking, the context answers whether the path will do, and `out` stays unset because
  // there may be no live object to point to yet.
  if (context.IsCheckOnly()) return context.CheckObject(path, {}, {}, error);
  SceneObject* object = context.FindObject(path);
  if (!object) {
    error = "no object at '" + path + "'";
    return false;
  }
  out = object;
  return true;
}

// ---------------------------------------------------------------- bindings

const ValueList& PickArguments(const ClassInfo& info, std::string_view method, std::span<const ValueList> offered) {
  // Static, so the reference returned for an empty offer stays valid. Otherwise the result refers
  // into `offered`, which the caller must keep alive while using it.
  static const ValueList NONE;
  if (offered.empty()) return NONE;
  // The offers form the outer loop, so their order beats that of the overloads: with {5} and {}
  // offered, a method that has both Open() and Open(float) gets {5}. Only counts are compared
  // here; types are left to CallMethod.
  for (const ValueList& arguments : offered)
    for (const MethodInfo* overload : info.FindMethods(method))
      if (overload->Arity() == arguments.size()) return arguments;
  return offered.front();
}

std::optional<ValueList> EventBinding::WrittenArguments() const {
  // An empty list still counts as written, so "arguments": [] calls the method with nothing even
  // if the event passes values, while a null "argument" counts as not written.
  if (arguments) return arguments;
  if (!argument.IsNull()) return ValueList{argument};
  return std::nullopt;
}

namespace {

constexpr std::string_view BINDING_KEYS[] = {"target", "method", "argument", "arguments"};

// What a binding may pass: its own arguments, or else the event's, or else none.
std::vector<ValueList> OfferedArguments(const EventBinding& binding, const ValueList& eventArguments) {
  // Written arguments are the only offer, so the event's values never replace them. Each branch
  // returns at least one list, which lets CallBinding use front() without a check.
  if (std::optional<ValueList> written = binding.WrittenArguments()) return {std::move(*written)};
  if (eventArguments.empty()) return {ValueList{}};
  return {eventArguments, ValueList{}};
}

bool ReadBinding(const Value& item, EventBinding& binding, std::string& error) {
  const Value* target = item.Find("target");
  const Value* method = item.Find("method");
  if (!item.IsObject() || !target || !target->IsString() || !method || !method->IsString()) {
    error = "needs a \"target\" path and a \"method\" name";
    return false;
  }
  // Unknown keys are refused so that a misspelt "argument" is reported instead of silently leaving
  // the method with the event's values.
  for (const ValueMember& member : item.AsObject()) {
    if (std::find(std::begin(BINDING_KEYS), std::end(BINDING_KEYS), member.key) == std::end(BINDING_KEYS)) {
      error = "unknown key \"" + member.key + "\"";
      return false;
    }
  }
  const Value* several = item.Find("arguments");
  if (several && item.Find("argument")) {
    error = "has both \"argument\" and \"arguments\"; write one";
    return false;
  }
  if (several && !several->IsList()) {
    error = "\"arguments\" needs a list, got " + std::string(several->TypeName());
    return false;
  }
  binding.targetPath = target->AsString();
  binding.method = method->AsString();
  if (const Value* argument = item.Find("argument")) binding.argument = *argument;
  if (several) binding.arguments = several->AsList();
  return true;
}

}  // namespace

bool ReadBindings(const Value& value, std::vector<EventBinding>& out, FieldContext& context,
                  const ValueList& eventArguments, std::string& error) {
  if (!value.IsList()) {
    error = "expects a list of bindings {target, method, argument}, got " + std::string(value.TypeName());
    return false;
  }
  out.clear();
  int index = 0;
  for (const Value& item : value.AsList()) {
    // Counted from 0, so the first binding in the list is "binding 0".
    const std::string where = "binding " + std::to_string(index++) + ": ";
    EventBinding binding;
    if (!ReadBinding(item, binding, error)) {
      error = where + error;
      return false;
    }
    if (context.IsCheckOnly()) {
      // The check uses the same offers that CallBinding will build at run time, so both judge the
      // binding by the same argument lists.
      const std::vector<ValueList> offered = OfferedArguments(binding, eventArguments);
      if (!context.CheckObject(binding.targetPath, {}, {}, error) ||
          !context.CheckMethod(binding.targetPath, binding.method, offered, error)) {
        error = where + error;
        return false;
      }
    } else {
      SceneObject* object = context.FindObject(binding.targetPath);
      if (!object) {
        error = where + "no object at '" + binding.targetPath + "'";
        return false;
      }
      binding.target = object;
      // A string that names no object is simply not recorded, since it may be plain text. value_or
      // returns the list by value, which keeps it alive for the whole loop.
      for (const Value& argument : binding.WrittenArguments().value_or(ValueList{}))
        if (argument.IsString())
          if (SceneObject* named = context.FindObject(argument.AsString()))
            binding.objects.emplace_back(argument.AsString(), named);
    }
    out.push_back(std::move(binding));
  }
  return true;
}

Value WriteBindings(const std::vector<EventBinding>& bindings) {
  ValueList items;
  for (const EventBinding& binding : bindings) {
    ValueObject item{{"target", binding.targetPath}, {"method", binding.method}};
    // Both spellings are written as a list: "argument": 5 comes out as "arguments": [5] and reads
    // back to the same call. With nothing written the key is left out, so the event's own values
    // still apply after a reload.
    if (std::optional<ValueList> written = binding.WrittenArguments()) item.push_back({"arguments", *written});
    items.emplace_back(std::move(item));
  }
  return Value(std::move(items));
}

void CallBinding(const EventBinding& binding, const ValueList& eventArguments) {
  SceneObject* target = binding.target.Get();
  if (!target) {
    Log::Error("Event binding ", binding.method, " on '", binding.targetPath, "': the target is gone; skipped");
    return;
  }
  const std::vector<ValueList> offered = OfferedArguments(binding, eventArguments);
  // SetActive acts on the object itself, so it is handled before any component is searched.
  if (binding.method == "SetActive") {
    // Only the first offer counts, so an event passing one boolean can drive SetActive directly,
    // while an event with other values needs a written argument.
    const ValueList& arguments = offered.front();
    if (arguments.size() != 1 || !arguments.front().IsBool()) {
      Log::Error("Event binding SetActive on '", binding.targetPath, "' needs one boolean argument");
      return;
    }
    target->SetActive(arguments.front().AsBool());
    return;
  }
  const auto dot = binding.method.find('.');
  // Without a class name the message goes to the object's components, with all offers handed on; a
  // result of 0 is logged as nobody having the method.
  if (dot == std::string::npos) {
    if (target->SendMessage(binding.method, offered) == 0)
      Log::Error("Event binding on '", binding.targetPath, "': no component has ", binding.method);
    return;
  }
  // "Door.OpenBy" splits at its first dot into class "Door" and method "OpenBy".
  const std::string className = binding.method.substr(0, dot);
  const std::string methodName = binding.method.substr(dot + 1);
  Component* component = target->GetComponentByClass(className);
  if (!component) {
    Log::Error("Event binding on '", binding.targetPath, "': no ", className, " component; skipped");
    return;
  }
  std::string error;
  Value ignored;
  // Objects found at load are consulted before the live world, so an argument keeps meaning the
  // same object even if a path has since changed.
  WorldReferences context(component->GetWorld(), &binding.objects);
  const ClassInfo& info = *component->Class();
  // The argument list is settled by count before the call. If its types then fit no overload, the
  // error is logged and the remaining offers are not tried.
  if (!CallMethod(info, component, methodName, PickArguments(info, methodName, offered), context, ignored, error))
    Log::Error("Event binding ", binding.method, " on '", binding.targetPath, "': ", error);
}

}  // namespace engine
