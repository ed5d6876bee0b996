// Shows a localized phrase in the Text on the same object, and shows it again
// in the new language whenever the language changes.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class LocalizedText : public Component {
 public:
  std::string phrase;  // empty: the Text is left as it is

  static void Describe(ClassBuilder<LocalizedText>& c);

  void SetPhrase(std::string newPhrase);
  // Writes the phrase of the current language (tokens filled from the global parameters).
  void Refresh();

  // Only enabled texts listen; a text enabled later catches up on enabling.
  void OnEnable() override;
  void OnDisable() override;

 private:
  SubscriptionId _subscription = 0;
};

}  // namespace engine
