// WaterScript: makes a water surface flow by scrolling its texture sideways.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

class WaterScript : public engine::Component {
 public:
  float speed = 0.5f;                               // texture widths per second
  engine::Ref<engine::MeshRenderer> waterMaterial;  // the surface's own, taken at start
  engine::Vector2 offset;

  static void Describe(engine::ClassBuilder<WaterScript>& c);

  void Start() override;
  void Update() override;
};
