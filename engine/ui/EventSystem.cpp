#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMinimums.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

struct Placed {
  SceneObject* object;
  Rect rect;      // in the space of its nearest canvas
  Vector2 point;  // the probed screen point in that space
  bool ownsRect;  // it has a UiRect or a Canvas, not only its parent's rectangle
  float scale;    // that canvas's screen pixels per unit
};

std::vector<Canvas*> RootCanvases(const World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindAll<Canvas>()) {
    // The others are drawn inside their parents' trees.
    if (canvas->IsActiveAndEnabled() && canvas->SortsOnItsOwn()) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// Lays out as UiRect::CanvasRect does, in one pass from the top down.
void Place(SceneObject& object, const Rect& parentRect, Vector2 screenPoint, Vector2 parentPoint, float scale,
           std::vector<Placed>& out) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  Placed placed{&object, parentRect, parentPoint, false, scale};
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    placed = {&object, canvas->CanvasRect(), canvas->ToCanvas(screenPoint), true, canvas->ScaleFactor()};
  } else if (const UiRect* rect = object.GetComponent<UiRect>()) {
    placed.rect = rect->RectIn(parentRect);
    placed.ownsRect = true;
  }
  out.push_back(placed);
  for (Transform* child : object.GetTransform().Children()) {
    const Canvas* nested = child->Object().GetComponent<Canvas>();
    if (nested && nested->overrideSorting && nested->IsActiveAndEnabled()) continue;  // placed in its own turn
    Place(child->Object(), placed.rect, screenPoint, placed.point, placed.scale, out);
  }
}

std::vector<Placed> Layout(const World& world, Vector2 screenPoint) {
  std::vector<Placed> placed;
  for (Canvas* canvas : RootCanvases(world)) {
    const Vector2 point = canvas->ToCanvas(screenPoint);
    Place(canvas->Object(), canvas->CanvasRect(), screenPoint, point, canvas->ScaleFactor(), placed);
  }
  return placed;
}

bool IsRaycastTarget(const SceneObject& object) {
  const Image* image = object.GetComponent<Image>();
  return image && image->raycastTarget && image->IsActiveAndEnabled();
}

// A control of its own (a button, a joystick's zone), not a picture inside one.
bool HandlesPointers(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get())) return true;
  return false;
}

float DistanceOutside(const Rect& rect, Vector2 point) {
  const float dx = std::max({rect.x - point.x, 0.0f, point.x - (rect.x + rect.width)});
  const float dy = std::max({rect.y - point.y, 0.0f, point.y - (rect.y + rect.height)});
  return std::sqrt(dx * dx + dy * dy);
}

PointerHandler* AsHandler(const Ref<Component>& component) {
  Component* live = component.Get();
  return live && live->IsActiveAndEnabled() ? dynamic_cast<PointerHandler*>(live) : nullptr;
}

}  // namespace

std::vector<SceneObject*> EventSystem::DrawOrder(const World& world) {
  std::vector<SceneObject*> order;
  for (const Placed& placed : Layout(world, {})) order.push_back(placed.object);
  return order;
}

// The topmost target under the point, unless it is no control itself (a backdrop, the look
// pad) and a control drawn above it is within a fingertip (UiMinimums::TouchTarget): then the
// nearest such control. A finger on a control always gets that control.
SceneObject* EventSystem::Raycast(const World& world, Vector2 screenPoint) {
  const std::vector<Placed> placed = Layout(world, screenPoint);
  SceneObject* near = nullptr;
  float nearest = 0;
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!it->ownsRect || !IsRaycastTarget(*it->object)) continue;
    if (it->rect.Contains(it->point)) {
      if (near && !dynamic_cast<Selectable*>(FindHandler(it->object))) return near;
      return it->object;
    }
    if (!HandlesPointers(*it->object) || !UiMinimums::TouchTarget(it->rect, it->scale).Contains(it->point)) continue;
    const float distance = DistanceOutside(it->rect, it->point);
    if (!near || distance < nearest) {
      near = it->object;
      nearest = distance;
    }
  }
  return near;
}

Component* EventSystem::FindHandler(SceneObject* object) {
  for (const Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent())
    for (const auto& component : node->Object().Components())
      if (component->IsActiveAndEnabled() && dynamic_cast<PointerHandler*>(component.get())) return component.get();
  return nullptr;
}

void EventSystem::BeginFrame() { Process(World::Current()); }

