#include "game/player/FirstPersonController.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/GameActions.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"
#include "game/player/SimpleJoystick.h"
#include "game/speech/DialogueArea.h"

using engine::Input;
using engine::Key;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

// The strings stand apart from the member names: content refers to the strings, so renaming a
// member should leave its string as it is.
void FirstPersonController::Describe(engine::ClassBuilder<FirstPersonController>& c) {
  c.Field("MoveSpeed", &FirstPersonController::MoveSpeed)
      .Field("SprintSpeed", &FirstPersonController::SprintSpeed)
      .Field("SpeedChangeRate", &FirstPersonController::SpeedChangeRate)
      .Field("JumpHeight", &FirstPersonController::JumpHeight)
      .Field("Gravity", &FirstPersonController::Gravity)
      .Field("_terminalVelocity", &FirstPersonController::_terminalVelocity)
      .Field("Grounded", &FirstPersonController::Grounded)
      .Field("GroundedOffset", &FirstPersonController::GroundedOffset)
      .Field("GroundedRadius", &FirstPersonController::GroundedRadius)
      .Field("GroundLayers", &FirstPersonController::GroundLayers)
      .Field("Camera", &FirstPersonController::Camera)
      .Field("canJump", &FirstPersonController::canJump)
      .Field("isEnabled", &FirstPersonController::isEnabled)
      .Field("playerAnimator", &FirstPersonController::playerAnimator)
      .Field("animation_Hand", &FirstPersonController::animation_Hand)
      .Field("bobFrequency", &FirstPersonController::bobFrequency)
      .Field("bobAmplitude", &FirstPersonController::bobAmplitude)
      .Field("landingShakeDuration", &FirstPersonController::landingShakeDuration)
      .Field("landingShakeStrength", &FirstPersonController::landingShakeStrength)
      .Field("audioSourceWalk", &FirstPersonController::audioSourceWalk)
      .Field("WalkSoundPeriod", &FirstPersonController::WalkSoundPeriod)
      .Field("RotationSpeed", &FirstPersonController::RotationSpeed)
      .Field("JumpTimeout", &FirstPersonController::JumpTimeout)
      .Field("FallTimeout", &FirstPersonController::FallTimeout)
      .Field("TopClamp", &FirstPersonController::TopClamp)
      .Field("BottomClamp", &FirstPersonController::BottomClamp)
      .State("_speed", &FirstPersonController::_speed)
      .State("_verticalVelocity", &FirstPersonController::_verticalVelocity)
      .State("_canMove", &FirstPersonController::_canMove)
      .State("bobTimer", &FirstPersonController::bobTimer)
      .State("cameraInitialLocalPos", &FirstPersonController::cameraInitialLocalPos)
      .State("wasGroundedLastFrame", &FirstPersonController::wasGroundedLastFrame)
      .State("isLandingShakeActive", &FirstPersonController::isLandingShakeActive)
      .State("LastTimeWalkSound", &FirstPersonController::LastTimeWalkSound)
      .State("_input", &FirstPersonController::_input)
      .State("lastStaminaSpendTime", &FirstPersonController::lastStaminaSpendTime)
      .State("isRunning", &FirstPersonController::isRunning)
      .Method("Jump", &FirstPersonController::Jump)
      .Method("OnDialogueStarted", &FirstPersonController::OnDialogueStarted)
      .Method("OnDialogueEnded", &FirstPersonController::OnDialogueEnded);
}

float FirstPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
  // One turn only: 370 becomes 10 and 360 stays 360, while 800 becomes 440 and is left to the
  // clamp.
  if (lfAngle < -360) lfAngle += 360;
  if (lfAngle > 360) lfAngle -= 360;
  return engine::math::Clamp(lfAngle, lfMin, lfMax);
}

float FirstPersonController::RoundToThousandths(float value) {
  // nearbyint rounds in the default mode, which sends halves to even.
  return std::nearbyint(value * 1000.0f) / 1000.0f;
}

void FirstPersonController::Report(Missing what, const char* field, const char* step) {
  // One bit per kind of reference, and no step clears it. LateUpdate and HeadBob share the
  // camera's bit, Jump and Running the audio bit, so of two such steps just the first to fail is
  // logged.
  if (_reported & what) return;
  _reported |= what;
  engine::Log::Error("FirstPersonController on '", Name(), "': ", field, " is missing; ", step, " skipped");
}

