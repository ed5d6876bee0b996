// Lets content write an enumeration by its name ("MiddleCenter") as well as by
// its number. An enum opts in with an EnumNames(E) overload beside it and a
// FieldCodec<E> specialization deriving from NamedEnumCodec<E>.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace engine {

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
