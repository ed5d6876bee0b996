#include "engine/render/DepthMap.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* DEPTH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

constexpr const char* DEPTH_FRAGMENT = R"(
void main() {}
)";

}  // namespace

struct DepthMap::Gl {
  GLuint program = 0;
  GLint viewProjection = -1;
  GLuint framebuffer = 0, depth = 0;
  int width = 0, height = 0;
  bool refused = false;  // the driver refused the target once: not tried again
};

DepthMap::DepthMap(Sampling sampling) : _sampling(sampling) {}
DepthMap::~DepthMap() = default;

bool DepthMap::Initialize(ShaderDialect dialect, std::string& error) {
  auto gl = std::make_unique<Gl>();
  gl->program = CompileProgram(dialect, DEPTH_VERTEX, DEPTH_FRAGMENT, error);
  if (!gl->program) return error = "depth shader: " + error, false;
  gl->viewProjection = glGetUniformLocation(gl->program, "uViewProjection");
  _gl = std::move(gl);
  return true;
}

void DepthMap::Shutdown() {
  if (!_gl) return;
  DeleteProgram(_gl->program);
  glDeleteFramebuffers(1, &_gl->framebuffer);
  glDeleteTextures(1, &_gl->depth);
  _gl.reset();
}

unsigned DepthMap::Texture() const { return _gl ? _gl->depth : 0; }
int DepthMap::Width() const { return _gl ? _gl->width : 0; }
int DepthMap::Height() const { return _gl ? _gl->height : 0; }

bool DepthMap::Begin(int width, int height, const Matrix4& viewProjection, const char* purpose) {
  if (!_gl || _gl->refused || width <= 0 || height <= 0) return false;
  Gl& gl = *_gl;
  if (!gl.framebuffer) {
    glGenFramebuffers(1, &gl.framebuffer);
    glGenTextures(1, &gl.depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
  if (gl.width != width || gl.height != height) {
    glBindTexture(GL_TEXTURE_2D, gl.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // A compared map filtered linearly gives each tap a smooth edge of its own; depth
    // itself must not be blended across an object's rim.
    const GLint filter = _sampling == Sampling::Compared ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (_sampling == Sampling::Compared) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gl.depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    gl.width = width;
    gl.height = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("The driver refused a ", width, " x ", height, " depth target for the ", purpose,
                 ": drawing without it");
      gl.refused = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glUseProgram(gl.program);
  glUniformMatrix4fv(gl.viewProjection, 1, GL_FALSE, viewProjection.m);
  return true;
}

void DepthMap::End(unsigned framebuffer) { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

}  // namespace engine