void EventSystem::Process(World& world) {
  if (!InputGate::IsHeld()) {
    ProcessMouse(world);
    ProcessTouches(world);
    return;
  }
  // Under a gate the pointers serve its holder alone: presses begun on the game end
  // unclicked, and the holder's own objects hear the pointers through the gate.
  for (std::size_t i = 0; i < _pointers.size();) {
    const Pointer& pointer = _pointers[i];
    const Component* handler = pointer.handler.Get();
    if (!handler || InputGate::Admits(&handler->Object())) {
      ++i;
      continue;
    }
    Release(world, pointer.id, pointer.position, true);
  }
  InputGate::Pass pass;
  ProcessMouse(world);
  ProcessTouches(world);
}

void EventSystem::ProcessMouse(World& world) {
  if (Input::MouseActsAsTouch()) {
    // The mouse is touch 0 now; a press it began as the mouse ends unclicked.
    if (Pointer* mouse = Find(MOUSE_POINTER_ID)) Release(world, MOUSE_POINTER_ID, mouse->position, true);
    return;
  }
  const Vector2 position = Input::MousePosition();
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  if (Pointer* mouse = Find(MOUSE_POINTER_ID)) {
    if (position != mouse->position) Move(MOUSE_POINTER_ID, position, position - mouse->position);
    const bool held = Input::GetMouseButton(0);
    // Without a release seen (input was reset), the press ends unclicked.
    if (up || !held) Release(world, MOUSE_POINTER_ID, position, !up);
    // Released and pressed again within the frame.
    if (up && down && held) Press(world, MOUSE_POINTER_ID, position);
    return;
  }
  if (down) Press(world, MOUSE_POINTER_ID, position);
  // Pressed and released within the frame: still a click.
  if (down && up) Release(world, MOUSE_POINTER_ID, position, false);
}

void EventSystem::ProcessTouches(World& world) {
  const std::vector<Touch> touches = Input::Touches();  // a copy: handlers may feed input
  for (const Touch& touch : touches) {
    const int id = touch.fingerId;
    Pointer* pointer = Find(id);
    if (touch.phase == TouchPhase::Began && pointer) {
      Release(world, id, pointer->position, true);  // its end was never seen
      pointer = nullptr;
    }
    if (!pointer) {
      if (touch.phase == TouchPhase::Canceled) continue;
      // A touch that began unseen (or began and ended within the frame) presses where it is.
      Press(world, id, touch.position);
    } else if (touch.deltaPosition != Vector2{}) {
      Move(id, touch.position, touch.deltaPosition);
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
      Release(world, id, touch.position, touch.phase == TouchPhase::Canceled);
  }
  // Presses whose touch has gone without an end.
  for (std::size_t i = 0; i < _pointers.size();) {
    const int id = _pointers[i].id;
    const bool present = std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (id == MOUSE_POINTER_ID || present) {
      ++i;
      continue;
    }
    Release(world, id, _pointers[i].position, true);
  }
}

EventSystem::Pointer* EventSystem::Find(int id) {
  for (Pointer& pointer : _pointers)
    if (pointer.id == id) return &pointer;
  return nullptr;
}

void EventSystem::Press(World& world, int id, Vector2 position) {
  Component* handler = FindHandler(Raycast(world, position));
  if (handler && !InputGate::Admits(&handler->Object())) handler = nullptr;
  _pointers.push_back(Pointer{id, Ref<Component>(handler), position, position});
  if (PointerHandler* target = AsHandler(handler))
    target->OnPointerDown({id, position, {}, position, &handler->Object()});
}

void EventSystem::Move(int id, Vector2 position, Vector2 delta) {
  Pointer* pointer = Find(id);
  if (!pointer) return;
  pointer->position = position;
  const Ref<Component> handler = pointer->handler;
  const Vector2 pressPosition = pointer->pressPosition;
  if (PointerHandler* target = AsHandler(handler))
    target->OnDrag({id, position, delta, pressPosition, &handler->Object()});
}

void EventSystem::Release(World& world, int id, Vector2 position, bool canceled) {
  Pointer* pointer = Find(id);
  if (!pointer) return;
  const Pointer released = *pointer;
  std::erase_if(_pointers, [id](const Pointer& p) { return p.id == id; });
  PointerHandler* target = AsHandler(released.handler);
  if (!target) return;
  const PointerEventData data{id, position, position - released.position, released.pressPosition,
                              &released.handler->Object()};
  target->OnPointerUp(data);
  if (canceled || FindHandler(Raycast(world, position)) != released.handler.Get()) return;
  if (PointerHandler* clicked = AsHandler(released.handler)) clicked->OnPointerClick(data);
}

}  // namespace engine
