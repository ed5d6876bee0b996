#include "game/speech/SpeechManager.h"

#include <set>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localization.h"
#include "game/core/Constants.h"

namespace {

constexpr float VOICE_VOLUME = 1;
constexpr float VOICE_FULL_DISTANCE = 3;  // metres: a speaker this near is heard at full volume

// Voices are build output: a machine without the speech synthesiser has none, so
// each missing one is told once per run, not at every line.
bool ReportFirstTime(const std::string& what) {
  static std::set<std::string> reported;
  // insert returns true only for a string not yet in the set. Callers begin it with "phrase/",
  // "clip/" or "source/", so that equal names of different kinds do not silence each other.
  return reported.insert(what).second;
}

}  // namespace

void SpeechManager::Describe(engine::ClassBuilder<SpeechManager>& c) {
  c.Field("_speechTextMe", &SpeechManager::_speechTextMe)
      .Field("_speechTextRilo", &SpeechManager::_speechTextRilo)
      .Field("_typewriterMe", &SpeechManager::_typewriterMe)
      .Field("_typewriterRilo", &SpeechManager::_typewriterRilo)
      .Field("_speechTextOther", &SpeechManager::_speechTextOther)
      .Field("_typewriterOther", &SpeechManager::_typewriterOther)
      .Field("_audioSource", &SpeechManager::_audioSource)
      .Field("speechPanel", &SpeechManager::speechPanel)
      .Field("riloAnimator", &SpeechManager::riloAnimator);
  c.State("hideSpeech", &SpeechManager::hideSpeech);
  c.Method("ShowSpeech", &SpeechManager::ShowSpeech);
}

void SpeechManager::Awake() { Instance = this; }

void SpeechManager::OnDestroy() {
  // A manager created later may already have taken Instance; clearing it then would hide the live
  // one.
  if (Instance.Get() == this) Instance = nullptr;
}

void SpeechManager::ShowSpeech(SpeechInfo speech) {
  if (engine::SceneObject* panel = speechPanel.Get()) panel->SetActive(true);
  // A new line replaces the old one at once, also in the other speaker's field.
  for (engine::Typewriter* typewriter : {_typewriterMe.Get(), _typewriterRilo.Get(), _typewriterOther.Get()})
    if (typewriter) typewriter->TypeOut("");
  for (engine::Text* text : {_speechTextMe.Get(), _speechTextRilo.Get(), _speechTextOther.Get()})
    if (text) text->SetText("");

  if (!speech.voiceName.empty()) PlayVoice(speech.voiceName, speech.SpeakerObject.Get());
  const std::string line = engine::Localization::Instance().Text(speech.SpeechText);
  if (speech.SpeakerName == Constants::SPEAKER_ME) {
    TypeLine(_typewriterMe, _speechTextMe, "_typewriterMe", line);
  } else if (speech.SpeakerName == Constants::SPEAKER_RILO) {
    TypeLine(_typewriterRilo, _speechTextRilo, "_typewriterRilo", line);
    if (engine::Animator* animator = riloAnimator.Get()) animator->SetBool("isTalking", true);
  } else if (!speech.SpeakerName.empty() && HasOtherField()) {
    // The townsfolk's names are phrases, so that each language spells them its own way.
    const engine::Localization& localization = engine::Localization::Instance();
    const std::string speaker =
        localization.HasText(speech.SpeakerName) ? localization.Text(speech.SpeakerName) : speech.SpeakerName;
    TypeLine(_typewriterOther, _speechTextOther, "_typewriterOther", speaker + ": " + line);
  }

  if (hideSpeech != 0) StopRoutine(hideSpeech);
  hideSpeech = StartRoutine(HideSpeech(speech));
}

engine::Routine SpeechManager::HideSpeech(SpeechInfo speech) {
  // With duration 3 and hideDuration 0, the text goes at 3 seconds and the panel closes at 6. With
  // hideDuration 1, they happen at 1 and 4.
  co_await engine::WaitForSeconds{speech.TextSeconds()};
  if (speech.SpeakerName == Constants::SPEAKER_ME) {
    if (engine::Typewriter* typewriter = _typewriterMe.Get()) typewriter->Disappear();
  } else if (speech.SpeakerName == Constants::SPEAKER_RILO) {
    if (engine::Typewriter* typewriter = _typewriterRilo.Get()) typewriter->Disappear();
    if (engine::Animator* animator = riloAnimator.Get()) animator->SetBool("isTalking", false);
  } else if (engine::Typewriter* typewriter = _typewriterOther.Get()) {
    typewriter->Disappear();
  }
  if (!speechPanel) co_return;
  co_await engine::WaitForSeconds{speech.duration};
  if (engine::SceneObject* panel = speechPanel.Get()) panel->SetActive(false);
  // The routine is about to end, so its id is forgotten and the next line has nothing to stop.
  hideSpeech = 0;
}

// The typewriterField argument is used only to name the unset field in the log.
void SpeechManager::TypeLine(engine::Ref<engine::Typewriter>& typewriter, engine::Ref<engine::Text>& text,
                             const char* typewriterField, const std::string& line) {
  if (engine::Typewriter* writer = typewriter.Get()) {
    writer->TypeOut(line);
    return;
  }
  // Without its typewriter the line still shows, whole.
  engine::Log::Error("SpeechManager on '", Name(), "': ", typewriterField, " is not set; line '", line,
                     "' is shown without typing");
  if (engine::Text* field = text.Get()) field->SetText(line);
}

void SpeechManager::PlayVoice(const std::string& voiceName, const engine::SceneObject* speaker) {
  const engine::Localization& localization = engine::Localization::Instance();
  const std::string clip = localization.VoiceClip(voiceName);
  const std::string where = "SpeechManager on '" + Name() + "': ";
  if (clip.empty()) {
    if (ReportFirstTime("phrase/" + localization.CurrentLanguage() + "/" + voiceName))
      engine::Log::Warning(where, "phrase '", voiceName, "' names no voice clip in language '",
                           localization.CurrentLanguage(), "'; the line is only typed");
    return;
  }
  if (!engine::AudioClipLibrary::Main().Exists(clip)) {
    if (ReportFirstTime("clip/" + clip))
      engine::Log::Warning(where, "no voice clip '", clip, "' for phrase '", voiceName,
                           "' (voices are made at build time with espeak-ng); the line is only typed");
    return;
  }
  if (speaker) {
    engine::AudioSource::PlayClipAtPoint(GetWorld(), engine::AudioClipRef(clip), speaker->GetTransform().Position(),
                                         VOICE_VOLUME, VOICE_FULL_DISTANCE, engine::AudioChannel::Voices);
    return;
  }
  engine::AudioSource* source = _audioSource.Get();
  if (!source) {
    if (ReportFirstTime("source/" + Name()))
      engine::Log::Error(where, "_audioSource is not set; voice '", clip, "' is not played");
    return;
  }
  source->PlayOneShot(engine::AudioClipRef(clip));
}
