// Writes a clip's values at one moment onto an object and its children. Keeps
// what each channel reaches, and reports a channel that cannot be written
// (missing child or component, a value its field refuses) once, then skips it.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;
struct FieldInfo;

class ClipSampler {
 public:
  // `who` names the animating component in errors ("Animation on 'Door'").
  void Sample(const AnimationClip& clip, double time, SceneObject& root, const std::string& who);

 private:
  struct Binding {
    Ref<SceneObject> object;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
    bool failed = false;
  };
  bool Bind(const AnimationChannel& channel, Binding& binding, SceneObject& root, const std::string& who,
            const std::string& clip);

  std::vector<Binding> _bindings;
};

}  // namespace engine
