// OutlinePass: draws the enabled Outline components for one camera, after its
// meshes, sprites and particles. Each outlined silhouette is stamped into the
// stencil buffer; then its meshes are drawn again, shifted around rings of
// screen offsets, in the outline's colour wherever no silhouette lies. The band
// so follows any shape, shows through what stands in front, and never covers an
// outlined object. Without a stencil buffer it draws nothing and says so once.
#pragma once

#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class World;
struct Matrix4;

class OutlinePass {
 public:
  static constexpr int DIRECTIONS = 16;        // shifts per ring
  static constexpr float RING_SPACING = 2.0f;  // pixels between rings, so thin parts leave no gaps

  OutlinePass();
  ~OutlinePass();
  OutlinePass(const OutlinePass&) = delete;
  OutlinePass& operator=(const OutlinePass&) = delete;

  // Needs a current GL context.
  bool Initialize(ShaderDialect dialect, std::string& error);
  void Shutdown();

  // Inside the camera's viewport (`viewportWidth` x `viewportHeight` pixels) as
  // the scene renderer has set it; leaves the GL state it found.
  void Draw(World& world, const Camera& camera, const Matrix4& viewProjection, int viewportWidth, int viewportHeight);
  // Outlines drawn by the last Draw(), for tests.
  int DrawnOutlines() const { return _drawn; }

 private:
  struct Gl;
  bool HasStencil();
  std::unique_ptr<Gl> _gl;
  int _drawn = 0;
};

}  // namespace engine
