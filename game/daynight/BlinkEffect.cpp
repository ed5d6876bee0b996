/*
 * Turns game time into a blend factor on each update and writes the blended colour to the
 * material's emission. Awake finds the renderer that the other methods reach through a(); without
 * one, Update does nothing. Disable holds the factor at 0 until a routine turns the component off.
 */
#include "game/daynight/BlinkEffect.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void BlinkEffect::Describe(engine::ClassBuilder<BlinkEffect>& c) {
  c.Field("startColor", &BlinkEffect::startColor)
      .Field("endColor", &BlinkEffect::endColor)
      .Field("speed", &BlinkEffect::speed)
      .State("ren", &BlinkEffect::ren)
      .Method("Disable", &BlinkEffect::Disable);
}

void BlinkEffect::Awake() {
  ren = Object().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!ren) {
    engine::Log::Error("BlinkEffect on ", Name(), ": no renderer on the object or its children, nothing pulses");
    return;
  }
  a()->EnableKeyword(engine::Material::EMISSION_KEYWORD);
}

void BlinkEffect::Update() {
  engine::Material* material = a();
  if (!material) return;
  const float t = PingPong(engine::Time::GameTime(), speed);
  material->SetColor(engine::Material::EMISSION_COLOR, engine::Color::Lerp(startColor, endColor, t));
}

void BlinkEffect::Disable() {
  // Speed 0 makes PingPong return 0; the delay leaves Update time to write startColor before it
  // stops.
  speed = 0;
  StartRoutine(SwitchOffLater());
}

float BlinkEffect::PingPong(double time, float speed) {
  const double x = time * speed;
  // Wraps x into 0 to 2, which the next line folds: time 1.5 at speed 1 gives r 1.5 and t 0.5, on
  // the way back.
  const double r = x - 2 * std::floor(x / 2);
  const double t = 1 - std::fabs(std::min(r, 2.0) - 1);
  return engine::math::Clamp01(static_cast<float>(t));
}

engine::Material* BlinkEffect::a() const { return ren ? &ren->Material() : nullptr; }

engine::Routine BlinkEffect::SwitchOffLater() {
  co_await engine::WaitForSeconds{DISABLE_DELAY_SECONDS};
  SetEnabled(false);
}
