#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

using Move = FocusNavigator::Move;

std::optional<Rect> ScreenRectOf(const Selectable& control) {
  const UiRect* rect = control.GetComponent<UiRect>();
  if (!rect) return std::nullopt;
  const Rect screen = rect->ScreenRect();
  if (screen.width <= 0 || screen.height <= 0) return std::nullopt;
  return screen;
}

std::optional<Vector2> CentreOf(const Selectable& control) {
  const std::optional<Rect> rect = ScreenRectOf(control);
  return rect ? std::optional(rect->Center()) : std::nullopt;
}

bool Reaches(const World& world, Selectable& control) {
  if (!control.IsInteractable() || !InputGate::Admits(&control.Object())) return false;
  const std::optional<Vector2> centre = CentreOf(control);
  return centre && EventSystem::FindHandler(EventSystem::Raycast(world, *centre)) == &control;
}

Move DirectionHeld() {
  const auto key = [](Key k) { return Input::GetKey(k); };
  const auto pad = [](PadButton b) { return Input::GetPadButton(b); };
  const float x = Input::GetPadAxis(PadAxis::LeftX), y = Input::GetPadAxis(PadAxis::LeftY);
  if (key(Key::UpArrow) || pad(PadButton::DpadUp) || y < -FocusNavigator::STICK_PUSH) return Move::Up;
  if (key(Key::DownArrow) || pad(PadButton::DpadDown) || y > FocusNavigator::STICK_PUSH) return Move::Down;
  if (key(Key::LeftArrow) || pad(PadButton::DpadLeft) || x < -FocusNavigator::STICK_PUSH) return Move::Left;
  if (key(Key::RightArrow) || pad(PadButton::DpadRight) || x > FocusNavigator::STICK_PUSH) return Move::Right;
  return Move::None;
}

bool Overlap(float lowA, float highA, float lowB, float highB) { return lowA < highB && lowB < highA; }

// How far `to` lies from `from` going `move`. A control in line (its rectangle
// overlaps `from`'s across the way) is nearer than any that is not, so that the
// row just below wins over one further down straight under the centre; among the
// others, three times the distance aside counts against them.
float Cost(const Rect& from, const Rect& to, Move move) {
  const Vector2 d = to.Center() - from.Center();
  const bool vertical = move == Move::Up || move == Move::Down;
  float along = 0;
  switch (move) {
    case Move::Up:
      along = d.y;
      break;
    case Move::Down:
      along = -d.y;
      break;
    case Move::Right:
      along = d.x;
      break;
    case Move::Left:
      along = -d.x;
      break;
    default:
      return std::numeric_limits<float>::infinity();
  }
  if (along <= 1) return std::numeric_limits<float>::infinity();
  const bool inLine = vertical ? Overlap(from.x, from.x + from.width, to.x, to.x + to.width)
                               : Overlap(from.y, from.y + from.height, to.y, to.y + to.height);
  constexpr float OUT_OF_LINE = 1e6f;  // screen pixels: more than any distance in line
  return inLine ? along + 0.01f * std::abs(vertical ? d.x : d.y)
                : OUT_OF_LINE + along + 3 * std::abs(vertical ? d.x : d.y);
}

// Top to bottom, then left to right; controls within half a row count as one row.
bool ReadsBefore(Vector2 a, Vector2 b) {
  constexpr float ROW = 20;
  if (std::abs(a.y - b.y) > ROW) return a.y > b.y;
  return a.x < b.x;
}

void SwallowSubmit() {
  Input::Swallow(Key::Return);
  Input::Swallow(Key::Space);
  Input::Swallow(PadButton::A);
}

}  // namespace

std::vector<Selectable*> FocusNavigator::Reachable(const World& world) {
  std::vector<Selectable*> controls;
  for (SceneObject* object : EventSystem::DrawOrder(world))
    for (const auto& component : object->Components())
      if (auto* control = dynamic_cast<Selectable*>(component.get()); control && Reaches(world, *control))
        controls.push_back(control);
  return controls;
}

void FocusNavigator::BeginFrame() {
  World& world = World::Current();
  Process(world, static_cast<float>(world.GetTime().unscaledDeltaTime));
}

