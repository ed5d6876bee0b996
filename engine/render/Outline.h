// Outline: a highlight around an object. While it is enabled, the silhouette of
// every mesh on its object and the object's children is ringed by a band of
// `color`, drawn over the 3D scene by the outline pass; disabling it hides it.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class MeshRenderer;

class Outline : public Component {
 public:
  static constexpr float MAX_WIDTH = 16;          // pixels on the reference screen
  static constexpr float REFERENCE_HEIGHT = 720;  // widths are given for a screen this many pixels tall

  Color color{1, 0.85f, 0.3f, 1};  // alpha blends the band over what is behind it
  float width = 4;                 // pixels at REFERENCE_HEIGHT, scaled with the screen [Limit: 0..MAX_WIDTH]

  static void Describe(ClassBuilder<Outline>& c);

  // The meshes it rings: the enabled renderers of its object and of the active children.
  std::vector<MeshRenderer*> Meshes() const;
  // The band's width on a screen `screenHeight` pixels tall; a width outside its
  // limits is brought inside them and reported once for each such value.
  float PixelWidth(int screenHeight) const;

  void SetColor(Color value) { color = value; }
  void SetWidth(float value) { width = value; }

 private:
  mutable float _reportedWidth = 0;  // the last bad width told of; 0 is never bad
};

}  // namespace engine
