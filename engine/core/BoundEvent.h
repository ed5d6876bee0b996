// BoundEvent<Args...>: an event whose listeners may also be written in content
// as bindings {target, method, argument} (or "arguments": [...] for several),
// called by name through the registry.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct EventBinding {
  std::string targetPath;  // as written, for messages
  Ref<SceneObject> target;
  std::string method;                                 // "Class.Method", "Method" (every component), or "SetActive"
  Value argument;                                     // one argument; null: none written
  std::optional<ValueList> arguments = std::nullopt;  // several (or none, as []), over `argument`
  // The written arguments that name objects of the file, found when it was loaded,
  // so that a path inside a template's copy points into that copy.
  std::vector<std::pair<std::string, Ref<SceneObject>>> objects = {};

  // What the file gives the method, or nothing: then the method gets the event's own
  // arguments when it takes that many, and none otherwise.
  std::optional<ValueList> WrittenArguments() const;
};

// Calls one binding; a missing target or method, or arguments that do not fit, are
// logged as an error and skipped.
void CallBinding(const EventBinding& binding, const ValueList& eventArguments);

template <class... Args>
class BoundEvent : public Event<Args...> {
 public:
  std::vector<EventBinding> bindings;

  // Bindings from content run first, then listeners added by code.
  void Invoke(Args... args) {
    const ValueList eventArguments{Value(args)...};
    for (const EventBinding& binding : bindings) CallBinding(binding, eventArguments);
    Event<Args...>::Invoke(args...);
  }
};

// `eventArguments` are values of the types the event passes, so that a file's
// bindings can be checked against the methods they name.
bool ReadBindings(const Value& value, std::vector<EventBinding>& out, FieldContext& context,
                  const ValueList& eventArguments, std::string& error);
Value WriteBindings(const std::vector<EventBinding>& bindings);

template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static std::string TypeName() { return "a list of bindings {target, method, argument or arguments}"; }
  static bool Read(const Value& value, BoundEvent<Args...>& out, FieldContext& context, std::string& error) {
    return ReadBindings(value, out.bindings, context, ValueList{Value(Args{})...}, error);
  }
  static Value Write(const BoundEvent<Args...>& event) { return WriteBindings(event.bindings); }
};

}  // namespace engine