void FirstPersonController::Awake() {
  Instance = this;
  _canMove = true;
  AdvancedGameManager::OnDayStarted.Subscribe(this, [this] {
    if (Instance.Get() == this) SetEnabled(true);
  });
}

void FirstPersonController::Start() {
  _controller = GetComponent<engine::CharacterController>();
  // Camera has to be set by now: the dip and the bob both place it relative to this position,
  // which is taken nowhere else.
  if (Camera) cameraInitialLocalPos = Camera->GetTransform().LocalPosition();
}

void FirstPersonController::Update() {
  // This switch and a missing manager stop the whole chain, falling included, but not LateUpdate:
  // the body goes on turning with the view.
  if (!isEnabled) return;
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager) {
    Report(MISSING_MANAGER, "AdvancedGameManager.Instance", "movement");
    return;
  }
  const bool desktop = manager->controllerType == ControllerType::PC;
  // Works with the Grounded of the frame before, since GroundedCheck follows; Move comes later and
  // applies the vertical speed set here.
  JumpAndGravity(desktop);
  GroundedCheck();
  LandingCheck();
  Move(desktop);
  HeadBob();
}

void FirstPersonController::LateUpdate() {
  if (!Camera) {
    Report(MISSING_CAMERA, "Camera", "turning the body");
    return;
  }
  engine::Transform& body = GetTransform();
  engine::Transform& view = Camera->GetTransform();
  // The camera is a child: turning the body must not turn the view a second time.
  const engine::Quaternion viewRotation = view.Rotation();
  const Vector3 bodyAngles = body.EulerAngles();
  // Only the yaw comes from the view. The body keeps its own pitch and roll, so looking up or down
  // does not tilt it.
  body.SetRotation(engine::Quaternion::Euler(bodyAngles.x, viewRotation.EulerAngles().y, bodyAngles.z));
  // With the body at yaw 10 and the view at 30, turning the body to 30 carries the child camera to
  // 50; writing the saved rotation back leaves it at 30.
  view.SetRotation(viewRotation);
}

void FirstPersonController::JumpAndGravity(bool desktop) {
  if (desktop && engine::InputActions::GetUp(GameActions::JUMP)) Jump();
  if (Grounded && _verticalVelocity < 0) _verticalVelocity = GROUNDED_PRESS;
  if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * Time::DeltaTime();
}

void FirstPersonController::Jump() {
  if (!canJump) return;
  // The launch speed that just reaches JumpHeight: the defaults give sqrt(1.2 * -2 * -15) = 6
  // units per second. Gravity has to be negative; with a positive one and a positive height the
  // root is NaN.
  _verticalVelocity = std::sqrt(JumpHeight * -2 * Gravity);
  Grounded = false;
  if (AudioManager* audio = AudioManager::Instance.Get())
    audio->Play_Jump();
  else
    Report(MISSING_AUDIO, "AudioManager.Instance", "a sound");
  StartRoutine(JumpCooldown());
}

// Jump tests canJump first, so a call during the wait does nothing, whether it comes from the key
// or from elsewhere.
engine::Routine FirstPersonController::JumpCooldown() {
  canJump = false;
  co_await engine::WaitForSeconds{JUMP_COOLDOWN};
  canJump = true;
}

void FirstPersonController::GroundedCheck() {
  const Vector3 position = GetTransform().Position();
  // The offset is subtracted, so the default -0.14 puts the centre 0.14 above the body's origin;
  // with radius 0.5 the sphere reaches 0.36 below it.
  const Vector3 center{position.x, position.y - GroundedOffset, position.z};
  Grounded = engine::Physics::CheckSphere(center, GroundedRadius, GroundLayers, engine::QueryTriggers::Ignore);
}

void FirstPersonController::LandingCheck() {
  // Starts on the change from air to ground only. wasGroundedLastFrame begins as true, so a body
  // placed on the ground does not dip in its first frame.
  if (Grounded && !wasGroundedLastFrame) StartRoutine(LandingDip());
  wasGroundedLastFrame = Grounded;
}

