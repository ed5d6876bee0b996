// Lets content write an enumeration by its name ("MiddleCenter") as well as by
// its number. An enum opts in with an EnumNames(E) overload beside it and a
// FieldCodec<E> specialization deriving from NamedEnumCodec<E>. The table is
// checked against the enumeration when it compiles:
//
//   inline std::span<const std::string_view> EnumNames(Side) {
//     static constexpr std::array<std::string_view, 2> names = {"Left", "Right"};
//     static_assert(engine::NamesMatchEnum<Side>(names));
//     return names;
//   }
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/FieldCodec.h"

namespace engine {

// The name of enumerator V as the compiler spells it, or "" when V names no
// enumerator ("(Side)5"). Read from the signature the compiler gives this function.
template <auto V>
constexpr std::string_view EnumeratorName() {
  const std::string_view signature = __PRETTY_FUNCTION__;
  const std::size_t start = signature.find("V = ") + 4;  // g++ and clang both write "V = value"
  const std::size_t end = signature.find_first_of(";]", start);
  const std::string_view value = signature.substr(start, end - start);
  // A number that names no enumerator comes as a cast, "(Side)5"; clang writes an
  // anonymous namespace in parentheses too, "(anonymous namespace)::Side::Left".
  const std::size_t close = value.rfind(')');
  if (value.empty() || (close != std::string_view::npos && value.find("::", close) == std::string_view::npos))
    return {};
  const std::size_t colon = value.rfind("::");
  return colon == std::string_view::npos ? value : value.substr(colon + 2);
}

// True when names[i] spells enumerator i, for every i, and the table stops at the last one.
template <class E, std::size_t N>
constexpr bool NamesMatchEnum(const std::array<std::string_view, N>& names) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((names[I] == EnumeratorName<static_cast<E>(I)>()) && ...) && EnumeratorName<static_cast<E>(N)>().empty();
  }
  (std::make_index_sequence<N>{});
}

template <class E>
struct NamedEnumCodec {
  static std::string TypeName() { return "one of " + JoinedNames(); }

  static bool Read(const Value& value, E& out, FieldContext&, std::string& error) {
    const std::span<const std::string_view> names = EnumNames(E{});
    if (value.IsString()) {
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == value.AsString()) {
          out = static_cast<E>(i);
          return true;
        }
      }
      error = "expects " + TypeName() + ", got \"" + value.AsString() + "\"";
      return false;
    }
    if (value.IsInteger() && value.AsInteger() >= 0 && value.AsInteger() < static_cast<std::int64_t>(names.size())) {
      out = static_cast<E>(value.AsInteger());
      return true;
    }
    error = "expects " + TypeName() + ", got " + value.ToString();
    return false;
  }

  // By name; a value outside the table (set by code) stays a number.
  static Value Write(E value) {
    const std::span<const std::string_view> names = EnumNames(E{});
    const auto index = static_cast<std::int64_t>(value);
    if (index >= 0 && index < static_cast<std::int64_t>(names.size())) return Value(names[index]);
    return Value(index);
  }

 private:
  static std::string JoinedNames() {
    std::string joined;
    for (std::string_view name : EnumNames(E{})) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    return joined;
  }
};

}  // namespace engine
