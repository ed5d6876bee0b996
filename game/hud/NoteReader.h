// NoteReader: the note reader, a HUD component of its own: a note's text over a
// paper panel, in place of the game's HUD, with the player stopped while reading.
// It hears a note being read and put away.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class NoteReader : public engine::Component {
 public:
  static constexpr double OPEN_DELAY_SECONDS = 0.25;  // lets the interaction that opened it finish

  engine::Ref<engine::SceneObject> Panel_Note;
  engine::Ref<engine::SceneObject> Panel_Note_Text;  // its first Text, inactive or not, shows the note
  engine::Ref<engine::SceneObject> Panel_GameUI;     // the game's HUD, hidden while reading
  engine::Ref<engine::SceneObject> LastClickedArea;  // cleared when a note opens
  engine::Ref<engine::Component> CurrentNote;        // the note being read

  static void Describe(engine::ClassBuilder<NoteReader>& c);

  void Awake() override;

  bool IsOpen() const;
  void Show(const std::string& text);
  void Hide();
  // The note button: hides the HUD and stops the player.
  void HideTheGameUI();

 private:
  void SetText(const std::string& text);
};
