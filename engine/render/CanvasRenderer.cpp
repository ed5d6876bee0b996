#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/UiDrawDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMinimums.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

bool Visible(Color color, const Rect& rect) { return color.a > 0 && rect.width > 0 && rect.height > 0; }

}  // namespace

// _overlay is built from _list and _sprites, so the class must declare it after them: members are
// initialized in declaration order.
CanvasRenderer::CanvasRenderer(const std::filesystem::path& contentRoot)
    : _fontFile(contentRoot / FONT_FILE), _sprites(contentRoot / "sprites"), _overlay(_list, _sprites) {}

// Defined here because deleting the UiDrawDevice needs its full type, which the header only
// forward-declares.
CanvasRenderer::~CanvasRenderer() = default;

bool CanvasRenderer::InitializeGraphics(std::string& error) {
  // The device stays local until it has initialized, so a failure leaves _device unchanged.
  auto device = std::make_unique<UiDrawDevice>();
  if (!device->Initialize(error)) {
    error = "the user interface cannot be drawn: " + error;
    return false;
  }
  _device = std::move(device);
  return true;
}

void CanvasRenderer::ShutdownGraphics() { _device.reset(); }

void CanvasRenderer::Draw() {
  World* world = World::CurrentOrNull();
  if (!_device || !world) return;
  BuildFrame(*world);
  _device->Render(_list, _font, _sprites, Screen::Width(), Screen::Height());
}

Font& CanvasRenderer::GetFont() {
  // The flag is set before loading, so a font that fails is tried and logged once, not on every
  // frame. The result may still be unloaded; callers test IsLoaded().
  if (!_fontTried) {
    _fontTried = true;
    std::string error;
    if (_font.Load(_fontFile, error)) return _font;
    Log::Error(error, "; texts fall back to the built-in font ", BUILT_IN_FONT_FILE);
    if (!_font.Load(BUILT_IN_FONT_FILE, error)) Log::Error("Texts are not drawn: ", error);
  }
  return _font;
}

Color CanvasRenderer::LookOf(Color color, const Selectable* control) {
  if (!control) return color;
  if (!control->interactable) {
    const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {math::Lerp(color.r, grey, DISABLED_GREYING), math::Lerp(color.g, grey, DISABLED_GREYING),
            math::Lerp(color.b, grey, DISABLED_GREYING), color.a * DISABLED_OPACITY};
  }
  if (control->IsPressed())
    return {color.r * PRESSED_BRIGHTNESS, color.g * PRESSED_BRIGHTNESS, color.b * PRESSED_BRIGHTNESS, color.a};
  if (control->HasFocus()) {
    const auto lit = [](float channel) { return std::min(channel * FOCUS_BRIGHTNESS + 0.05f, 1.0f); };
    return {lit(color.r), lit(color.g), lit(color.b), color.a};
  }
  return color;
}

void CanvasRenderer::DrawFocusFrame(const Rect& r) {
  const float t = FOCUS_FRAME_PIXELS;
  _list.AddRect({r.x - t, r.y - t, r.width + 2 * t, t}, FOCUS_FRAME_COLOR);
  _list.AddRect({r.x - t, r.y + r.height, r.width + 2 * t, t}, FOCUS_FRAME_COLOR);
  _list.AddRect({r.x - t, r.y, t, r.height}, FOCUS_FRAME_COLOR);
  _list.AddRect({r.x + r.width, r.y, t, r.height}, FOCUS_FRAME_COLOR);
}