engine::Routine FirstPersonController::LandingDip() {
  isLandingShakeActive = true;
  float elapsed = 0;
  while (elapsed < landingShakeDuration) {
    // Half a sine wave downwards: 0 at the start, -0.08 at 0.05 s of the default 0.1 s, then back
    // towards 0. A duration of 0 never enters the loop, so nothing is divided by it.
    const float dip = std::sin(-engine::PI * elapsed / landingShakeDuration) * landingShakeStrength;
    if (Camera) Camera->GetTransform().SetLocalPosition(cameraInitialLocalPos + Vector3{0, dip, 0});
    elapsed += Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  // Hands the camera back to HeadBob, which eases away whatever dip the last frame left.
  isLandingShakeActive = false;
}

void FirstPersonController::Move(bool desktop) {
  // Returns before the controller is moved, so a held body neither walks nor falls; _input and
  // _speed keep their last values.
  if (!_canMove) {
    SetWalk(false);
    return;
  }
  if (desktop) {
    _input = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
  } else if (const SimpleJoystick* joystick = SimpleJoystick::Instance.Get()) {
    _input = {joystick->HorizontalValue, joystick->VerticalValue};
  } else {
    Report(MISSING_JOYSTICK, "SimpleJoystick.Instance", "touch movement");
    _input = {};
  }
  const bool still = _input.SquaredLength() < 1e-10f;
  // _input has to be filled first, because on touch Running decides by the joystick's pull.
  // Running in turn settles isRunning before Footstep reads it.
  const float targetSpeed = Running(desktop, still ? 0 : MoveSpeed);

  const float dt = Time::DeltaTime();
  // Closes a share of the gap each frame: at rate 10 and 0.02 s a fifth, so from rest towards 4
  // the speed goes 0.8, 1.44 and on. The clamp keeps a frame longer than 0.1 s from overshooting.
  _speed += (targetSpeed - _speed) * engine::math::Clamp01(dt * SpeedChangeRate);
  _speed = RoundToThousandths(_speed);

  Vector3 direction;
  if (still) {
    SetWalk(false);
    if (engine::Animation* sway = animation_Hand.Get(); sway && sway->IsPlaying()) sway->Stop();
  } else {
    const engine::Transform& body = GetTransform();
    direction = body.Right() * _input.x + body.Forward() * _input.y;
    Footstep();
    SetWalk(true);
  }
  // Analog input only steers: a half pull walks as fast as a full one.
  direction = direction.Normalized();
  engine::CharacterController* controller = _controller.Get();
  if (!controller) {
    Report(MISSING_CONTROLLER, "CharacterController", "moving the body");
    return;
  }
  controller->Move(direction * (_speed * dt) + Vector3{0, _verticalVelocity * dt, 0});
}

float FirstPersonController::Running(bool desktop, float targetSpeed) {
  if (desktop && engine::InputActions::GetUp(GameActions::RUN)) isRunning = false;
  const bool wantsToRun = desktop ? engine::InputActions::Get(GameActions::RUN)
                                  : std::fabs(_input.x) > TOUCH_RUN_PULL || std::fabs(_input.y) > TOUCH_RUN_PULL;
  if (!wantsToRun) return targetSpeed;
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) {
    Report(MISSING_HERO, "HeroPlayerScript.Instance", "running");
    return targetSpeed;
  }
  const float now = static_cast<float>(Time::GameTime());
  if (desktop && hero->Stamina <= MIN_RUNNING_STAMINA) {
    isRunning = false;
    AudioManager* audio = AudioManager::Instance.Get();
    if (!audio) {
      Report(MISSING_AUDIO, "AudioManager.Instance", "a sound");
      return targetSpeed;
    }
    // One-shots count as playing too, or the breathing would restart every frame.
    const engine::AudioSource* main = audio->audioSource.Get();
    if (!main || main->VoicesPlaying() == 0) audio->Play_Audio_Breathing();
    return targetSpeed;
  }
  // A tool in hand or a carried box spends the stamina but keeps the walking pace.
  if (HandsFree() && !hero->isHoldingBox) targetSpeed = SprintSpeed;
  isRunning = true;
  if (now - lastStaminaSpendTime > (desktop ? DESKTOP_SPEND_PERIOD : TOUCH_SPEND_PERIOD)) SpendStamina(*hero);
  return targetSpeed;
}

bool FirstPersonController::HandsFree() {
  const FPSHandRotator* hands = FPSHandRotator::Instance.Get();
  if (!hands) {
    Report(MISSING_HANDS, "FPSHandRotator.Instance", "sprinting");
    return false;
  }
  return hands->Current_HandType == Hand_Type::Free;
}

