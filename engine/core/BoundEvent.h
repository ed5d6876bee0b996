// BoundEvent<Args...>: an event whose listeners may also be written in content
// as bindings {target, method, argument}, called by name through the registry.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct EventBinding {
  std::string targetPath;  // as written, for messages
  Ref<SceneObject> target;
  std::string method;      // "Class.Method", "Method" (every component), or "SetActive"
  Value argument;          // null: pass the event's own argument, if it has one
};

// Calls one binding; a missing target or method is logged as an error and skipped.
void CallBinding(const EventBinding& binding, const Value& eventArgument);

template <class... Args>
class BoundEvent : public Event<Args...> {
 public:
  std::vector<EventBinding> bindings;

  // Bindings from content run first, then listeners added by code.
  void Invoke(Args... args) {
    const Value eventArgument = ToArgument(args...);
    for (const EventBinding& binding : bindings) CallBinding(binding, eventArgument);
    Event<Args...>::Invoke(args...);
  }

 private:
  static Value ToArgument() { return {}; }
  template <class A>
  static Value ToArgument(const A& a) {
    return Value(a);
  }
};

bool ReadBindings(const Value& value, std::vector<EventBinding>& out, FieldContext& context, std::string& error);

template <class... Args>
struct FieldCodec<BoundEvent<Args...>> {
  static std::string TypeName() { return "a list of bindings {target, method, argument}"; }
  static bool Read(const Value& value, BoundEvent<Args...>& out, FieldContext& context, std::string& error) {
    return ReadBindings(value, out.bindings, context, error);
  }
};

}  // namespace engine
