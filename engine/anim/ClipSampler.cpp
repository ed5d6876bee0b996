/*
 * Applies a clip to an object tree: the time is mapped to a position in the clip once, then each
 * channel is bound to its target, evaluated and written to a transform or a component field.
 * Bindings are kept between calls, so paths and fields are looked up again only when a target is
 * gone. A binding that fails is logged and left out from then on.
 */
#include "engine/anim/ClipSampler.h"

#include <array>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void ClipSampler::Sample(const AnimationClip& clip, double time, SceneObject& root, const std::string& who) {
  // Bindings go by channel index and only the count is compared, so keep a sampler to one clip and
  // one root. A changed count starts over, which also clears the failed flags.
  if (_bindings.size() != clip.channels.size()) _bindings.assign(clip.channels.size(), Binding{});
  const double at = clip.Position(time);
  std::array<float, 4> values{};
  for (std::size_t i = 0; i < clip.channels.size(); ++i) {
    const AnimationChannel& channel = clip.channels[i];
    Binding& binding = _bindings[i];
    if (binding.failed || !Bind(channel, binding, root, who, clip.name)) continue;
    // The buffer holds four floats, so a channel may be at most four wide.
    channel.Evaluate(at, values.data());
    Transform& transform = binding.object->GetTransform();
    const Vector3 vector{values[0], values[1], values[2]};
    switch (channel.property) {
      case ChannelProperty::Position:
        transform.SetLocalPosition(vector);
        break;
      case ChannelProperty::Rotation:
        transform.SetLocalEulerAngles(vector);
        break;
      case ChannelProperty::Scale:
        transform.SetLocalScale(vector);
        break;
      case ChannelProperty::Field: {
        Value value;
        if (channel.boolean) {
          // Interpolated values become a switch at the middle: 0.5 still gives false, 0.6 gives
          // true.
          value = Value(values[0] > 0.5f);
        } else if (channel.width == 1) {
          value = Value(static_cast<double>(values[0]));
        } else {
          ValueList list;
          for (int k = 0; k < channel.width; ++k) list.emplace_back(static_cast<double>(values[k]));
          value = Value(std::move(list));
        }
        NoReferences context;
        std::string error;
        // Goes through the field's own reader, which can refuse the value; the flag then stops the
        // same error from repeating on every sample.
        if (!binding.field->read(*binding.component, value, context, error)) {
          binding.failed = true;
          Log::Error(who, ": clip '", clip.name, "' cannot write ", channel.Label(), ": ", error);
        }
        break;
      }
    }
  }
}

bool ClipSampler::Bind(const AnimationChannel& channel, Binding& binding, SceneObject& root, const std::string& who,
                       const std::string& clip) {
  // A transform channel needs only its object, but a field channel also needs its component, which
  // can be destroyed while the object lives on.
  const bool reachesField = channel.property != ChannelProperty::Field || binding.component;
  if (binding.object && reachesField) return true;
  // First use, or what it reached was destroyed: look again.
  SceneObject* object = &root;
  // An empty path means the root itself.
  if (!channel.path.empty()) {
    Transform* child = root.GetTransform().Find(channel.path);
    object = child ? &child->Object() : nullptr;
  }
  if (!object) {
    // Failure lasts: a child added later under this path is not picked up until the bindings are
    // rebuilt.
    binding.failed = true;
    Log::Error(who, ": clip '", clip, "' has no child '", channel.path, "' for ", channel.Label());
    return false;
  }
  binding.object = object;
  if (channel.property != ChannelProperty::Field) return true;
  Component* component = object->GetComponentByClass(channel.className);
  const FieldInfo* field = component && component->Class() ? component->Class()->FindField(channel.fieldName) : nullptr;
  if (!field) {
    binding.failed = true;
    Log::Error(who, ": clip '", clip, "' finds no ", channel.className, " on '", object->GetTransform().Path(),
               "' for ", channel.Label());
    return false;
  }
  binding.component = component;
  binding.field = field;
  return true;
}

}  // namespace engine
