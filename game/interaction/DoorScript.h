// DoorScript: a door that swings open and shut along its "DoorOpen" clip
// (played backwards to close), may stay locked until the player holds its key,
// opens for openers that come near (the player, the companion) and closes once
// all of them have gone. A key that unlocks one wing of a double door opens both.
// A body in the way of its swinging leaf stops it, as a person stops a real door,
// until the body steps out of the way: the leaf never shoves the player along.
#pragma once

#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

class DoorScript : public engine::Component {
 public:
  static constexpr const char* OPEN_CLIP = "DoorOpen";
  static constexpr float DEBOUNCE_SECONDS = 1;
  static constexpr double DELAYED_OPEN_SECONDS = 0.5;
  static constexpr float OTHER_WING_RADIUS = 7;  // metres
  static constexpr const char* LOCKED_MESSAGE = "It is locked. Need the right Key!";
  static constexpr float BODY_GAP = 0.12f;  // metres short of a body where a swinging leaf stops

  bool isLocked = false;
  bool giveLockMessage = false;
  bool isOpened = false;
  int KeyID_ToOpen = 0;
  engine::Ref<engine::Animation> animation;   // found at start
  engine::Ref<engine::SceneObject> leftDoor;  // not used by any step
  float closeDistance = 3;                    // metres; an opener farther away lets go
  std::vector<engine::Ref<engine::SceneObject>> openers;
  float LastTimeTry = 0;

  static void Describe(engine::ClassBuilder<DoorScript>& c);

  void Start() override;
  void Update() override;

  void TryToOpen(engine::SceneObject* opener);
  void UnlockAndOpen();
  // An opener near a door already open (by a key, by E, by another opener) holds it
  // open too, so that it does not shut on the one standing beside it.
  void HoldOpen(engine::SceneObject& opener);
  // The leaf on its way open or shut, or held on the way by a body: not at rest.
  bool Swinging() const;
  // Swinging, with `point` ahead of the leaf's moving face within its reach and `margin` metres:
  // in the way of the swing. Anywhere near counts until the leaf has shown which way it turns.
  bool SweepsTowards(engine::Vector3 point, float margin) const;

 private:
  void Close();
  void Open(engine::SceneObject* opener);
  void Unlock();
  void PlayOpenClip(bool forwards);
  // Stops the swing while a body stands just ahead of the leaf's moving face, and lets it go on.
  void StopAgainstBodies();
  bool BodyAhead(int turning) const;  // turning: +1 or -1, the leaf's sense about the up axis
  DoorScript* OtherWing() const;
  engine::Routine DelayedOpen();

  float _stoppedSpeed = 0;      // the clip's speed while a body holds the leaf; 0 when none does
  int _swingSense = 0;          // the leaf's turn about the up axis when the clip plays forwards, once seen
  engine::Vector3 _lastFacing;  // the leaf's direction last frame
};
