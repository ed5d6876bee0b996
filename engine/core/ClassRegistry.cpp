#include "engine/core/ClassRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/BoundEvent.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// ---------------------------------------------------------------- ClassInfo

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
  for (const ClassInfo* info = this; info; info = info->base)
    for (const FieldInfo& field : info->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
  for (const ClassInfo* info = this; info; info = info->base)
    for (const MethodInfo& method : info->methods)
      if (method.name == methodName) return &method;
  return nullptr;
}

const Component& ClassInfo::Prototype() const {
  if (!_prototype) _prototype = create ? create() : std::make_unique<Component>();
  return *_prototype;
}

// ---------------------------------------------------------------- ClassRegistry

ClassRegistry& ClassRegistry::Global() {
  static ClassRegistry registry;
  return registry;
}

ClassInfo& ClassRegistry::Insert(std::unique_ptr<ClassInfo> info) {
  const std::string name = info->name;
  if (auto existing = _byName.find(name); existing != _byName.end()) return *existing->second;
  ClassInfo& inserted = *info;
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

bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, std::string& error) {
  const ClassInfo* info = component.Class();
  const MethodInfo* found = info ? info->FindMethod(method) : nullptr;
  if (!found) {
    error = "has no method " + std::string(method);
    return false;
  }
  return found->invoke(component, arguments, error);
}

// ---------------------------------------------------------------- codecs

std::string ComponentTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}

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

bool FieldCodec<Color>::Read(const Value& value, Color& out, FieldContext&, std::string& error) {
  if (value.IsString()) {
    const std::string& text = value.AsString();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
      error = "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text + "\"";
      return false;
    }
    auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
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

bool ReadBindings(const Value& value, std::vector<EventBinding>& out, FieldContext& context, std::string& error) {
  if (!value.IsList()) {
    error = "expects a list of bindings {target, method, argument}, got " + std::string(value.TypeName());
    return false;
  }
  out.clear();
  int index = 0;
  for (const Value& item : value.AsList()) {
    const std::string where = "binding " + std::to_string(index++) + ": ";
    const Value* target = item.Find("target");
    const Value* method = item.Find("method");
    if (!item.IsObject() || !target || !target->IsString() || !method || !method->IsString()) {
      error = where + "needs a \"target\" path and a \"method\" name";
      return false;
    }
    for (const ValueMember& member : item.AsObject()) {
      if (member.key != "target" && member.key != "method" && member.key != "argument") {
        error = where + "unknown key \"" + member.key + "\"";
        return false;
      }
    }
    EventBinding binding;
    binding.targetPath = target->AsString();
    binding.method = method->AsString();
    if (const Value* argument = item.Find("argument")) binding.argument = *argument;
    if (context.IsCheckOnly()) {
      if (!context.CheckObject(binding.targetPath, {}, {}, error) ||
          !context.CheckMethod(binding.targetPath, binding.method, error)) {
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
    }
    out.push_back(std::move(binding));
  }
  return true;
}

void CallBinding(const EventBinding& binding, const Value& eventArgument) {
  SceneObject* target = binding.target.Get();
  if (!target) {
    Log::Error("Event binding ", binding.method, " on '", binding.targetPath, "': the target is gone; skipped");
    return;
  }
  const Value& argument = binding.argument.IsNull() ? eventArgument : binding.argument;
  if (binding.method == "SetActive") {
    if (!argument.IsBool()) {
      Log::Error("Event binding SetActive on '", binding.targetPath, "' needs a boolean argument");
      return;
    }
    target->SetActive(argument.AsBool());
    return;
  }
  const auto dot = binding.method.find('.');
  if (dot == std::string::npos) {
    if (target->SendMessage(binding.method, argument) == 0)
      Log::Error("Event binding on '", binding.targetPath, "': no component has ", binding.method);
    return;
  }
  const std::string className = binding.method.substr(0, dot);
  const std::string methodName = binding.method.substr(dot + 1);
  Component* component = target->GetComponentByClass(className);
  if (!component) {
    Log::Error("Event binding on '", binding.targetPath, "': no ", className, " component; skipped");
    return;
  }
  ValueList arguments;
  if (!argument.IsNull()) arguments.push_back(argument);
  std::string error;
  if (!InvokeMethod(*component, methodName, arguments, error))
    Log::Error("Event binding ", binding.method, " on '", binding.targetPath, "': ", error);
}

}  // namespace engine
