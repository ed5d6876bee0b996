// How a content value becomes a field of a given C++ type. Each codec reads in
// two modes: checking a file before anything exists, and setting live fields;
// Write turns a live value back into a Value, for dumps and method results.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

namespace engine {

// What a codec may ask of the file being read.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // True while a file is being checked: nothing exists yet and paths are only validated.
  virtual bool IsCheckOnly() const = 0;
  // Set mode: the object a path of the file names, or nullptr.
  virtual SceneObject* FindObject(std::string_view path) = 0;
  // Check mode: does the path name an object, and one that has a component passing `requirement`?
  virtual bool CheckObject(std::string_view path, const std::function<bool(const Component&)>& requirement,
                           std::string_view requirementName, std::string& error) = 0;
  // Check mode: can "Class.Method" or "Method" (or "SetActive") be called on the object at `path`
  // with one of `argumentLists` (a binding's own arguments, or what its event would pass)?
  virtual bool CheckMethod(std::string_view path, std::string_view method, std::span<const ValueList> argumentLists,
                           std::string& error) = 0;
  virtual bool CheckTemplate(std::string_view path, std::string& error) = 0;
};

// Set mode over what was already checked (a file before anything was made, a call's
// arguments against its method): the checks pass and paths only need finding.
class ResolvingContext : public FieldContext {
 public:
  bool IsCheckOnly() const override { return false; }
  bool CheckObject(std::string_view, const std::function<bool(const Component&)>&, std::string_view,
                   std::string&) override {
    return true;
  }
  bool CheckMethod(std::string_view, std::string_view, std::span<const ValueList>, std::string&) override {
    return true;
  }
  bool CheckTemplate(std::string_view, std::string&) override { return true; }
};

// For values that hold no references (method arguments of scripts and bindings).
class NoReferences final : public FieldContext {
 public:
  bool IsCheckOnly() const override { return false; }
  SceneObject* FindObject(std::string_view) override { return nullptr; }
  bool CheckObject(std::string_view, const std::function<bool(const Component&)>&, std::string_view,
                   std::string& error) override {
    error = "references are not allowed here";
    return false;
  }
  bool CheckMethod(std::string_view, std::string_view, std::span<const ValueList>, std::string& error) override {
    error = "references are not allowed here";
    return false;
  }
  bool CheckTemplate(std::string_view, std::string&) override { return true; }
};

// A template named by its path under content/templates, without the extension.
struct TemplateRef {
  std::string path;
  bool IsEmpty() const { return path.empty(); }
};

template <class M, class Enable = void>
struct FieldCodec;

// The double that prints as the float's shortest form (0.3f gives 0.3, not 0.30000001).
double WidenFloat(float value);

template <>
struct FieldCodec<bool> {
  static std::string TypeName() { return "a boolean"; }
  static bool Read(const Value& value, bool& out, FieldContext&, std::string& error) {
    if (!value.IsBool()) return Fail(value, error);
    out = value.AsBool();
    return true;
  }
  static Value Write(bool value) { return Value(value); }
  static bool Fail(const Value& value, std::string& error) {
    error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
    return false;
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static std::string TypeName() { return "an integer"; }
  static bool Read(const Value& value, M& out, FieldContext&, std::string& error) {
    if (!value.IsWholeNumber()) {
      error = "expects an integer, got " + std::string(value.TypeName());
      return false;
    }
    const std::int64_t number = value.AsInteger();
    if (!value.IsInteger() || number < static_cast<std::int64_t>(std::numeric_limits<M>::min()) ||
        (number > 0 &&
         static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<M>::max()))) {
      error = "integer " + value.ToString() + " is out of range (" + std::to_string(std::numeric_limits<M>::min()) +
              " to " + std::to_string(std::numeric_limits<M>::max()) + ")";
      return false;
    }
    out = static_cast<M>(number);
    return true;
  }
  static Value Write(M value) { return Value(static_cast<std::int64_t>(value)); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static std::string TypeName() { return "an integer (enumeration)"; }
  static bool Read(const Value& value, M& out, FieldContext& context, std::string& error) {
    std::underlying_type_t<M> number{};
    if (!FieldCodec<std::underlying_type_t<M>>::Read(value, number, context, error)) return false;
    out = static_cast<M>(number);
    return true;
  }
  static Value Write(M value) { return Value(static_cast<std::int64_t>(value)); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static std::string TypeName() { return "a number"; }
  static bool Read(const Value& value, M& out, FieldContext&, std::string& error) {
    if (!value.IsNumber()) {
      error = "expects a number, got " + std::string(value.TypeName());
      return false;
    }
    const double number = value.AsNumber();
    if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<M>::max())) {
      error = "number " + value.ToString() + " is out of range";
      return false;
    }
    out = static_cast<M>(number);
    return true;
  }
  static Value Write(M value) {
    if constexpr (std::is_same_v<M, float>) return Value(WidenFloat(value));
    return Value(static_cast<double>(value));
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "a string"; }
  static bool Read(const Value& value, std::string& out, FieldContext&, std::string& error) {
    if (!value.IsString()) {
      error = "expects a string, got " + std::string(value.TypeName());
      return false;
    }
    out = value.AsString();
    return true;
  }
  static Value Write(const std::string& value) { return Value(value); }
};

