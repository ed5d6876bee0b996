// The immediate-mode overlay: drawn every frame under the canvases, by whatever
// OverlayDrawer components ask for in that frame. Overlay coordinates are screen
// pixels with the origin at the top-left corner and y down; a positive angle
// therefore turns clockwise on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Overlay;
class UiDrawList;
class UiDrawSprites;
class World;

// Implemented by components that draw in the overlay pass. Only drawers that are
// components, active and enabled, in the world being drawn, are called; in the
// order they were made.
class OverlayDrawer {
 public:
  virtual void OnOverlay(Overlay& overlay) = 0;

 protected:
  OverlayDrawer();
  ~OverlayDrawer();
  OverlayDrawer(const OverlayDrawer&);
  OverlayDrawer& operator=(const OverlayDrawer&) = default;

 private:
  friend class Overlay;
  static std::vector<OverlayDrawer*>& All();
};

class Overlay {
 public:
  Overlay(UiDrawList& list, UiDrawSprites& sprites) : _list(list), _sprites(sprites) {}

  int Width() const;  // screen pixels
  int Height() const;

  // Draws the sprite named `texture` stretched over `screenRect` (x, y its top-left
  // corner), turned `angleDegrees` about `pivot`, a point in overlay coordinates.
  // A missing texture draws nothing (warned once).
  void DrawTexture(const Rect& screenRect, const std::string& texture, float angleDegrees = 0, Vector2 pivot = {},
                   Color tint = {});

  // Calls every live drawer of `world`.
  void Run(World& world);

 private:
  UiDrawList& _list;
  UiDrawSprites& _sprites;
};

}  // namespace engine
