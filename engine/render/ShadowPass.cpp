#include "engine/render/ShadowPass.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

constexpr const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

constexpr const char* DEPTH_FRAGMENT = R"(
void main() {}
)";

// Depth offsets while casting, so a lit face does not shadow itself (slope, units).
constexpr float CAST_SLOPE_OFFSET = 1.5f;
constexpr float CAST_UNIT_OFFSET = 4.0f;

}  // namespace

struct ShadowPass::Gl {
  GLuint program = 0;
  GLint lightViewProjection = -1;
  GLuint framebuffer = 0, depth = 0;
  int size = 0;
  bool refused = false;  // the driver refused the map once: no shadows from then on
};

ShadowPass::ShadowPass() = default;
ShadowPass::~ShadowPass() = default;

bool ShadowPass::Initialize(ShaderDialect dialect, std::string& error) {
  auto gl = std::make_unique<Gl>();
  gl->program = CompileProgram(dialect, DEPTH_VERTEX, DEPTH_FRAGMENT, error);
  if (!gl->program) return error = "shadow shader: " + error, false;
  gl->lightViewProjection = glGetUniformLocation(gl->program, "uLightViewProjection");
  _gl = std::move(gl);
  return true;
}

void ShadowPass::Shutdown() {
  if (!_gl) return;
  DeleteProgram(_gl->program);
  glDeleteFramebuffers(1, &_gl->framebuffer);
  glDeleteTextures(1, &_gl->depth);
  _gl.reset();
}

unsigned ShadowPass::DepthTexture() const { return _gl ? _gl->depth : 0; }

bool ShadowPass::Begin(const Light& light, const Camera& camera, int mapSize) {
  if (!_gl || _gl->refused || mapSize <= 0) return false;
  Gl& gl = *_gl;
  if (!gl.framebuffer) {
    glGenFramebuffers(1, &gl.framebuffer);
    glGenTextures(1, &gl.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
  if (gl.size != mapSize) {
    glBindTexture(GL_TEXTURE_2D, gl.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mapSize, mapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a compared map gives each tap a smooth edge of its own.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gl.depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    gl.size = mapSize;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("The driver refused a ", mapSize, " x ", mapSize, " shadow map: drawing without shadows");
      gl.refused = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }

  const Transform& lightPose = light.GetTransform();
  Matrix4 view, projection;
  _fromLamp = light.type == LightType::Point;
  if (_fromLamp) {
    const Quaternion down = Quaternion::LookRotation({0, -1, 0}, Vector3::Forward());
    view = Matrix4::View(lightPose.Position(), down);
    projection = Matrix4::Perspective(LAMP_FIELD_OF_VIEW, 1, LAMP_NEAR, std::max(light.range, LAMP_NEAR * 2));
    _texelSize = 2.0f * std::tan(LAMP_FIELD_OF_VIEW * DEG_TO_RAD * 0.5f) / static_cast<float>(mapSize);
  } else {
    const Vector3 rays = lightPose.Forward().Normalized();
    const Quaternion turn =
        Quaternion::LookRotation(rays, std::fabs(rays.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // The square leads the camera's gaze, and moves in whole texels so its edges do not crawl.
    const Transform& eye = camera.GetTransform();
    Vector3 ahead = eye.Forward();
    ahead.y = 0;
    ahead = ahead.Length() > 1e-4f ? ahead.Normalized() * (SUN_REACH * 0.5f) : Vector3{};
    _texelSize = 2.0f * SUN_REACH / static_cast<float>(mapSize);
    Vector3 centre = turn.Inverse() * (eye.Position() + ahead);
    centre.x = std::round(centre.x / _texelSize) * _texelSize;
    centre.y = std::round(centre.y / _texelSize) * _texelSize;
    view = Matrix4::View(turn * centre - rays * (SUN_DEPTH * 0.5f), turn);
    projection = Matrix4::Orthographic(SUN_REACH, 1, 0, SUN_DEPTH);
  }
  _viewProjection = projection * view;
  _mapSize = mapSize;

  glViewport(0, 0, mapSize, mapSize);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The far sides of closed shapes cast: a lit face never meets its own depth.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(CAST_SLOPE_OFFSET, CAST_UNIT_OFFSET);
  glUseProgram(gl.program);
  glUniformMatrix4fv(gl.lightViewProjection, 1, GL_FALSE, _viewProjection.m);
  return true;
}

void ShadowPass::End(unsigned framebuffer) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace engine
