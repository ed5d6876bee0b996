// SpeechManager: shows one spoken line at a time in the HUD's speech panel -
// the text typed out in the player's or the companion's field, its voice clip,
// the companion's talking animation - and closes the panel on time. Anyone else
// (the townsfolk, the seller) speaks in the third field, after their name, when
// the panel has one; without it their lines only sound.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "game/speech/SpeechInfo.h"

class SpeechManager : public engine::Component {
 public:
  // The last one created; empty when there is none.
  static inline engine::Ref<SpeechManager> Instance;

  engine::Ref<engine::SceneObject> speechPanel;
  engine::Ref<engine::Animator> riloAnimator;  // may be absent
  engine::RoutineId hideSpeech = 0;            // the pending hide routine, or 0

  static void Describe(engine::ClassBuilder<SpeechManager>& c);

  void Awake() override;
  void OnDestroy() override;

  void ShowSpeech(SpeechInfo speech);
  // Waits, makes the text disappear, waits again and closes the panel.
  engine::Routine HideSpeech(SpeechInfo speech);

 private:
  // From `speaker` when there is one (Rilo, a townsperson), else through its own source.
  void PlayVoice(const std::string& voiceName, const engine::SceneObject* speaker);
  void TypeLine(engine::Ref<engine::Typewriter>& typewriter, engine::Ref<engine::Text>& text,
                const char* typewriterField, const std::string& line);
  bool HasOtherField() const { return _typewriterOther || _speechTextOther; }

  engine::Ref<engine::Text> _speechTextMe;
  engine::Ref<engine::Text> _speechTextRilo;
  engine::Ref<engine::Typewriter> _typewriterMe;
  engine::Ref<engine::Typewriter> _typewriterRilo;
  engine::Ref<engine::Text> _speechTextOther;  // optional
  engine::Ref<engine::Typewriter> _typewriterOther;
  engine::Ref<engine::AudioSource> _audioSource;
};
