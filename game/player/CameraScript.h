// CameraScript: the first-person look. Turns its camera object by the mouse
// (desktop) or the touch pad (touch controls) with pitch limits and smoothing,
// and shakes it when the player is hurt. Reads the controls from
// AdvancedGameManager and the sensitivity "MouseSensivity" from the settings store.
// Scenes, saves and the design bind its names as spelled ("MouseSensivity"): do not "fix" them.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class CameraScript : public engine::Component {
 public:
  static inline engine::Ref<CameraScript> Instance;  // the last one created
  static constexpr float HURT_SHAKE = 0.2f;          // shake strength when the player takes damage
  // The controller's right stick at full lean, with pad look sensitivity 1: degrees
  // of yaw per second, and the share of that for pitch. (0, 720], (0, 1]
  static constexpr float PAD_YAW_DEGREES_PER_SECOND = 150;
  static constexpr float PAD_PITCH_SHARE = 0.6f;

  float horizontalRotationSpeed = 250;           // yaw factor
  float verticalRotationSpeed = 150;             // pitch factor
  float rotationDampening = 0.75f;               // smoothing setting [> 0]; higher turns faster
  float minVerticalAngle = -60;                  // degrees, negative looks up
  float maxVerticalAngle = 60;                   // degrees, positive looks down
  float h = 180;                                 // yaw, degrees
  float v = 5;                                   // pitch, degrees
  engine::Quaternion newRotation;                // this frame's target
  engine::Quaternion smoothRotation;             // what the camera shows
  engine::Transform* cameraTransform = nullptr;  // its own, from the start
  engine::Ref<engine::Camera> camera;            // its own, from the start
  float fCamShakeImpulse = 0;                    // shake strength; decays to 0

  static void Describe(engine::ClassBuilder<CameraScript>& c);

  // The share of the way to the target the smoothed rotation covers each frame.
  static float SmoothingFraction(float rotationDampening);
  static float PadTurnDegrees();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Turn();
  void Shake();
  bool _reportedMissingManager = false;
  bool _reportedMissingPad = false;
};
