// MapScreen: the full-screen map, a HUD component of its own: the map camera
// looking down on the level, shown in place of the player's view (the player and
// the look stand still meanwhile), and the map button's caption.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class MapScreen : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> MapPanel;
  engine::Ref<engine::SceneObject> MapPanelCamera;
  engine::Ref<engine::Text> Text_Map;  // the map button's caption

  static void Describe(engine::ClassBuilder<MapScreen>& c);

  void Start() override;

  bool IsOpen() const;
  void Toggle();
  // Escape closes the map but leaves the pointer as it is.
  void CloseKeepingThePointer();
  // The caption of the map button: with its key on desktop controls.
  void ShowCaption(bool mobile);

 private:
  void Close(bool lockPointer);
  void Open();
};
