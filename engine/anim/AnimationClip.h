// Animation clips as data: keyframes on channels, each channel a transform
// property of the animated object or of a child, or any registered field of a
// component there (written through the class registry). In content:
//
//   { "name": "DoorOpen", "length": 1, "wrap": "Once",
//     "channels": [ { "path": "Hinge", "property": "rotation",
//                     "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 90, 0] } ] },
//                   { "property": "Image.color", "keys": [ { "time": 0, "value": [1, 1, 1, 1] } ] } ] }
//
// "property" is "position", "rotation" (Euler degrees) or "scale", all local, or
// "Class.field". Values are numbers, lists of numbers or booleans; numbers
// interpolate linearly, booleans (and channels with "step": true) hold each key
// until the next. "length" defaults to the last key; "wrap" is Once, Loop,
// PingPong or ClampForever (default Once); "path" defaults to the object itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

enum class WrapMode {
  Once,          // stops at the end (at the start when played backwards)
  Loop,          // starts again
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps playing
};

enum class ChannelProperty { Position, Rotation, Scale, Field };

struct AnimationChannel {
  std::string path;  // of a child, from the animated object; empty for the object itself
  ChannelProperty property = ChannelProperty::Position;
  std::string className;  // Field channels
  std::string fieldName;
  bool boolean = false;
  bool step = false;
  int width = 1;              // numbers per key
  std::vector<float> times;   // ascending
  std::vector<float> values;  // `width` per key

  // The channel's values at `time` into out[0 .. width).
  void Evaluate(double time, float* out) const;
  // "Hinge rotation", "Image.color" - for messages.
  std::string Label() const;
};

struct AnimationClip {
  std::string name;
  double length = 0;  // seconds
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimationChannel> channels;

  // Where a clip that has played for `time` seconds stands (Loop and PingPong fold it).
  double Position(double time) const;
};

template <>
struct FieldCodec<AnimationClip> {
  static std::string TypeName() { return "an animation clip {name, length, wrap, channels}"; }
  static bool Read(const Value& value, AnimationClip& out, FieldContext& context, std::string& error);
  // Dumps name the clip; its channels are the file's, not run state.
  static Value Write(const AnimationClip& clip) { return Value(clip.name); }
};

}  // namespace engine
