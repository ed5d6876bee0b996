// SceneRenderer: the 3D pass of the frame. Draws every enabled camera in depth
// order: its clear or sky, lit meshes (ambient, up to MAX_LIGHTS lights, fog),
// then blended surfaces, sprites and particles from back to front; the key
// light casts soft shadows, as the graphics quality allows. Forward
// rendering on OpenGL 3.3 core / ES 3.0. Without graphics (headless) it makes
// no GL call and draws nothing; the cameras' projections still work.
// Below render scale 1 the pass draws into a smaller target and stretches it
// onto the screen: fewer pixels to shade on a slow GPU, the canvas still sharp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/ImageFile.h"

namespace engine {

class SceneRenderer : public EngineSystem {
 public:
  static constexpr int MAX_LIGHTS = 8;                       // the nearest-first rest is ignored
  static constexpr const char* TEXTURE_FOLDER = "textures";  // under the content folder
  // The 3D pass's resolution as a share of the screen's, per axis.
  static constexpr float MIN_RENDER_SCALE = 0.5f;
  static constexpr float MAX_RENDER_SCALE = 1.0f;

  explicit SceneRenderer(std::filesystem::path contentRoot);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Needs a current GL context (desktop 3.3 or ES 3.0, told apart by the context itself).
  bool InitializeGraphics(std::string& error);
  // Frees the GL objects; the context must still be current.
  void ShutdownGraphics();
  bool HasGraphics() const { return _gl != nullptr; }

  void Draw() override;

  // Clamped to MIN_RENDER_SCALE..MAX_RENDER_SCALE; a value that is not a number is 1.
  void SetRenderScale(float scale);
  float RenderScale() const { return _renderScale; }

  // Shadows, texture detail and ambient occlusion from the next frame on.
  void SetQuality(GraphicsQuality quality) { _quality = quality; }
  GraphicsQuality Quality() const { return _quality; }

  // The frame as drawn so far (call after every pass, before the swap).
  bool ReadFrame(ImageData& out) const;
  // Objects drawn by the last Draw(), for tests and benchmarks.
  int DrawnObjects() const { return _drawnObjects; }
  // GL draw calls and triangles of the last Draw(), every camera of it together.
  int DrawCalls() const { return _drawCalls; }
  std::int64_t Triangles() const { return _triangles; }

 private:
  struct Gl;
  void Counted(std::int64_t triangles) {
    ++_drawCalls;
    _triangles += triangles;
  }

  std::filesystem::path _contentRoot;
  std::unique_ptr<Gl> _gl;
  float _renderScale = MAX_RENDER_SCALE;
  GraphicsQuality _quality = GraphicsQualities::DEFAULT;
  int _drawnObjects = 0;
  int _drawCalls = 0;
  std::int64_t _triangles = 0;
};

}  // namespace engine
