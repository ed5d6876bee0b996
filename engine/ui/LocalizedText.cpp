/*
 * Copies the phrase into the Text beside it on enabling, on SetPhrase and on each language change.
 * The subscription lasts from OnEnable to OnDisable, so a disabled component does no work.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::Describe(ClassBuilder<LocalizedText>& c) {
  c.Field("phrase", &LocalizedText::phrase).Method("SetPhrase", &LocalizedText::SetPhrase);
}

void LocalizedText::SetPhrase(std::string newPhrase) {
  phrase = std::move(newPhrase);
  // While disabled, only the name is kept; OnEnable shows it later.
  if (IsActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  if (phrase.empty()) return;
  Text* text = GetComponent<Text>();
  if (!text) {
    Log::Error("LocalizedText on '", Name(), "': no Text on the object to show phrase '", phrase, "'; skipped");
    return;
  }
  // Text returns an empty string for a missing phrase, so the words shown before are cleared.
  text->SetText(Localization::Instance().Text(phrase));
}

void LocalizedText::OnEnable() {
  // Owner-aware, so a text destroyed without a disable step is never called.
  _subscription = Localization::Instance().onLanguageChanged.Subscribe(this, [this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisable() {
  Localization::Instance().onLanguageChanged.Unsubscribe(_subscription);
  _subscription = 0;
}

}  // namespace engine
