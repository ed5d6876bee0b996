#include "game/player/CameraScript.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/AdvancedGameManager.h"
#include "game/player/FirstPersonController.h"
#include "game/player/Touchpad.h"
#include "game/settings/PlayerSettings.h"

void CameraScript::Describe(engine::ClassBuilder<CameraScript>& c) {
  c.Field("horizontalRotationSpeed", &CameraScript::horizontalRotationSpeed)
      .Field("verticalRotationSpeed", &CameraScript::verticalRotationSpeed)
      .Field("rotationDampening", &CameraScript::rotationDampening)
      .Field("minVerticalAngle", &CameraScript::minVerticalAngle)
      .Field("maxVerticalAngle", &CameraScript::maxVerticalAngle)
      .Field("fCamShakeImpulse", &CameraScript::fCamShakeImpulse)
      .State("h", &CameraScript::h)
      .State("v", &CameraScript::v)
      .State("newRotation", &CameraScript::newRotation)
      .State("smoothRotation", &CameraScript::smoothRotation)
      .State("cameraTransform",
             [](const CameraScript& self) {
               // The raw transform pointer is written as its object's path; it is null until Start
               // has run.
               return engine::FieldCodec<engine::Ref<engine::SceneObject>>::PathValue(
                   self.cameraTransform ? &self.cameraTransform->Object() : nullptr);
             })
      .State("camera", &CameraScript::camera);
}

// An S-shaped curve that stays between 0 and 1 for positive settings. At 0.75, s is about 133 and
// the result about 0.15; at 1.5, s is about 67 and the result about 0.045, so a larger setting
// covers less of the way per frame.
float CameraScript::SmoothingFraction(float dampening) {
  const float s = 100.0f / dampening;
  return 1.0f / (80.0f * std::exp(-0.02f * s) + 1.0f);
}

void CameraScript::Awake() {
  Instance = this;
  AdvancedGameManager::OnDayStarted.Subscribe(this, [this] {
    if (Instance.Get() == this) SetEnabled(true);
  });
}

void CameraScript::Start() {
  // The look starts the same way whatever the scene's orientation of the camera.
  h = 180;
  v = 5;
  cameraTransform = &GetTransform();
  camera = GetComponent<engine::Camera>();
  newRotation = engine::Quaternion::Euler(v, h, 0);
  // Both rotations start equal, so the first frames don't swing in from an unrelated orientation.
  smoothRotation = newRotation;
}

void CameraScript::LateUpdate() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) {
    if (!_reportedMissingManager) {
      engine::Log::Error("CameraScript on '", Name(),
                         "': AdvancedGameManager.Instance is missing; the look stands still");
    }
    _reportedMissingManager = true;
    return;
  }
  const float sensitivity = engine::SettingsStore::Main().GetFloat("MouseSensivity", 1);
  float dv = 0;
  if (manager->controllerType == ControllerType::Mobile) {
    const Touchpad* pad = Touchpad::Instance.Get();
    if (pad) {
      const float dt = engine::Time::DeltaTime();
      h += pad->HorizontalValue * horizontalRotationSpeed * dt * sensitivity;
      dv = pad->VerticalValue * verticalRotationSpeed * dt;
    } else if (!_reportedMissingPad) {
      engine::Log::Error("CameraScript on '", Name(), "': Touchpad.Instance is missing; no touch look");
      _reportedMissingPad = true;
    }
  } else {
    // A mouse reports pixels moved this frame: no frame-time factor.
    h += engine::Input::GetAxis("Mouse X") * horizontalRotationSpeed * sensitivity;
    dv = engine::Input::GetAxis("Mouse Y") * verticalRotationSpeed;
  }
  const float invert = PlayerSettings::InvertY() ? -1.0f : 1.0f;
  const float padTurn = PadTurnDegrees();
  h += engine::Input::GetAxis("Pad Look X") * padTurn;
  const float padPitch = engine::Input::GetAxis("Pad Look Y") * padTurn * PAD_PITCH_SHARE;
  h = FirstPersonController::ClampAngle(h, -360, 360);
  v = FirstPersonController::ClampAngle(v - (dv * sensitivity + padPitch) * invert, minVerticalAngle, maxVerticalAngle);
  Turn();
  if (fCamShakeImpulse > 0) Shake();
}

// A stick leans rather than moves: its turn is a speed, times this frame's time.
float CameraScript::PadTurnDegrees() {
  return PAD_YAW_DEGREES_PER_SECOND * engine::Time::DeltaTime() * PlayerSettings::PadLookSensitivity();
}

void CameraScript::Turn() {
  newRotation = engine::Quaternion::Euler(v, h, 0);
  smoothRotation = engine::Quaternion::Slerp(smoothRotation, newRotation, SmoothingFraction(rotationDampening));
  // Rebuilt from pitch and yaw alone, so that no roll creeps in.
  const engine::Vector3 euler = smoothRotation.EulerAngles();
  smoothRotation = engine::Quaternion::Euler(euler.x, euler.y, 0);
  cameraTransform->SetRotation(smoothRotation);
}

// Each axis moves by at most a quarter of the impulse, so 0.2 gives up to 0.05 units either way.
void CameraScript::Shake() {
  const float i = fCamShakeImpulse;
  const engine::Vector3 offset{engine::Random::Range(-i, i) * 0.25f, engine::Random::Range(-i, i) * 0.25f,
                               engine::Random::Range(-i, i) * 0.25f};
  cameraTransform->SetLocalPosition(cameraTransform->LocalPosition() + offset);
  // Decay is proportional: 0.2 over a 0.02 s frame leaves 0.184. Such a decay only creeps towards
  // zero, so the cutoff below ends it; it also catches the negative result of a frame longer than
  // a quarter second.
  fCamShakeImpulse = i - engine::Time::DeltaTime() * i * 4;
  if (fCamShakeImpulse < 0.01f) fCamShakeImpulse = 0;
}
