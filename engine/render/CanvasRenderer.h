// Draws every screen-space canvas after the 3D pass, then the overlay pass:
// images (sprite or colour, tint, fills), texts, button looks, slider fills and
// toggle checkmarks, in canvas sorting order and sibling order, depth first.
// Building the frame's geometry needs no GL context; drawing it does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawSprites.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Image;
class Selectable;
class UiDrawDevice;

class CanvasRenderer : public EngineSystem {
 public:
  static constexpr const char* FONT_FILE = "fonts/DejaVuSans.ttf";  // under the content folder
  // Installed with the game's packages (fonts-dejavu-core); drawn when the content's font is damaged.
  static constexpr const char* BUILT_IN_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* SLIDER_FILL_SPRITE = "slider_fill";
  static constexpr const char* CHECKMARK_SPRITE = "checkmark";
  static constexpr Color SLIDER_FILL_COLOR{1.0f, 0.83f, 0.42f, 1.0f};
  static constexpr Color CHECKMARK_COLOR{0.2f, 0.2f, 0.2f, 1.0f};
  static constexpr float PRESSED_BRIGHTNESS = 0.75f;  // pressed buttons darken their image by this
  static constexpr float DISABLED_GREYING = 0.6f;     // 0 keeps the colour, 1 is plain grey
  static constexpr float DISABLED_OPACITY = 0.5f;
  // The focused control (keyboard and controller menus): a frame around it, in screen
  // pixels, and a little brighter image.
  static constexpr Color FOCUS_FRAME_COLOR{1.0f, 0.84f, 0.31f, 1.0f};
  static constexpr float FOCUS_FRAME_PIXELS = 4;
  static constexpr float FOCUS_BRIGHTNESS = 1.2f;

  explicit CanvasRenderer(const std::filesystem::path& contentRoot);
  ~CanvasRenderer() override;
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // Needs the window's GL context to be current. Until it succeeds Draw() draws
  // nothing and makes no GL call, which is how headless runs go.
  bool InitializeGraphics(std::string& error);
  // Frees the GL objects; the context must still be current.
  void ShutdownGraphics();
  bool HasGraphics() const { return _device != nullptr; }

  // Draws the current world.
  void Draw() override;

  // This frame's geometry: every canvas of `world`, then its overlay drawers.
  const UiDrawList& BuildFrame(World& world);
  const UiDrawList& DrawList() const { return _list; }

  // The colour an Image on the same object as `control` is drawn with: darker
  // while it is pressed, greyed and half transparent while not interactable.
  static Color LookOf(Color color, const Selectable* control);

  Font& GetFont();  // baked on first use
  UiDrawSprites& Sprites() { return _sprites; }
  Overlay& GetOverlay() { return _overlay; }

 private:
  void DrawTree(const SceneObject& object, const Rect& parentRect, const Canvas& canvas);
  void DrawImage(const Image& image, const Rect& screenRect, const Selectable* control);
  // Turned `degrees` counter-clockwise about `pivot` (screen pixels) when not 0.
  void DrawFocusFrame(const Rect& screenRect);
  void DrawSprite(const std::string& sprite, const Rect& screenRect, Color color, FillMethod method, float amount,
                  float degrees = 0, Vector2 pivot = {});

  std::filesystem::path _fontFile;
  Font _font;
  bool _fontTried = false;
  UiDrawSprites _sprites;
  UiDrawList _list;
  Overlay _overlay;
  std::vector<FillVertex> _scratch;
  std::vector<GlyphQuad> _glyphs;
  std::unique_ptr<UiDrawDevice> _device;
};

}  // namespace engine
