// The class registry: every component class by name, with the public fields
// content files may set and the methods that bindings and scripts call by name.
// Each class describes itself in one static function beside its definition:
//
//   static void Describe(ClassBuilder<Door>& c) {
//     c.Field("openAngle", &Door::openAngle).Method("Open", &Door::Open);
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;  // for errors: "a boolean", "a path to an object with Text"
  std::function<bool(Component&, const Value&, FieldContext&, std::string& error)> read;
};

struct MethodInfo {
  std::string name;
  int arity = 0;  // 0 or 1
  std::function<bool(Component&, const ValueList& arguments, std::string& error)> invoke;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  const ClassInfo* base = nullptr;
  std::uint8_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view fieldName) const;    // own fields, then the base's
  const MethodInfo* FindMethod(std::string_view methodName) const;
  // A default instance, never awoken, for checks of what a class is.
  const Component& Prototype() const;

 private:
  mutable std::unique_ptr<Component> _prototype;
};

template <class T>
class ClassBuilder;

class ClassRegistry {
 public:
  static ClassRegistry& Global();

  // Registers T under `name` and lets T describe its fields and methods.
  template <class T>
  ClassInfo& Add(std::string name);

  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* Find(std::type_index type) const;
  template <class T>
  const ClassInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  std::vector<const ClassInfo*> All() const;  // by name

 private:
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> _byName;
  std::map<std::type_index, ClassInfo*> _byType;
  ClassInfo& Insert(std::unique_ptr<ClassInfo> info);
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : _info(info) {}
  ClassInfo& Info() { return _info; }

  // Fields and methods of B are found through T once B is registered first.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    _info.base = ClassRegistry::Global().Find<B>();
    return *this;
  }

  template <class C, class M>
  ClassBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    _info.fields.push_back(FieldInfo{
        std::move(name), FieldCodec<M>::TypeName(),
        [member](Component& component, const Value& value, FieldContext& context, std::string& error) {
          M parsed{};
          if (!FieldCodec<M>::Read(value, parsed, context, error)) return false;
          if (!context.IsCheckOnly()) static_cast<T&>(component).*member = std::move(parsed);
          return true;
        }});
    return *this;
  }

  template <class C, class R, class... Args>
  ClassBuilder& Method(std::string name, R (C::*method)(Args...)) {
    static_assert(sizeof...(Args) <= 1, "methods called by name take at most one argument");
    static_assert(std::is_base_of_v<C, T>);
    _info.methods.push_back(MethodInfo{
        std::move(name), static_cast<int>(sizeof...(Args)),
        [method](Component& component, const ValueList& arguments, std::string& error) {
          return CallWith<Args...>(static_cast<T&>(component), method, arguments, error);
        }});
    return *this;
  }

 private:
  template <class Method>
  static bool CallWith(T& target, Method method, const ValueList&, std::string&) {
    (target.*method)();
    return true;
  }

  template <class Arg, class Method>
  static bool CallWith(T& target, Method method, const ValueList& arguments, std::string& error) {
    using A = std::decay_t<Arg>;
    if (arguments.empty()) {
      error = "needs one argument";
      return false;
    }
    A argument{};
    NoReferences context;
    if (!FieldCodec<A>::Read(arguments.front(), argument, context, error)) return false;
    (target.*method)(argument);
    return true;
  }

  ClassInfo& _info;
};

template <class T>
concept SelfDescribing = requires(ClassBuilder<T>& builder) { T::Describe(builder); };

template <class T>
ClassInfo& ClassRegistry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  // Registering twice (two layers, or tests) keeps the first description.
  if (auto existing = _byName.find(name); existing != _byName.end()) return *existing->second;
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(name);
  info->type = std::type_index(typeid(T));
  info->hooks = HooksOf<T>();
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  ClassInfo& inserted = Insert(std::move(info));
  if constexpr (SelfDescribing<T>) {
    ClassBuilder<T> builder(inserted);
    T::Describe(builder);
  }
  return inserted;
}

// Calls a method by its registered name; logs nothing, reports through `error`.
bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, std::string& error);

}  // namespace engine
