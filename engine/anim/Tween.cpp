#include "engine/anim/Tween.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/TweenRecord.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// A record in `world`'s system, or nullptr (logged) when the world has none.
std::shared_ptr<TweenRecord> Make(World* world, float seconds, const Tracked* target, const std::string& what) {
  AnimSystem* system = world ? AnimSystem::Of(*world) : nullptr;
  if (!system) {
    Log::Error("No animation system runs in this world; the tween of ", what, " is skipped");
    return nullptr;
  }
  auto record = std::make_shared<TweenRecord>();
  record->duration = std::max(0.0f, seconds);
  if (target) {
    record->targetKey = target;
    record->targetLife = target->Life();
    record->hasTarget = true;
  }
  system->AddTween(record);
  return record;
}

template <class T, class Lerp>
std::shared_ptr<TweenRecord> MakeValue(World* world, float seconds, const Tracked* target, const std::string& what,
                                       std::function<T()> get, std::function<void(T)> set, T end, Lerp lerp) {
  auto record = Make(world, seconds, target, what);
  if (!record) return nullptr;
  auto from = std::make_shared<T>();
  record->begin = [from, get] { *from = get(); };
  record->apply = [from, set, end, lerp](float t) { set(lerp(*from, end, t)); };
  return record;
}

Vector2 Lerp2(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
float Lerp1(float a, float b, float t) { return math::Lerp(a, b, t); }

// Offsets from the rest position, one per leg of the shake; the last is zero so
// that the shake ends where it began.
std::vector<Vector3> ShakePath(float seconds, float strength, int vibrato, float randomness, bool fadeOut, bool flat) {
  const int legs = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 1)) * seconds));
  randomness = math::Clamp(randomness, 0, 180);
  std::vector<Vector3> path;
  float angle = Random::Range(0.0f, 360.0f);
  Vector3 direction =
      Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0) * Vector3::Forward();
  for (int leg = 0; leg < legs - 1; ++leg) {
    const float reach = fadeOut ? strength * static_cast<float>(legs - leg) / static_cast<float>(legs) : strength;
    if (flat) {
      if (leg > 0) angle = angle - 180 + Random::Range(-randomness, randomness);
      path.push_back(Vector3{std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD), 0} * reach);
    } else {
      if (leg > 0) {
        const Quaternion stray =
            Quaternion::Euler(Random::Range(-randomness, randomness), Random::Range(-randomness, randomness), 0);
        direction = (stray * -direction).Normalized();
      }
      path.push_back(direction * reach);
    }
  }
  path.push_back(Vector3::Zero());
  return path;
}

Vector3 AlongPath(const std::vector<Vector3>& path, float t) {
  const float legs = static_cast<float>(path.size());
  const float at = math::Clamp01(t) * legs;
  const int leg = std::min(static_cast<int>(at), static_cast<int>(path.size()) - 1);
  const Vector3 from = leg == 0 ? Vector3::Zero() : path[leg - 1];
  return Vector3::Lerp(from, path[leg], at - static_cast<float>(leg));
}

std::shared_ptr<TweenRecord> MakeShake(World* world, float seconds, const Tracked* target, const std::string& what,
                                       std::function<Vector3()> get, std::function<void(Vector3)> set, float strength,
                                       int vibrato, float randomness, bool fadeOut, bool flat) {
  auto record = Make(world, seconds, target, what);
  if (!record) return nullptr;
  struct Shake {
    Vector3 rest;
    std::vector<Vector3> path;
  };
  auto shake = std::make_shared<Shake>();
  record->ease = Ease::Linear;
  record->begin = [=] {
    shake->rest = get();
    shake->path = ShakePath(seconds, strength, vibrato, randomness, fadeOut, flat);
  };
  record->apply = [shake, set](float t) { set(shake->rest + AlongPath(shake->path, t)); };
  return record;
}

std::string Named(const SceneObject& object) { return "'" + object.GetTransform().Path() + "'"; }
std::string Named(const Component& component) { return "'" + component.GetTransform().Path() + "'"; }

std::shared_ptr<TweenRecord> FieldTween(Component& component, const std::string& field, std::vector<float> from,
                                        std::vector<float> to, float seconds) {
  const std::string what = Named(component) + " field '" + field + "'";
  const ClassInfo* info = component.Class();
  const FieldInfo* target = info ? info->FindField(field) : nullptr;
  if (!target) {
    Log::Error("Cannot tween ", what, ": its ", component.ClassName(), " has no such registered field");
    return nullptr;
  }
  auto record = Make(&component.GetWorld(), seconds, &component, what);
  if (!record) return nullptr;
  Ref<Component> owner(&component);
  auto refused = std::make_shared<bool>(false);
  record->apply = [owner, target, from, to, what, refused](float t) {
    Component* live = owner.Get();
    if (!live || *refused) return;
    Value value;
    if (from.size() == 1) {
      value = Value(static_cast<double>(math::Lerp(from[0], to[0], t)));
    } else {
      ValueList list;
      for (std::size_t i = 0; i < from.size(); ++i)
        list.emplace_back(static_cast<double>(math::Lerp(from[i], to[i], t)));
      value = Value(std::move(list));
    }
    NoReferences context;
    std::string error;
    if (!target->read(*live, value, context, error)) {
      *refused = true;
      Log::Error("Cannot tween ", what, ": ", error);
    }
  };
  return record;
}

}  // namespace

TweenHandle Tween::Move(SceneObject& object, Vector3 position, float seconds) {
  Transform* transform = &object.GetTransform();
  return TweenHandle(MakeValue<Vector3>(
      &object.GetWorld(), seconds, &object, Named(object), [transform] { return transform->Position(); },
      [transform](Vector3 v) { transform->SetPosition(v); }, position, Vector3::Lerp));
}

