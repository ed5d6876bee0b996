/*
 * Turns a data object into a speech line and back. Read looks each key up in a table of member
 * readers and stops at the first unknown key or bad value. It fills a local record and hands it
 * over only at the end, so a failed read leaves the caller's record unchanged.
 */
#include "game/speech/SpeechInfo.h"

#include <functional>
#include <map>

namespace {

using engine::FieldCodec;
using engine::FieldContext;
using engine::Value;

using MemberReader = std::function<bool(const Value&, SpeechInfo&, FieldContext&, std::string&)>;

// Wraps a member of any type that has a codec in one common signature, so that strings, numbers
// and references can share the table.
template <class M>
MemberReader ReaderOf(M SpeechInfo::*member) {
  return [member](const Value& value, SpeechInfo& out, FieldContext& context, std::string& error) {
    return FieldCodec<M>::Read(value, out.*member, context, error);
  };
}

// Negative seconds would close a line before it shows.
MemberReader SecondsOf(float SpeechInfo::*member) {
  return [member](const Value& value, SpeechInfo& out, FieldContext& context, std::string& error) {
    if (!FieldCodec<float>::Read(value, out.*member, context, error)) return false;
    // NaN is refused too, since it compares false with 0.
    if (out.*member >= 0) return true;
    error = "expects seconds of at least 0, got " + value.ToString();
    return false;
  };
}

const std::map<std::string, MemberReader, std::less<>>& Members() {
  // Built at the first call and then reused. A new member of SpeechInfo needs an entry here and
  // another in Write, or it is lost in one direction.
  static const std::map<std::string, MemberReader, std::less<>> members{
      {"SpeakerName", ReaderOf(&SpeechInfo::SpeakerName)},     {"SpeechText", ReaderOf(&SpeechInfo::SpeechText)},
      {"SpeakerObject", ReaderOf(&SpeechInfo::SpeakerObject)}, {"duration", SecondsOf(&SpeechInfo::duration)},
      {"hideDuration", SecondsOf(&SpeechInfo::hideDuration)},  {"voiceName", ReaderOf(&SpeechInfo::voiceName)},
  };
  return members;
}

}  // namespace

bool FieldCodec<SpeechInfo>::Read(const Value& value, SpeechInfo& out, FieldContext& context, std::string& error) {
  if (!value.IsObject()) {
    error = "expects " + TypeName() + ", got " + std::string(value.TypeName());
    return false;
  }
  SpeechInfo read;
  for (const auto& [key, member] : value.AsObject()) {
    auto found = Members().find(key);
    if (found == Members().end()) {
      error = "unknown key \"" + key + "\" of a speech line";
      return false;
    }
    if (!found->second(member, read, context, error)) {
      // The key is put before the reader's message: a duration of -1 gives "duration" expects
      // seconds of at least 0, got -1.
      error = "\"" + key + "\" " + error;
      return false;
    }
  }
  out = std::move(read);
  return true;
}

Value FieldCodec<SpeechInfo>::Write(const SpeechInfo& value) {
  return Value(engine::ValueObject{
      {"SpeakerName", Value(value.SpeakerName)},
      {"SpeechText", Value(value.SpeechText)},
      {"SpeakerObject", FieldCodec<engine::Ref<engine::SceneObject>>::Write(value.SpeakerObject)},
      {"duration", FieldCodec<float>::Write(value.duration)},
      {"hideDuration", FieldCodec<float>::Write(value.hideDuration)},
      {"voiceName", Value(value.voiceName)},
  });
}
