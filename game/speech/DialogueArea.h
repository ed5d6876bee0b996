// DialogueArea: plays a list of lines once when the player walks into it. Its
// two static events tell the rest of the game that a dialogue started or ended
// (the argument is the area's objective name); the player stops meanwhile.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class DialogueArea : public engine::Component {
 public:
  static inline engine::Event<const std::string&> OnDialogueStarted;
  static inline engine::Event<const std::string&> OnDialogueEnded;
};