void FirstPersonController::SpendStamina(HeroPlayerScript& hero) {
  lastStaminaSpendTime = static_cast<float>(Time::GameTime());
  hero.Stamina -= 1;
  // Sent after the value has changed, so a listener that reads Stamina finds the new one.
  HeroPlayerScript::OnVitalsChanged.Invoke(Vital::Stamina);
}

void FirstPersonController::Footstep() {
  const float now = static_cast<float>(Time::GameTime());
  if (!(now > LastTimeWalkSound + WalkSoundPeriod)) return;
  if (engine::AudioSource* steps = audioSourceWalk.Get()) {
    steps->pitch = engine::Random::Range(1.0f, 1.5f);
    steps->Play();
  } else {
    Report(MISSING_WALK_SOURCE, "audioSourceWalk", "footsteps");
  }
  // Set even without a sound source; otherwise the code from here on would run every frame instead
  // of once per step.
  LastTimeWalkSound = now;
  if (engine::Animation* sway = animation_Hand.Get()) {
    if (!sway->IsPlaying()) sway->Play();
  } else {
    Report(MISSING_HAND_ANIMATION, "animation_Hand", "the hands' sway");
  }
  // The next gap is drawn from the pace of this step, so a change of pace is heard one step later.
  // The WalkSoundPeriod set in content governs the first step alone.
  WalkSoundPeriod = isRunning ? engine::Random::Range(0.25f, 0.5f) : engine::Random::Range(0.4f, 0.75f);
}

void FirstPersonController::HeadBob() {
  // The dip writes the same local position; bobbing meanwhile would pull the camera off its curve.
  if (isLandingShakeActive || !_canMove) return;
  if (!Camera) {
    Report(MISSING_CAMERA, "Camera", "the head bob");
    return;
  }
  engine::Transform& view = Camera->GetTransform();
  const float dt = Time::DeltaTime();
  if (_input.Length() > 0.1f && Grounded) {
    bobTimer += dt * (_speed > MoveSpeed ? bobFrequency * 1.5f : bobFrequency);
    // One turn of the phase moves the camera up and down once, 0.05 either way by default, and
    // sideways twice, 0.025 either way. The lerp below softens the jump into the curve when
    // walking begins.
    const Vector3 target = cameraInitialLocalPos +
                           Vector3{bobAmplitude * std::cos(2 * bobTimer) * 0.5f, bobAmplitude * std::sin(bobTimer), 0};
    view.SetLocalPosition(Vector3::Lerp(view.LocalPosition(), target, engine::math::Clamp01(dt * 10)));
  } else {
    // Eases home at half the rate used for the bob; the phase goes back to 0 so that each walk
    // enters the curve at the same point.
    view.SetLocalPosition(Vector3::Lerp(view.LocalPosition(), cameraInitialLocalPos, engine::math::Clamp01(dt * 5)));
    bobTimer = 0;
  }
}

void FirstPersonController::SetWalk(bool walking) {
  if (engine::Animator* animator = playerAnimator.Get())
    animator->SetBool("Walk", walking);
  else
    Report(MISSING_ANIMATOR, "playerAnimator", "the walking animation");
}

void FirstPersonController::OnEnable() {
  // The ids are kept so that OnDisable can remove exactly these two subscriptions; until the next
  // OnEnable neither event changes _canMove.
  _dialogueStarted =
      DialogueArea::OnDialogueStarted.Subscribe(this, [this](const std::string& name) { OnDialogueStarted(name); });
  _dialogueEnded =
      DialogueArea::OnDialogueEnded.Subscribe(this, [this](const std::string& name) { OnDialogueEnded(name); });
}

void FirstPersonController::OnDisable() {
  DialogueArea::OnDialogueStarted.Unsubscribe(_dialogueStarted);
  DialogueArea::OnDialogueEnded.Unsubscribe(_dialogueEnded);
}

// A plain flag, not a count, and SetCanMove writes it too: the last call wins, so one end releases
// the player however many starts came before.
void FirstPersonController::OnDialogueStarted(const std::string&) { _canMove = false; }

void FirstPersonController::OnDialogueEnded(const std::string&) { _canMove = true; }
