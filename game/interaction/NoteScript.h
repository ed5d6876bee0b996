// NoteScript: a readable note. Reading hides it in the world and shows its text
// on the HUD's note panel; closing the panel destroys the note.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/render/MeshRenderer.h"

class NoteScript : public engine::Component {
 public:
  std::string noteText;
  bool isReading = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  static void Describe(engine::ClassBuilder<NoteScript>& c);

  void Read();
  void Unread();
};
