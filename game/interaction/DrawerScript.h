// DrawerScript: a drawer that slides open ("DrawerOpen") and shut
// ("DrawerClose"), may be locked until the player holds its key, and lets the
// item inside be taken a second after it opens.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

class DrawerScript : public engine::Component {
 public:
  static constexpr float DEBOUNCE_SECONDS = 1;
  static constexpr double REVEAL_SECONDS = 1;
  static constexpr const char* LOCKED_MESSAGE = "Locked! Find the key.";

  bool isOpened = false;
  bool isLocked = false;
  int KeyID_ToOpen = 0;
  float LastTimeTry = 0;
  engine::Ref<engine::SceneObject> itemInDrawer;

  static void Describe(engine::ClassBuilder<DrawerScript>& c);

  void Start() override;
  void Interact();

 private:
  bool PlayerHoldsTheKey() const;
  void Play(const char* clip);
};
