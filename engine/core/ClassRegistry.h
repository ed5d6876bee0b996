// The class registry: every component class by name, with the public fields
// content files may set and the methods that bindings and scripts call by name.
// Each class describes itself in one static function beside its definition:
//
//   static void Describe(ClassBuilder<Door>& c) {
//     c.Field("openAngle", &Door::openAngle).State("isOpen", &Door::isOpen);
//     c.Method("Open", &Door::Open).Method("OpenBy", &Door::OpenBy);  // OpenBy(SceneObject*, float)
//   }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;  // for errors: "a boolean", "a path to an object with Text"
  // Sets the field from content; empty for state that content does not set.
  std::function<bool(Component&, const Value&, FieldContext&, std::string& error)> read;
  // The field's current value, for dumps of a run's state.
  std::function<Value(const Component&)> write = {};
};

struct MethodInfo {
  std::string name;
  std::vector<std::string> parameters;  // each parameter's type, for errors
  // Reads `arguments` through `context` and, given a target, calls the method there and
  // puts what it returns in `result` (null for none); without one it only checks them.
  std::function<bool(Component* target, const ValueList& arguments, FieldContext& context, Value& result,
                     std::string& error)>
      call;

  std::size_t Arity() const { return parameters.size(); }
  std::string Signature() const;  // "Get(one of Money, Energy; an integer)"
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  const ClassInfo* base = nullptr;
  std::uint8_t hooks = 0;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;  // a name may come more than once, with other parameters

  // A field content may set: own fields, then the base's.
  const FieldInfo* FindField(std::string_view fieldName) const;
  // Every field with a value to show, state included: the base's first.
  std::vector<const FieldInfo*> AllFields() const;
  // The overloads of a method: own ones, then the base's.
  std::vector<const MethodInfo*> FindMethods(std::string_view methodName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;  // the first overload, or nullptr
  bool HasMethod(std::string_view methodName) const { return FindMethod(methodName) != nullptr; }
  std::string MethodNames() const;  // "A, B, C", for errors
  // A default instance, never awoken, for checks of what a class is.
  const Component& Prototype() const;

 private:
  mutable std::unique_ptr<Component> _prototype;
};

std::string ArgumentCountError(std::size_t expected, std::size_t given);  // "takes 2 arguments, got 3"

// How a method's parameter or result travels as a Value: through its field codec,
// and a raw object or component pointer as a Ref (an object's path, or null).
template <class P>
struct MethodValue {
  using Stored = P;
  static std::string TypeName() { return FieldCodec<P>::TypeName(); }
  static Stored& Pass(Stored& stored) { return stored; }
  static Value Write(const P& value) { return FieldCodec<P>::Write(value); }
};

template <class U>
struct MethodValue<U*> {
  static_assert(std::is_base_of_v<Tracked, U>, "pointer parameters name objects or components");
  using Stored = Ref<std::remove_const_t<U>>;
  static std::string TypeName() { return FieldCodec<Stored>::TypeName() + " or null"; }
  static U* Pass(const Stored& stored) { return stored.Get(); }
  static Value Write(U* value) { return FieldCodec<Stored>::Write(Stored(const_cast<std::remove_const_t<U>*>(value))); }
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
    _info.fields.push_back(
        FieldInfo{std::move(name), FieldCodec<M>::TypeName(),
                  [member](Component& component, const Value& value, FieldContext& context, std::string& error) {
                    M parsed{};
                    if (!FieldCodec<M>::Read(value, parsed, context, error)) return false;
                    if (!context.IsCheckOnly()) static_cast<T&>(component).*member = std::move(parsed);
                    return true;
                  },
                  [member](const Component& component) {
                    return FieldCodec<M>::Write(static_cast<const T&>(component).*member);
                  }});
    return *this;
  }

  // State a run can read but content does not set: a member, a const getter, or any
  // callable on const T& that gives a value with a codec (or a Value).
  template <class Get>
  ClassBuilder& State(std::string name, Get get) {
    using R = std::decay_t<std::invoke_result_t<Get, const T&>>;
    std::string typeName;
    if constexpr (!std::is_same_v<R, Value>) typeName = MethodValue<R>::TypeName();
    _info.fields.push_back(FieldInfo{std::move(name), std::move(typeName), {}, [get](const Component& component) {
                                       const T& self = static_cast<const T&>(component);
                                       if constexpr (std::is_same_v<R, Value>)
                                         return Value(std::invoke(get, self));
                                       else
                                         return MethodValue<R>::Write(std::invoke(get, self));
                                     }});
    return *this;
  }

