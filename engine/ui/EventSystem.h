// Pointer events for the user interface: the mouse and touches, hit-tested
// through the rectangles in drawing order and delivered to PointerHandler
// components. Relies on engine/input for this frame's pointer state.
#pragma once

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Add it to the world after the input sources, so that it sees this frame's input.
class EventSystem : public EngineSystem {
 public:
  void BeginFrame() override;
  // Routes this frame's pointer input in `world`: the left mouse button as pointer
  // -1 (unless the mouse acts as touch 0), and every touch by its finger id.
  void Process(World& world);

  // Every active object under the canvases, in drawing order: canvases by
  // sortingOrder (ties in creation order), each tree depth first in sibling order,
  // so that a child draws over its parent.
  static std::vector<SceneObject*> DrawOrder(const World& world);
  // The topmost object under `screenPoint` with an enabled Image marked raycastTarget
  // and a rectangle of its own (a UiRect or a Canvas); nullptr over nothing. A control
  // drawn smaller than a fingertip is hit within one (UiMinimums::TouchTarget) where no
  // other control is under the point.
  static SceneObject* Raycast(const World& world, Vector2 screenPoint);
  // The first enabled PointerHandler component from `object` up through its parents.
  static Component* FindHandler(SceneObject* object);

 private:
  struct Pointer {
    int id = MOUSE_POINTER_ID;
    Ref<Component> handler;
    Vector2 pressPosition;
    Vector2 position;
  };

  void ProcessMouse(World& world);
  void ProcessTouches(World& world);
  void Press(World& world, int id, Vector2 position);
  void Move(int id, Vector2 position, Vector2 delta);
  void Release(World& world, int id, Vector2 position, bool canceled);
  Pointer* Find(int id);

  std::vector<Pointer> _pointers;  // those pressed now
};

}  // namespace engine
