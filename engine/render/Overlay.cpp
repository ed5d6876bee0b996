#include "engine/render/Overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawSprites.h"

namespace engine {

// Never destroyed: the class registry's default instances of drawing components are
// destroyed at exit, after a list made on first use would already be gone.
std::vector<OverlayDrawer*>& OverlayDrawer::All() {
  static auto* drawers = new std::vector<OverlayDrawer*>;
  return *drawers;
}

OverlayDrawer::OverlayDrawer() { All().push_back(this); }
OverlayDrawer::OverlayDrawer(const OverlayDrawer&) { All().push_back(this); }
OverlayDrawer::~OverlayDrawer() { std::erase(All(), this); }

int Overlay::Width() const { return Screen::Width(); }
int Overlay::Height() const { return Screen::Height(); }

void Overlay::DrawTexture(const Rect& screenRect, const std::string& texture, float angleDegrees, Vector2 pivot,
                          Color tint) {
  const int id = _sprites.Find(texture);
  if (id < 0) return;
  const float radians = angleDegrees * DEG_TO_RAD;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float height = static_cast<float>(Screen::Height());
  // Turned in overlay space (y down), then flipped into the list's y-up pixels.
  auto place = [&](Vector2 point) {
    const Vector2 d = point - pivot;
    const Vector2 turned{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    return Vector2{turned.x, height - turned.y};
  };
  const Vector2 topLeft{screenRect.x, screenRect.y};
  const Vector2 topRight{screenRect.x + screenRect.width, screenRect.y};
  const Vector2 bottomRight{screenRect.x + screenRect.width, screenRect.y + screenRect.height};
  const Vector2 bottomLeft{screenRect.x, screenRect.y + screenRect.height};
  const Vector2 corners[4] = {place(bottomLeft), place(bottomRight), place(topRight), place(topLeft)};
  const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  _list.AddQuad(corners, uvs, tint, id);
}

void Overlay::Run(World& world) {
  // A drawer may destroy or create others while drawing; walk a copy and re-check.
  const std::vector<OverlayDrawer*> drawers = OverlayDrawer::All();
  for (OverlayDrawer* drawer : drawers) {
    if (std::find(OverlayDrawer::All().begin(), OverlayDrawer::All().end(), drawer) == OverlayDrawer::All().end())
      continue;
    const auto* component = dynamic_cast<const Component*>(drawer);
    if (!component || !component->IsActiveAndEnabled() || &component->GetWorld() != &world) continue;
    drawer->OnOverlay(*this);
  }
}

}  // namespace engine
