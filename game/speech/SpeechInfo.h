// SpeechInfo: one spoken line - who says it, which phrase, how long it stays,
// which voice clip. A value record, copied whole; content writes it as an object.
#pragma once

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

struct SpeechInfo {
  std::string SpeakerName;                         // "Me" or "Rilo"; anything else shows no text
  std::string SpeechText;                          // phrase name of the text
  engine::Ref<engine::SceneObject> SpeakerObject;  // where the voice is heard from; none: from everywhere
  float duration = 0;                              // seconds the line stays; also the wait between lines
  float hideDuration = 0;                          // seconds until the text disappears; 0 uses duration
  std::string voiceName;                           // phrase name of the voice clip; empty for none

  // The seconds before the text starts to disappear.
  float TextSeconds() const { return hideDuration == 0 ? duration : hideDuration; }
};

// {"SpeakerName": "Me", "SpeechText": "...", "SpeakerObject": path or null,
//  "duration": 3, "hideDuration": 0, "voiceName": "..."}; every key may be left out.
template <>
struct engine::FieldCodec<SpeechInfo> {
  static std::string TypeName() {
    return "a speech line {SpeakerName, SpeechText, SpeakerObject, duration, hideDuration, voiceName}";
  }
  static bool Read(const Value& value, SpeechInfo& out, FieldContext& context, std::string& error);
  static Value Write(const SpeechInfo& value);
};
