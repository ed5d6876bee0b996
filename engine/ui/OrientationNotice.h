// The request to turn a phone sideways: the game is laid out for a wide screen, so while
// the screen stands upright a notice covers it (and takes the taps meant for what it
// hides), in the player's language ("turn_sideways"), until the screen is turned.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

class OrientationNotice : public Component {
 public:
  static constexpr const char* PHRASE = "turn_sideways";
  static constexpr int SORTING_ORDER = 30000;  // over every canvas of the game, ads included
  static constexpr int FONT_SIZE = 96;         // reference pixels

  // Builds the notice on its own canvas, kept across scene loads; call once a run.
  static OrientationNotice& Create(World& world);

  static void Describe(ClassBuilder<OrientationNotice>&) {}
  void Update() override;
  // Taller than wide.
  static bool Upright();
  // What covers the game while upright: shown only then.
  SceneObject* Cover() const { return _cover.Get(); }

 private:
  Ref<SceneObject> _cover;
};

}  // namespace engine