TweenHandle Tween::MoveLocal(SceneObject& object, Vector3 localPosition, float seconds) {
  Transform* transform = &object.GetTransform();
  return TweenHandle(MakeValue<Vector3>(
      &object.GetWorld(), seconds, &object, Named(object), [transform] { return transform->LocalPosition(); },
      [transform](Vector3 v) { transform->SetLocalPosition(v); }, localPosition, Vector3::Lerp));
}

TweenHandle Tween::Scale(SceneObject& object, Vector3 localScale, float seconds) {
  Transform* transform = &object.GetTransform();
  return TweenHandle(MakeValue<Vector3>(
      &object.GetWorld(), seconds, &object, Named(object), [transform] { return transform->LocalScale(); },
      [transform](Vector3 v) { transform->SetLocalScale(v); }, localScale, Vector3::Lerp));
}

TweenHandle Tween::Rotate(SceneObject& object, Vector3 localEulerDegrees, float seconds) {
  Transform* transform = &object.GetTransform();
  return TweenHandle(MakeValue<Quaternion>(
      &object.GetWorld(), seconds, &object, Named(object), [transform] { return transform->LocalRotation(); },
      [transform](Quaternion q) { transform->SetLocalRotation(q); }, Quaternion::Euler(localEulerDegrees),
      Quaternion::Slerp));
}

TweenHandle Tween::Shake(SceneObject& object, float seconds, float strength, int vibrato, float randomness,
                         bool fadeOut) {
  Transform* transform = &object.GetTransform();
  return TweenHandle(MakeShake(
      &object.GetWorld(), seconds, &object, Named(object), [transform] { return transform->LocalPosition(); },
      [transform](Vector3 v) { transform->SetLocalPosition(v); }, strength, vibrato, randomness, fadeOut, false));
}

TweenHandle Tween::Of(Component& owner, std::function<float()> get, std::function<void(float)> set, float end,
                      float seconds) {
  return TweenHandle(
      MakeValue<float>(&owner.GetWorld(), seconds, &owner, Named(owner), std::move(get), std::move(set), end, Lerp1));
}

TweenHandle Tween::Of(Component& owner, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                      float seconds) {
  return TweenHandle(
      MakeValue<Vector2>(&owner.GetWorld(), seconds, &owner, Named(owner), std::move(get), std::move(set), end, Lerp2));
}

TweenHandle Tween::Of(Component& owner, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                      engine::Color end, float seconds) {
  return TweenHandle(MakeValue<engine::Color>(&owner.GetWorld(), seconds, &owner, Named(owner), std::move(get),
                                              std::move(set), end, engine::Color::Lerp));
}

TweenHandle Tween::ShakeOf(Component& owner, std::function<Vector2()> get, std::function<void(Vector2)> set,
                           float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
  return TweenHandle(MakeShake(
      &owner.GetWorld(), seconds, &owner, Named(owner),
      [get = std::move(get)] {
        const Vector2 flat = get();
        return Vector3{flat.x, flat.y, 0};
      },
      [set = std::move(set)](Vector3 v) {
        set({v.x, v.y});
      },
      strength, vibrato, randomness, fadeOut, true));
}

TweenHandle Tween::Field(Component& component, const std::string& field, float from, float to, float seconds) {
  return TweenHandle(FieldTween(component, field, {from}, {to}, seconds));
}

TweenHandle Tween::Field(Component& component, const std::string& field, engine::Color from, engine::Color to,
                         float seconds) {
  return TweenHandle(FieldTween(component, field, {from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, seconds));
}

TweenHandle Tween::To(std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
  return TweenHandle(MakeValue<float>(World::CurrentOrNull(), seconds, nullptr, "a value", std::move(get),
                                      std::move(set), end, Lerp1));
}

TweenHandle Tween::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float seconds) {
  return TweenHandle(MakeValue<Vector2>(World::CurrentOrNull(), seconds, nullptr, "a value", std::move(get),
                                        std::move(set), end, Lerp2));
}

TweenHandle Tween::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float seconds) {
  return TweenHandle(MakeValue<Vector3>(World::CurrentOrNull(), seconds, nullptr, "a value", std::move(get),
                                        std::move(set), end, Vector3::Lerp));
}

TweenHandle Tween::To(std::function<engine::Color()> get, std::function<void(engine::Color)> set, engine::Color end,
                      float seconds) {
  return TweenHandle(MakeValue<engine::Color>(World::CurrentOrNull(), seconds, nullptr, "a value", std::move(get),
                                              std::move(set), end, engine::Color::Lerp));
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback, TimeMode clock) {
  auto record = Make(World::CurrentOrNull(), seconds, nullptr, "a delayed call");
  if (!record) return {};
  record->ease = Ease::Linear;
  record->clock = clock;
  record->action = std::move(callback);
  return TweenHandle(record);
}

Sequence Tween::NewSequence() {
  auto record = Make(World::CurrentOrNull(), 0, nullptr, "a sequence");
  if (!record) return {};
  record->isSequence = true;
  return Sequence(record);
}

int Tween::Kill(const Tracked& target, bool complete) {
  World* world = World::CurrentOrNull();
  AnimSystem* system = world ? AnimSystem::Of(*world) : nullptr;
  return system ? system->Kill(&target, complete) : 0;
}

bool Tween::IsTweening(const Tracked& target) {
  World* world = World::CurrentOrNull();
  AnimSystem* system = world ? AnimSystem::Of(*world) : nullptr;
  return system && system->IsTweening(&target);
}

}  // namespace engine