const UiDrawList& CanvasRenderer::BuildFrame(World& world) {
  _list.Clear();
  std::vector<Canvas*> canvases = world.Live<Canvas>();
  std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->SortsOnItsOwn(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // The overlay's marks belong to the world (a task's pointer): under every canvas, so
  // that the HUD, the popups, the menus and the ads over them stay readable.
  _overlay.Run(world);
  for (Canvas* canvas : canvases) DrawTree(canvas->Object(), canvas->CanvasRect(), *canvas);
  return _list;
}

void CanvasRenderer::DrawTree(const SceneObject& object, const Rect& parentRect, const Canvas& canvas) {
  if (!object.ActiveSelf() || object.IsDestroying()) return;
  const UiRect* layout = nullptr;
  const Canvas* ownCanvas = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
  const Selectable* control = nullptr;
  for (const auto& owned : object.Components()) {
    const Component* component = owned.get();
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* found = dynamic_cast<const UiRect*>(component)) layout = layout ? layout : found;
    if (auto* found = dynamic_cast<const Canvas*>(component)) ownCanvas = ownCanvas ? ownCanvas : found;
    if (auto* found = dynamic_cast<const Image*>(component)) image = image ? image : found;
    if (auto* found = dynamic_cast<const Text*>(component)) text = text ? text : found;
    if (auto* found = dynamic_cast<const Selectable*>(component)) control = control ? control : found;
  }
  // As UiRect lays out: an object on a Canvas is the whole canvas.
  const Rect rect = ownCanvas ? ownCanvas->CanvasRect() : (layout ? layout->RectIn(parentRect) : parentRect);
  const Rect screen = canvas.ToScreen(rect);

  if (image) DrawImage(*image, screen, control);
  if (control && control->HasFocus() && control->interactable) DrawFocusFrame(screen);
  if (const auto* slider = dynamic_cast<const Slider*>(control)) {
    DrawSprite(SLIDER_FILL_SPRITE, screen, LookOf(SLIDER_FILL_COLOR, slider), FillMethod::Horizontal,
               slider->NormalizedValue());
  }
  if (const auto* toggle = dynamic_cast<const Toggle*>(control); toggle && toggle->IsOn()) {
    const float side = std::min(screen.width, screen.height);
    const Rect box{screen.x + (screen.width - side) * 0.5f, screen.y + (screen.height - side) * 0.5f, side, side};
    DrawSprite(CHECKMARK_SPRITE, box, LookOf(CHECKMARK_COLOR, toggle), FillMethod::None, 1);
  }
  if (text && !text->text.empty() && text->color.a > 0) {
    Font& font = GetFont();
    if (font.IsLoaded()) {
      _glyphs.clear();
      font.Layout(text->text, UiMinimums::TextSize(text->fontSize, canvas.ScaleFactor()), rect, text->alignment,
                  _glyphs);
      for (const GlyphQuad& glyph : _glyphs)
        _list.AddRect(canvas.ToScreen(glyph.rect), text->color, UI_TEXTURE_FONT, glyph.uv);
    }
  }

  for (Transform* child : object.GetTransform().Children()) {
    const Canvas* nested = child->Object().GetComponent<Canvas>();
    if (nested && nested->overrideSorting && nested->IsActiveAndEnabled()) continue;  // drawn in its own place
    DrawTree(child->Object(), rect, canvas);
  }
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& screenRect, const Selectable* control) {
  // An image turns with its own z rotation about its pivot (an arrow pointing somewhere);
  // the layout itself never turns.
  const float degrees = image.GetTransform().LocalEulerAngles().z;
  const UiRect* layout = image.GetComponent<UiRect>();
  const Vector2 pivot = layout ? layout->pivot : Vector2{0.5f, 0.5f};
  // The pivot is a fraction of the rectangle: x 100, width 50 and pivot 0.5 turn the image about x
  // 125.
  DrawSprite(image.sprite, screenRect, LookOf(image.color, control), image.fillMethod, image.FillAmount(), degrees,
             {screenRect.x + screenRect.width * pivot.x, screenRect.y + screenRect.height * pivot.y});
}

void CanvasRenderer::DrawSprite(const std::string& sprite, const Rect& screenRect, Color color, FillMethod method,
                                float amount, float degrees, Vector2 pivot) {
  if (!Visible(color, screenRect)) return;
  // A sprite that cannot be read draws as its colour; UiDrawSprites warns once.
  const int texture = sprite.empty() ? -1 : _sprites.Find(sprite);
  _scratch.clear();
  FillGeometry::Build(screenRect, method, amount, _scratch);
  if (degrees != 0) {
    const float c = std::cos(degrees * DEG_TO_RAD), s = std::sin(degrees * DEG_TO_RAD);
    for (FillVertex& vertex : _scratch) {
      // Only positions turn. At 90 degrees a vertex 10 pixels right of the pivot lands 10 pixels
      // above it.
      const Vector2 d = vertex.position - pivot;
      vertex.position = {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
    }
  }
  _list.AddTriangles(_scratch, color, texture >= 0 ? texture : UI_TEXTURE_WHITE);
}

}  // namespace engine
