// FirstPersonController: the player's body. Walks by the keyboard axes or the
// on-screen joystick, runs while stamina lasts, jumps, falls, tests the ground,
// dips the camera on landing and bobs it while walking; the body copies the
// camera's yaw late in the frame. Moves through the engine's CharacterController
// and reads AdvancedGameManager, HeroPlayerScript, FPSHandRotator and SimpleJoystick.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class CharacterController;
}  // namespace engine
class HeroPlayerScript;

class FirstPersonController : public engine::Component {
 public:
  static inline engine::Ref<FirstPersonController> Instance;  // the last one created

  static constexpr float JUMP_COOLDOWN = 1;            // seconds of game time between jumps
  static constexpr float GROUNDED_PRESS = -2;          // vertical speed that keeps a grounded body on the ground
  static constexpr float MIN_RUNNING_STAMINA = 4;      // desktop running needs more than this
  static constexpr float DESKTOP_SPEND_PERIOD = 0.1f;  // seconds between stamina spends while running
  static constexpr float TOUCH_SPEND_PERIOD = 0.05f;
  static constexpr float TOUCH_RUN_PULL = 0.75f;  // joystick pull on one axis that counts as running

  float MoveSpeed = 4;         // m/s walking [> 0]
  float SprintSpeed = 6;       // m/s running, while stamina lasts [>= MoveSpeed]
  float SpeedChangeRate = 10;  // fraction of the way to the wanted speed per second [> 0; >= 60 reaches it in a frame]
  float JumpHeight = 1.2f;     // m the feet rise [>= 0]
  float Gravity = -15;         // m/s^2, downwards [< 0]
  bool Grounded = true;
  float GroundedOffset = -0.14f;  // the ground sphere's centre sits this far below the body's origin
  float GroundedRadius = 0.5f;    // m, the ground test's sphere [> 0]
  engine::LayerMask GroundLayers = engine::LayerBit(0);  // the body's own layer must not be among them
  engine::Ref<engine::SceneObject> Camera;               // a child of the body
  bool canJump = true;
  bool isEnabled = true;                          // master switch of the per-frame step
  engine::Ref<engine::Animator> playerAnimator;   // gets the boolean "Walk"
  engine::Ref<engine::Animation> animation_Hand;  // the hands' sway while walking
  float bobFrequency = 1.5f;                      // radians of bob phase per second
  float bobAmplitude = 0.05f;                     // units
  float bobTimer = 0;
  engine::Vector3 cameraInitialLocalPos;  // the camera's rest position, taken at start
  bool wasGroundedLastFrame = true;
  bool isLandingShakeActive = false;
  float landingShakeDuration = 0.1f;   // seconds
  float landingShakeStrength = 0.08f;  // units
  engine::Ref<engine::AudioSource> audioSourceWalk;
  float LastTimeWalkSound = 0;     // game time
  float WalkSoundPeriod = 0.5f;    // seconds between footsteps [> 0]
  float lastStaminaSpendTime = 0;  // game time
  bool isRunning = false;
  // Read by no step; kept so that content written for them loads.
  float RotationSpeed = 1;
  float JumpTimeout = 0.1f;
  float FallTimeout = 0.15f;
  float TopClamp = 90;
  float BottomClamp = -90;

  static void Describe(engine::ClassBuilder<FirstPersonController>& c);

  // Brings an angle past +-360 one turn back, then clamps it to [lfMin, lfMax].
  static float ClampAngle(float lfAngle, float lfMin, float lfMax);
  // To three decimals, an exact half going to the even thousandth.
  static float RoundToThousandths(float value);

  void Jump();
  void OnDialogueStarted(const std::string& objectiveName);
  void OnDialogueEnded(const std::string& objectiveName);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  float Speed() const { return _speed; }
  float VerticalVelocity() const { return _verticalVelocity; }
  float TerminalVelocity() const { return _terminalVelocity; }
  bool CanMove() const { return _canMove; }
  // Story sequences hold the player still while the light changes.
  void SetCanMove(bool canMove) { _canMove = canMove; }
  engine::Vector2 MoveInput() const { return _input; }

 private:
  enum Missing : std::uint32_t {
    MISSING_MANAGER = 1,
    MISSING_CONTROLLER = 2,
    MISSING_CAMERA = 4,
    MISSING_HERO = 8,
    MISSING_HANDS = 16,
    MISSING_JOYSTICK = 32,
    MISSING_AUDIO = 128,
    MISSING_ANIMATOR = 256,
    MISSING_HAND_ANIMATION = 512,
    MISSING_WALK_SOURCE = 1024,
  };
  // Logs a missing reference once, so that an incomplete scene does not flood the log.
  void Report(Missing what, const char* field, const char* step);

  void JumpAndGravity(bool desktop);
  void GroundedCheck();
  void LandingCheck();
  void Move(bool desktop);
  float Running(bool desktop, float targetSpeed);
  void SpendStamina(HeroPlayerScript& hero);
  bool HandsFree();
  void Footstep();
  void HeadBob();
  void SetWalk(bool walking);
  engine::Routine JumpCooldown();
  engine::Routine LandingDip();

  float _terminalVelocity = 53;
  float _speed = 0;
  float _verticalVelocity = 0;
  bool _canMove = true;
  engine::Vector2 _input;
  engine::Ref<engine::CharacterController> _controller;
  std::uint32_t _reported = 0;
  engine::SubscriptionId _dialogueStarted = 0;
  engine::SubscriptionId _dialogueEnded = 0;
};