  // Methods take any arguments that have codecs (or are object and component pointers);
  // registering a name again adds an overload. A returned Routine starts on the target.
  template <class C, class R, class... Args>
  ClassBuilder& Method(std::string name, R (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>);
    return AddMethod<R, std::decay_t<Args>...>(std::move(name), [method](T& target, auto&&... arguments) {
      return (target.*method)(std::forward<decltype(arguments)>(arguments)...);
    });
  }

  template <class C, class R, class... Args>
  ClassBuilder& Method(std::string name, R (C::*method)(Args...) const) {
    static_assert(std::is_base_of_v<C, T>);
    return AddMethod<R, std::decay_t<Args>...>(std::move(name), [method](T& target, auto&&... arguments) {
      return (target.*method)(std::forward<decltype(arguments)>(arguments)...);
    });
  }

 private:
  template <class R, class... Args, class Call>
  ClassBuilder& AddMethod(std::string name, Call call) {
    _info.methods.push_back(MethodInfo{std::move(name),
                                       {MethodValue<Args>::TypeName()...},
                                       [call](Component* target, const ValueList& arguments, FieldContext& context,
                                              Value& result, std::string& error) {
                                         return CallWith<R, Args...>(static_cast<T*>(target), call, arguments, context,
                                                                     result, error);
                                       }});
    return *this;
  }

  template <class R, class... Args, class Call>
  static bool CallWith(T* target, const Call& call, const ValueList& arguments, FieldContext& context, Value& result,
                       std::string& error) {
    if (arguments.size() != sizeof...(Args)) {
      error = ArgumentCountError(sizeof...(Args), arguments.size());
      return false;
    }
    std::tuple<typename MethodValue<Args>::Stored...> stored;
    const bool read = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (ReadArgument<Args>(arguments[I], std::get<I>(stored), I, context, error) && ...);
    }
    (std::index_sequence_for<Args...>{});
    if (!read || !target) return read;
    auto invoke = [&](auto&... values) -> decltype(auto) { return call(*target, MethodValue<Args>::Pass(values)...); };
    result = {};
    if constexpr (std::is_void_v<R>) {
      std::apply(invoke, stored);
    } else if constexpr (std::is_same_v<std::decay_t<R>, Routine>) {
      target->StartRoutine(std::apply(invoke, stored));
    } else {
      result = MethodValue<std::decay_t<R>>::Write(std::apply(invoke, stored));
    }
    return true;
  }

  template <class A>
  static bool ReadArgument(const Value& value, typename MethodValue<A>::Stored& out, std::size_t index,
                           FieldContext& context, std::string& error) {
    if (FieldCodec<typename MethodValue<A>::Stored>::Read(value, out, context, error)) return true;
    error = "argument " + std::to_string(index + 1) + " " + error;
    return false;
  }

  ClassInfo& _info;
};

template <class T>
concept SelfDescribing = requires(ClassBuilder<T>& builder) {
  T::Describe(builder);
};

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

// Calls the first overload of `method` that `arguments` fit, on `target`; without a
// target (check mode) only says whether one fits. `error` names the method and what was
// wrong: no such method (with the class's methods), or each overload and why it does not fit.
bool CallMethod(const ClassInfo& info, Component* target, std::string_view method, const ValueList& arguments,
                FieldContext& context, Value& result, std::string& error);

// Calls a method by its registered name, object paths in the arguments resolved in the
// component's world; logs nothing, reports through `error`. `result` gets the return value.
bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, Value& result,
                  std::string& error);
bool InvokeMethod(Component& component, std::string_view method, const ValueList& arguments, std::string& error);

// The first of `offered` that some overload of `method` takes as many of as it holds;
// else the first. Bindings and messages offer an event's arguments, then none.
const ValueList& PickArguments(const ClassInfo& info, std::string_view method, std::span<const ValueList> offered);

// The object at a path of names from a root ("Canvas/MenuPanel"), active or not; a bare
// name is a root of that name, else the first object of that name. nullptr when none.
SceneObject* FindObjectAt(const World& world, std::string_view path);

// Paths resolve against a live world: for arguments of methods called at run time.
// `known` paths (a binding's, found when its file loaded) are taken first.
class WorldReferences final : public ResolvingContext {
 public:
  using KnownObjects = std::vector<std::pair<std::string, Ref<SceneObject>>>;
  explicit WorldReferences(const World& world, const KnownObjects* known = nullptr) : _world(world), _known(known) {}
  SceneObject* FindObject(std::string_view path) override;

 private:
  const World& _world;
  const KnownObjects* _known;
};

}  // namespace engine