// Reads a list of exactly `count` numbers (or, with `optionalLast`, one fewer).
bool ReadNumbers(const Value& value, float* out, int count, std::string& error, bool optionalLast = false);
Value WriteNumbers(const float* numbers, int count);

template <>
struct FieldCodec<Vector2> {
  static std::string TypeName() { return "a list of 2 numbers"; }
  static bool Read(const Value& value, Vector2& out, FieldContext&, std::string& error) {
    return ReadNumbers(value, &out.x, 2, error);
  }
  static Value Write(const Vector2& value) { return WriteNumbers(&value.x, 2); }
};

template <>
struct FieldCodec<Vector3> {
  static std::string TypeName() { return "a list of 3 numbers"; }
  static bool Read(const Value& value, Vector3& out, FieldContext&, std::string& error) {
    return ReadNumbers(value, &out.x, 3, error);
  }
  static Value Write(const Vector3& value) { return WriteNumbers(&value.x, 3); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static std::string TypeName() { return "a list of 3 angles in degrees"; }
  static bool Read(const Value& value, Quaternion& out, FieldContext&, std::string& error) {
    Vector3 degrees;
    if (!ReadNumbers(value, &degrees.x, 3, error)) return false;
    out = Quaternion::Euler(degrees);
    return true;
  }
  static Value Write(const Quaternion& value) {
    const Vector3 degrees = value.EulerAngles();
    return WriteNumbers(&degrees.x, 3);
  }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static std::string TypeName() { return "a colour ([r, g, b, a] or \"#RRGGBBAA\")"; }
  static bool Read(const Value& value, Color& out, FieldContext&, std::string& error);
  static Value Write(const Color& value) { return WriteNumbers(&value.r, 4); }
};

template <class M>
struct FieldCodec<std::vector<M>> {
  static std::string TypeName() { return "a list of " + FieldCodec<M>::TypeName(); }
  static bool Read(const Value& value, std::vector<M>& out, FieldContext& context, std::string& error) {
    if (!value.IsList()) {
      error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
      return false;
    }
    out.clear();
    const ValueList& items = value.AsList();
    for (std::size_t i = 0; i < items.size(); ++i) {
      M item{};
      if (!FieldCodec<M>::Read(items[i], item, context, error)) {
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
      out.push_back(std::move(item));
    }
    return true;
  }
  static Value Write(const std::vector<M>& value) {
    ValueList items;
    items.reserve(value.size());
    for (const M& item : value) items.push_back(FieldCodec<M>::Write(item));
    return Value(std::move(items));
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static std::string TypeName() { return "a template path"; }
  static bool Read(const Value& value, TemplateRef& out, FieldContext& context, std::string& error);
  static Value Write(const TemplateRef& value) { return value.IsEmpty() ? Value() : Value(value.path); }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
  static std::string TypeName() { return "a path to an object"; }
  static bool Read(const Value& value, Ref<SceneObject>& out, FieldContext& context, std::string& error);
  static Value Write(const Ref<SceneObject>& value) { return PathValue(value.Get()); }
  static Value PathValue(const SceneObject* object);  // the object's path, or null
};

std::string ComponentTypeName(const std::type_info& type);  // "Text" for engine::Text

// A component reference is the path of the object that carries it.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static std::string TypeName() { return "a path to an object with " + ComponentTypeName(typeid(T)); }
  static bool Read(const Value& value, Ref<T>& out, FieldContext& context, std::string& error) {
    if (value.IsNull()) {
      out = nullptr;
      return true;
    }
    if (!value.IsString()) {
      error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
      return false;
    }
    const std::string& path = value.AsString();
    if (context.IsCheckOnly()) {
      return context.CheckObject(
          path,
          [](const Component& c) {
            if constexpr (std::is_same_v<T, Component>)
              return true;  // any component will do
            else
              return dynamic_cast<const T*>(&c) != nullptr;
          },
          ComponentTypeName(typeid(T)), error);
    }
    SceneObject* object = context.FindObject(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
      error = "no " + ComponentTypeName(typeid(T)) + " at '" + path + "'";
      return false;
    }
    out = component;
    return true;
  }
  static Value Write(const Ref<T>& value) {
    const T* component = value.Get();
    return FieldCodec<Ref<SceneObject>>::PathValue(component ? &component->Object() : nullptr);
  }
};

}  // namespace engine