void FocusNavigator::Process(World& world, float realSeconds) {
  if (_standingAside) {
    _held = Move::None;
    return;
  }
  if (Input::LockState() == CursorLockMode::Locked) {
    Selectable::SetFocused(nullptr);
    _held = Move::None;
    return;
  }
  // A pointer at work takes over from the keys.
  if (Input::GetMouseButtonDown(0) || !Input::Touches().empty()) Selectable::SetFocused(nullptr);
  Selectable* focused = Selectable::Focused();
  if (focused && !Reaches(world, *focused)) Selectable::SetFocused(focused = nullptr);
  if ((Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::B)) && BackOut(world)) return;

  // Alt+Enter belongs to the window (fullscreen), not to the focused control.
  const bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
  const bool submit = (Input::GetKeyDown(Key::Return) && !alt) || Input::GetKeyDown(Key::Space) ||
                      Input::GetPadButtonDown(PadButton::A);
  if (submit && focused) {
    Press(*focused);
    return;
  }
  const Move move = ReadMove(realSeconds);
  if (move == Move::None && !submit) return;
  if (!focused) {
    // The first press shows where the focus is: the first control, in drawing order.
    const std::vector<Selectable*> controls = Reachable(world);
    if (!controls.empty()) Selectable::SetFocused(controls.front());
    if (submit) SwallowSubmit();
    return;
  }
  if (auto* slider = dynamic_cast<Slider*>(focused); slider && (move == Move::Left || move == Move::Right)) {
    const float step = slider->wholeNumbers ? 1 : (slider->maxValue - slider->minValue) / SLIDER_STEPS;
    slider->SetValue(slider->GetValue() + (move == Move::Right ? step : -step));
    return;
  }
  Go(world, move);
}

FocusNavigator::Move FocusNavigator::ReadMove(float realSeconds) {
  if (Input::GetKeyDown(Key::Tab)) {
    const bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
    return back ? Move::Previous : Move::Next;
  }
  const Move held = DirectionHeld();
  if (held != _held) {
    _held = held;
    _heldSeconds = 0;
    _nextRepeat = REPEAT_DELAY_SECONDS;
    return held;
  }
  if (held == Move::None) return Move::None;
  _heldSeconds += realSeconds;
  if (_heldSeconds < _nextRepeat) return Move::None;
  _nextRepeat += REPEAT_INTERVAL_SECONDS;
  return held;
}

void FocusNavigator::Go(const World& world, Move move) {
  Selectable* focused = Selectable::Focused();
  const std::vector<Selectable*> controls = Reachable(world);
  const std::optional<Rect> from = ScreenRectOf(*focused);
  if (!from || controls.empty()) return;
  if (move == Move::Next || move == Move::Previous) {
    std::vector<std::pair<Vector2, Selectable*>> reading;
    for (Selectable* control : controls) reading.emplace_back(*CentreOf(*control), control);
    std::stable_sort(reading.begin(), reading.end(),
                     [](const auto& a, const auto& b) { return ReadsBefore(a.first, b.first); });
    const auto at = std::find_if(reading.begin(), reading.end(), [&](const auto& r) { return r.second == focused; });
    const auto index = static_cast<std::size_t>(at - reading.begin());
    const std::size_t count = reading.size();
    Selectable::SetFocused(reading[(index + (move == Move::Next ? 1 : count - 1)) % count].second);
    return;
  }
  Selectable* best = nullptr;
  float bestCost = std::numeric_limits<float>::infinity();
  for (Selectable* control : controls) {
    const float cost = control == focused ? bestCost : Cost(*from, *ScreenRectOf(*control), move);
    if (cost < bestCost) best = control, bestCost = cost;
  }
  if (best) Selectable::SetFocused(best);
}

// The topmost way back a pointer could reach; the key that pressed it stays with the
// menu, so the game does not also take it (a pause menu under the panel stays).
bool FocusNavigator::BackOut(const World& world) {
  const std::vector<Selectable*> controls = Reachable(world);
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    auto* button = dynamic_cast<Button*>(*it);
    if (!button || !button->isCancel) continue;
    Input::Swallow(Key::Escape);
    Input::Swallow(PadButton::B);
    button->Click();
    return true;
  }
  return false;
}

// As a click would: the button or key that pressed it stays with the menu.
void FocusNavigator::Press(Selectable& control) {
  SwallowSubmit();
  if (auto* button = dynamic_cast<Button*>(&control)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
    toggle->Click();
  }
}

}  // namespace engine
