// Rigidbody2D: makes the colliders of its object one body of the 2-D world. A
// dynamic body falls and is pushed, and writes its x/y position and z rotation back
// to the transform after each step; a kinematic one moves by its velocity (or
// MovePosition) and pushes dynamic ones; a static one stays where its transform is.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

inline std::span<const std::string_view> EnumNames(RigidbodyType2D) {
  static constexpr std::array<std::string_view, 3> NAMES{"Dynamic", "Kinematic", "Static"};
  static_assert(NamesMatchEnum<RigidbodyType2D>(NAMES));
  return NAMES;
}

template <>
struct FieldCodec<RigidbodyType2D> : NamedEnumCodec<RigidbodyType2D> {};

enum class ForceMode2D {
  Force,    // newtons, spread over one fixed step
  Impulse,  // newton-seconds, at once
};

inline std::span<const std::string_view> EnumNames(ForceMode2D) {
  static constexpr std::array<std::string_view, 2> NAMES{"Force", "Impulse"};
  static_assert(NamesMatchEnum<ForceMode2D>(NAMES));
  return NAMES;
}

template <>
struct FieldCodec<ForceMode2D> : NamedEnumCodec<ForceMode2D> {};

class Rigidbody2D : public Component {
 public:
  // The fields are read again before each step, so game code may set them directly;
  // velocity and angularVelocity also hold the body's motion after each step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;               // kg [> 0], whatever the shapes' sizes
  float gravityScale = 1;       // times the world's gravity; 0 floats
  float drag = 0;               // linear drag per second [>= 0]
  float angularDrag = 0.05f;    // [>= 0]
  bool freezeRotation = false;  // never turns about z
  Vector2 velocity;             // units per second
  float angularVelocity = 0;    // degrees per second about z, counter-clockwise

  static void Describe(ClassBuilder<Rigidbody2D>& c);

  // Only dynamic bodies take forces; the change reaches the body at the next step.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // AddForce(impulse, Impulse), for bindings and scripts.
  void AddImpulse(Vector2 impulse) { AddForce(impulse, ForceMode2D::Impulse); }
  // Kinematic bodies travel there during the next step, pushing what is in the way;
  // dynamic and static ones are placed there at that step.
  void MovePosition(Vector2 position);
  void MoveRotation(float degrees);  // about z
  void SetBodyType(RigidbodyType2D type) { bodyType = type; }
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DWorld;
  bool _hasTargetPosition = false;
  bool _hasTargetRotation = false;
  Vector2 _targetPosition;
  float _targetRotation = 0;
};

}  // namespace engine
