/*
 * Takes a note from lying in the world to being read and gone. Read sets the game mode and the
 * flag and hides the note, PutAway only announces the wish to close it, and Unread destroys the
 * object. Nothing here clears isReading, so a second Read does nothing.
 */
#include "game/interaction/NoteScript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/AdvancedGameManager.h"

void NoteScript::Describe(engine::ClassBuilder<NoteScript>& c) {
  c.Field("noteText", &NoteScript::noteText)
      .Field("isReading", &NoteScript::isReading)
      .Field("meshRenderer", &NoteScript::meshRenderer)
      .Method("Read", &NoteScript::Read)
      .Method("PutAway", &NoteScript::PutAway)
      .Method("Unread", &NoteScript::Unread);
}

void NoteScript::Read() {
  if (isReading) return;
  // Checked first: a note hidden with nothing to show it on could never be read again.
  if (OnRead.Count() == 0) {
    engine::Log::Error("NoteScript on '", Name(), "': no HUD in this scene to show the note on");
    return;
  }
  if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get()) manager->CurrentMode = Mode::ReadingNote;
  isReading = true;
  if (engine::MeshRenderer* mesh = meshRenderer.Get()) mesh->SetEnabled(false);
  if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  // Raised last, so handlers find the mode and isReading already set.
  OnRead.Invoke(*this);
}

void NoteScript::PutAway() {
  if (isReading) OnPutAway.Invoke();
}

void NoteScript::Unread() { GetWorld().Destroy(&Object()); }
