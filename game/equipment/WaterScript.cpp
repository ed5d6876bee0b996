/*
 * Each frame shifts the main texture of the object's own mesh renderer along x by speed times the
 * frame time; without a renderer, Start logs an error and Update does nothing.
 */
#include "game/equipment/WaterScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

void WaterScript::Describe(engine::ClassBuilder<WaterScript>& c) {
  c.Field("speed", &WaterScript::speed).State("offset", &WaterScript::offset);
}

void WaterScript::Start() {
  waterMaterial = GetComponent<engine::MeshRenderer>();
  if (!waterMaterial) engine::Log::Error("WaterScript on '", Object().Name(), "': no MeshRenderer to scroll");
}

void WaterScript::Update() {
  engine::MeshRenderer* surface = waterMaterial.Get();
  if (!surface) return;
  // At speed 0.5 a frame of 0.02 s adds 0.01 of a texture width.
  offset.x += speed * engine::Time::DeltaTime();
  surface->Material().SetTextureOffset(engine::Material::MAIN_TEXTURE, offset);
}
