// Reads and writes the console games' plain records (a wheel entry, a slot's reward,
// a symbol) as JSON objects, member by member, each through its own field codec.
// A record lists its members once in a static Members(); unknown keys are refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace minigames {

template <class T>
struct RecordMember {
  std::string_view name;
  std::function<bool(const engine::Value&, T&, engine::FieldContext&, std::string&)> read;
  std::function<engine::Value(const T&)> write;
};

template <class T, class M>
RecordMember<T> Member(std::string_view name, M T::*member) {
  return {name,
          [member](const engine::Value& value, T& out, engine::FieldContext& context, std::string& error) {
            return engine::FieldCodec<M>::Read(value, out.*member, context, error);
          },
          [member](const T& record) { return engine::FieldCodec<M>::Write(record.*member); }};
}

// T gives `static constexpr std::string_view RECORD_NAME` and
// `static const std::vector<RecordMember<T>>& Members()`; every key may be left out.
template <class T>
struct RecordCodec {
  static std::string TypeName() {
    std::string names;
    for (const RecordMember<T>& member : T::Members()) names += (names.empty() ? "" : ", ") + std::string(member.name);
    return "a " + std::string(T::RECORD_NAME) + " {" + names + "}";
  }

  static bool Read(const engine::Value& value, T& out, engine::FieldContext& context, std::string& error) {
    if (!value.IsObject()) {
      error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
      return false;
    }
    T read{};
    for (const auto& [key, memberValue] : value.AsObject()) {
      const RecordMember<T>* member = Find(key);
      if (!member) {
        error = "unknown key \"" + key + "\" of " + TypeName();
        return false;
      }
      if (!member->read(memberValue, read, context, error)) {
        error = "\"" + key + "\" " + error;
        return false;
      }
    }
    out = std::move(read);
    return true;
  }

  static engine::Value Write(const T& record) {
    engine::ValueObject members;
    for (const RecordMember<T>& member : T::Members())
      members.push_back({std::string(member.name), member.write(record)});
    return engine::Value(std::move(members));
  }

 private:
  static const RecordMember<T>* Find(std::string_view key) {
    for (const RecordMember<T>& member : T::Members())
      if (member.name == key) return &member;
    return nullptr;
  }
};

}  // namespace minigames
