// NoteScript: a readable note. Reading hides it in the world and raises OnRead,
// on which the HUD shows its text on the note panel; closing the panel destroys
// the note.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"

class NoteScript : public engine::Component {
 public:
  static inline engine::Event<NoteScript&> OnRead;
  // The player puts the note being read away.
  static inline engine::Event<> OnPutAway;

  std::string noteText;
  bool isReading = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  static void Describe(engine::ClassBuilder<NoteScript>& c);

  void Read();
  void PutAway();
  void Unread();
};
