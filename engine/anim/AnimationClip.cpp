/*
 * Reads animation clips from content values and works out channel values at a given time.
 * FieldCodec's Read goes through ReadChannel, ReadProperty and ReadKeyValue; the first mistake
 * stops it, and each level puts its place in front of the message, as in "clip 'DoorOpen': channel
 * 0: key 1: expects finite numbers". A channel keeps its keys as flat arrays, width floats per
 * key, which Evaluate indexes directly. Evaluate and Read rely on every channel having at least
 * one key, which ReadChannel checks.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/anim/DataChecks.h"
#include "engine/core/ClassRegistry.h"

namespace engine {

namespace {

using anim_data::Fail;
using anim_data::OnlyKeys;

bool ReadProperty(const std::string& text, AnimationChannel& channel, std::string& error) {
  if (text == "position") {
    channel.property = ChannelProperty::Position;
  } else if (text == "rotation") {
    channel.property = ChannelProperty::Rotation;
  } else if (text == "scale") {
    channel.property = ChannelProperty::Scale;
  } else {
    const std::size_t dot = text.find('.');
    // Turns down "color", ".color" and "Image."; for "Image.color" the dot is at 5, giving class
    // "Image" and field "color".
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
      return Fail(error, "property '" + text + "' is not position, rotation, scale or Class.field");
    channel.property = ChannelProperty::Field;
    channel.className = text.substr(0, dot);
    channel.fieldName = text.substr(dot + 1);
    // The class must already be registered when the clip is read, so an unknown class or field is
    // reported at loading and not during play.
    const ClassInfo* info = ClassRegistry::Global().Find(channel.className);
    if (!info) return Fail(error, "no class '" + channel.className + "'");
    if (!info->FindField(channel.fieldName))
      return Fail(error, "class " + channel.className + " has no field '" + channel.fieldName + "'");
  }
  return true;
}

// One key's value: a boolean, a number or a list of numbers, all keys alike.
bool ReadKeyValue(const Value& value, AnimationChannel& channel, bool first, std::string& error) {
  if (value.IsBool()) {
    if (channel.property != ChannelProperty::Field) return Fail(error, "a transform channel takes lists of 3 numbers");
    // The first key settles the kind of the channel. Its boolean flag is still false at that
    // point, so the test applies from the second key on.
    if (!first && !channel.boolean) return Fail(error, "mixes booleans and numbers");
    channel.boolean = true;
    channel.width = 1;
    // Booleans share the float array as 1 and 0, one per key.
    channel.values.push_back(value.AsBool() ? 1.0f : 0.0f);
    return true;
  }
  if (channel.boolean) return Fail(error, "mixes booleans and numbers");
  std::vector<float> numbers;
  if (value.IsNumber()) {
    numbers.push_back(static_cast<float>(value.AsNumber()));
  } else if (value.IsList() && !value.AsList().empty() && value.AsList().size() <= 4) {
    for (const Value& item : value.AsList()) {
      if (!item.IsNumber()) return Fail(error, "expects numbers, got " + value.ToString());
      numbers.push_back(static_cast<float>(item.AsNumber()));
    }
  } else {
    return Fail(error, "expects a number, a list of up to 4 numbers or a boolean, got " + value.ToString());
  }
  for (float number : numbers)
    if (!std::isfinite(number)) return Fail(error, "expects finite numbers");
  // A plain 5 and the list [5] both give width 1, so they may be mixed within a field channel.
  const int width = static_cast<int>(numbers.size());
  if (channel.property != ChannelProperty::Field && width != 3)
    return Fail(error, "a transform channel takes lists of 3 numbers, got " + value.ToString());
  if (!first && width != channel.width) return Fail(error, "every key needs as many numbers as the first");
  channel.width = width;
  // Values lie end to end: with width 3, key 2 takes indices 6 to 8.
  channel.values.insert(channel.values.end(), numbers.begin(), numbers.end());
  return true;
}

bool ReadChannel(const Value& value, AnimationChannel& channel, std::string& error) {
  if (!value.IsObject()) return Fail(error, "expects an object {path, property, keys}");
  if (!OnlyKeys(value, {"path", "property", "step", "keys"}, error)) return false;
  if (const Value* path = value.Find("path")) {
    if (!path->IsString()) return Fail(error, "path: expects a string");
    channel.path = path->AsString();
  }
  const Value* property = value.Find("property");
  if (!property || !property->IsString()) return Fail(error, "needs a property");
  // The property is read before the keys, because ReadKeyValue needs to know whether this is a
  // transform channel, which takes exactly 3 numbers.
  if (!ReadProperty(property->AsString(), channel, error)) return false;
  if (const Value* step = value.Find("step")) {
    if (!step->IsBool()) return Fail(error, "step: expects a boolean");
    channel.step = step->AsBool();
  }
  const Value* keys = value.Find("keys");
  // An empty list is refused because Evaluate copies key 0 and the clip reader takes the last
  // time, and both need a key to exist.
  if (!keys || !keys->IsList() || keys->AsList().empty()) return Fail(error, "needs a list of keys");
  for (std::size_t i = 0; i < keys->AsList().size(); ++i) {
    const Value& key = keys->AsList()[i];
    const std::string where = "key " + std::to_string(i) + ": ";
    if (!key.IsObject()) return Fail(error, where + "expects {time, value}");
    if (!OnlyKeys(key, {"time", "value"}, error)) return Fail(error, where + error);
    const Value* time = key.Find("time");
    const Value* keyValue = key.Find("value");
    if (!time || !time->IsNumber() || !keyValue) return Fail(error, where + "needs a time and a value");
    const double seconds = time->AsNumber();
    if (!std::isfinite(seconds) || seconds < 0) return Fail(error, where + "time must be 0 or more");
    // Evaluate finds its keys by binary search, which works only on ascending times.
    if (!channel.times.empty() && seconds < channel.times.back()) return Fail(error, where + "times must not go down");
    channel.times.push_back(static_cast<float>(seconds));
    if (!ReadKeyValue(*keyValue, channel, i == 0, error)) return Fail(error, where + error);
  }
  return true;
}

// Names must match exactly, including case; out is left alone when none does.
bool ReadWrap(const std::string& text, WrapMode& out) {
  static constexpr std::pair<std::string_view, WrapMode> NAMES[] = {{"Once", WrapMode::Once},
                                                                    {"Loop", WrapMode::Loop},
                                                                    {"PingPong", WrapMode::PingPong},
                                                                    {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, mode] : NAMES) {
    if (name == text) {
      out = mode;
      return true;
    }
  }
  return false;
}

}  // namespace

// Before the first key the first value holds, and after the last key the last one. The channel
// needs at least one key, and out needs room for width floats.
void AnimationChannel::Evaluate(double time, float* out) const {
  const std::size_t count = times.size();
  // Finds the first key later than the time. With keys at 0, 1 and 1, time 1 gives after = 3, so
  // the last of the equal keys wins.
  const auto next = std::upper_bound(times.begin(), times.end(), static_cast<float>(time));
  const std::size_t after = static_cast<std::size_t>(next - times.begin());
  const auto copy = [&](std::size_t key) { std::copy_n(values.begin() + key * width, width, out); };
  if (after == 0) return copy(0);
  // Boolean and step channels keep the earlier key's value until the next key is reached.
  if (after == count || boolean || step) return copy(after - 1);
  const std::size_t before = after - 1;
  const float span = times[after] - times[before];
  const float t = span > 0 ? static_cast<float>((time - times[before]) / span) : 1.0f;
  // With keys 0 at time 0 and 90 at time 1, time 0.25 gives t = 0.25 and the value 22.5.
  for (int i = 0; i < width; ++i) out[i] = math::Lerp(values[before * width + i], values[after * width + i], t);
}

std::string AnimationChannel::Label() const {
  // Indexed by ChannelProperty, so Position, Rotation and Scale must stay its first three values,
  // in this order.
  static constexpr const char* PROPERTIES[] = {"position", "rotation", "scale"};
  const std::string property = this->property == ChannelProperty::Field ? className + "." + fieldName
                                                                        : PROPERTIES[static_cast<int>(this->property)];
  return path.empty() ? property : path + " " + property;
}

double AnimationClip::Position(double time) const {
  // An empty clip stands at 0; without this, fmod would divide by zero and give NaN.
  if (length <= 0) return 0;
  switch (wrap) {
    case WrapMode::Loop: {
      const double folded = std::fmod(time, length);
      // fmod keeps the sign of the time, which is negative in backward play: with length 2, time
      // -0.5 becomes 1.5.
      return folded < 0 ? folded + length : folded;
    }
    case WrapMode::PingPong: {
      double folded = std::fmod(time, 2 * length);
      if (folded < 0) folded += 2 * length;
      // The second half of the double length runs back: with length 2, time 3 gives 1, and time 5
      // folds to 1 on the way forward again.
      return folded <= length ? folded : 2 * length - folded;
    }
    default:
      // Once and ClampForever stay at the nearer end.
      return std::clamp(time, 0.0, length);
  }
}

bool FieldCodec<AnimationClip>::Read(const Value& value, AnimationClip& out, FieldContext&, std::string& error) {
  // Everything is read into a local clip, so out keeps its old value when any part fails.
  AnimationClip clip;
  if (!value.IsObject()) return Fail(error, "expects " + TypeName() + ", got " + std::string(value.TypeName()));
  if (!OnlyKeys(value, {"name", "length", "wrap", "channels"}, error)) return false;
  const Value* name = value.Find("name");
  if (!name || !name->IsString() || name->AsString().empty()) return Fail(error, "a clip needs a name");
  clip.name = name->AsString();
  const std::string where = "clip '" + clip.name + "': ";
  // A missing wrap is no error and leaves the default, Once.
  if (const Value* wrap = value.Find("wrap"); wrap && (!wrap->IsString() || !ReadWrap(wrap->AsString(), clip.wrap)))
    return Fail(error, where + "wrap is Once, Loop, PingPong or ClampForever, got " + wrap->ToString());
  if (const Value* channels = value.Find("channels")) {
    if (!channels->IsList()) return Fail(error, where + "channels: expects a list");
    for (std::size_t i = 0; i < channels->AsList().size(); ++i) {
      AnimationChannel channel;
      if (!ReadChannel(channels->AsList()[i], channel, error))
        return Fail(error, where + "channel " + std::to_string(i) + ": " + error);
      // Until a length is given, the clip lasts as long as its longest channel.
      clip.length = std::max(clip.length, static_cast<double>(channel.times.back()));
      clip.channels.push_back(std::move(channel));
    }
  }
  if (const Value* length = value.Find("length")) {
    if (!length->IsNumber() || !std::isfinite(length->AsNumber()) || length->AsNumber() < 0)
      return Fail(error, where + "length must be a number, 0 or more");
    // Read after the channels so that a given length wins, even a shorter one: with a last key at
    // 2 and length 1, the clip is 1 second long.
    clip.length = length->AsNumber();
  }
  out = std::move(clip);
  return true;
}

}  // namespace engine
