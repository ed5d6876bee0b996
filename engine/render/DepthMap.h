// DepthMap: a depth-only render target and the program that fills it from the
// instanced meshes' vertex arrays (position at location 0, pose at 4 to 7). The
// key light's shadow map is one; the view's depth, which the ambient occlusion
// reads, is another.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Matrix4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class DepthMap {
 public:
  // Compared maps answer "is this point nearer than what the map holds" with a
  // filtered 0..1; plain ones give the depth itself.
  enum class Sampling { Compared, Plain };

  explicit DepthMap(Sampling sampling);
  ~DepthMap();
  DepthMap(const DepthMap&) = delete;
  DepthMap& operator=(const DepthMap&) = delete;

  // Needs a current GL context.
  bool Initialize(ShaderDialect dialect, std::string& error);
  void Shutdown();

  // Binds the map (made or resized to `width` x `height` first), clears it and
  // sets the depth program with `viewProjection`; false leaves nothing bound and
  // says so once, when the driver refuses the target.
  bool Begin(int width, int height, const Matrix4& viewProjection, const char* purpose);
  // Returns drawing to `framebuffer` (0 the screen).
  void End(unsigned framebuffer);

  unsigned Texture() const;
  int Width() const;
  int Height() const;

 private:
  struct Gl;
  std::unique_ptr<Gl> _gl;
  Sampling _sampling;
};

}  // namespace engine
