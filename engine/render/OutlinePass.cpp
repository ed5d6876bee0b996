#include "engine/render/OutlinePass.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

namespace engine {
namespace {

// The shift is in clip units per unit of w, so it stays the same number of pixels at any depth.
constexpr const char* VERTEX = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
uniform vec2 uShift;
void main() {
  vec4 clip = uModelViewProjection * vec4(aPosition, 1.0);
  clip.xy += uShift * clip.w;
  gl_Position = clip;
}
)";

constexpr const char* FRAGMENT = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

struct ShapeBuffers {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

// One outline as this camera sees it.
struct Ringed {
  // Copied from the component along with the converted width, so the drawing loops need only the
  // meshes' poses.
  Color color;
  float width = 0;  // pixels
  std::vector<const MeshRenderer*> meshes;
};

Matrix4 ModelOf(const MeshRenderer& renderer) {
  const Transform& t = renderer.GetTransform();
  return Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
}

std::vector<Ringed> Gather(World& world, const Camera& camera) {
  std::vector<Ringed> found;
  world.ForEachLive<Outline>([&](const Outline& outline) {
    Ringed ringed{outline.color, outline.PixelWidth(Screen::Height()), {}};
    for (const MeshRenderer* mesh : outline.Meshes())
      if ((camera.cullingMask & LayerBit(mesh->Object().Layer())) != 0) ringed.meshes.push_back(mesh);
    if (!ringed.meshes.empty() && ringed.width > 0) found.push_back(std::move(ringed));
  });
  return found;
}

}  // namespace

struct OutlinePass::Gl {
  GLuint program = 0;
  GLint modelViewProjection = -1, shift = -1, color = -1;
  std::vector<ShapeBuffers> shapes;  // by MeshPrimitive
  // Starts at -1, which is no framebuffer name, so the first call to HasStencil asks GL.
  GLint checkedFramebuffer = -1;     // the draw framebuffer whose stencil was looked at
  bool stencil = false;
  bool toldNoStencil = false;

  // Expects the outline program to be in use already. The shift is in clip units; 0, 0 draws the
  // plain silhouette.
  void DrawShape(const MeshRenderer& renderer, const Matrix4& viewProjection, float shiftX, float shiftY) const {
    const Matrix4 mvp = viewProjection * ModelOf(renderer);
    const ShapeBuffers& shape = shapes[static_cast<std::size_t>(renderer.mesh)];
    glUniformMatrix4fv(modelViewProjection, 1, GL_FALSE, mvp.m);
    glUniform2f(shift, shiftX, shiftY);
    glBindVertexArray(shape.vao);
    glDrawElements(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr);
  }
};

// Defined here, after Gl, because unique_ptr needs the complete type to destroy it. The destructor
// makes no GL calls, so Shutdown has to come first.
OutlinePass::OutlinePass() = default;
OutlinePass::~OutlinePass() = default;

bool OutlinePass::Initialize(ShaderDialect dialect, std::string& error) {
  if (_gl) return true;
  auto gl = std::make_unique<Gl>();
  gl->program = CompileProgram(dialect, VERTEX, FRAGMENT, error);
  // _gl is still null here, so a failed start leaves the pass idle and Initialize can be tried
  // again.
  if (!gl->program) return error = "outline shader: " + error, false;
  gl->modelViewProjection = glGetUniformLocation(gl->program, "uModelViewProjection");
  gl->shift = glGetUniformLocation(gl->program, "uShift");
  gl->color = glGetUniformLocation(gl->program, "uColor");

  const std::size_t shapeCount = EnumNames(MeshPrimitive{}).size();
  gl->shapes.resize(shapeCount);
  for (std::size_t i = 0; i < shapeCount; ++i) {
    const Mesh& mesh = Mesh::Primitive(static_cast<MeshPrimitive>(i));
    ShapeBuffers& shape = gl->shapes[i];
    glGenVertexArrays(1, &shape.vao);
    glBindVertexArray(shape.vao);
    glGenBuffers(1, &shape.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, shape.vbo);
    // Only positions are uploaded: a flat-coloured silhouette needs no normals or texture
    // coordinates.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.positions.size() * sizeof(Vector3)),
                 mesh.positions.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &shape.ebo);
    // The bound vertex array records this element buffer, so DrawShape has to bind only the vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    shape.indexCount = static_cast<GLsizei>(mesh.indices.size());
  }
  // Unbound so that a later element buffer binding elsewhere cannot change the last shape.
  glBindVertexArray(0);
  _gl = std::move(gl);
  return true;
}

void OutlinePass::Shutdown() {
  if (!_gl) return;
  DeleteProgram(_gl->program);
  for (ShapeBuffers& shape : _gl->shapes) {
    glDeleteBuffers(1, &shape.vbo);
    glDeleteBuffers(1, &shape.ebo);
    glDeleteVertexArrays(1, &shape.vao);
  }
  _gl.reset();
}

// Asks GL only when the bound draw framebuffer differs from the last one checked. Needs _gl to be
// set, which Draw makes sure of.
bool OutlinePass::HasStencil() {
  Gl& gl = *_gl;
  GLint framebuffer = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  if (framebuffer == gl.checkedFramebuffer) return gl.stencil;
  gl.checkedFramebuffer = framebuffer;
  // The window's own buffers are named differently from those of a framebuffer object.
  const GLenum attachment = framebuffer == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
  GLint type = GL_NONE, bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // Without an attachment, asking for its size would be a GL error, so bits stays 0.
  if (type != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &bits);
  gl.stencil = bits > 0;
  return gl.stencil;
}

void OutlinePass::Draw(World& world, const Camera& camera, const Matrix4& viewProjection, int viewportWidth,
                       int viewportHeight) {
  // Reset before the early returns, so a call that draws nothing also reports 0.
  _drawn = 0;
  if (!_gl || viewportWidth <= 0 || viewportHeight <= 0) return;
  const std::vector<Ringed> outlines = Gather(world, camera);
  if (outlines.empty()) return;
  Gl& gl = *_gl;
  if (!HasStencil()) {
    if (!gl.toldNoStencil) Log::Error("The frame has no stencil buffer: outlines are not drawn");
    gl.toldNoStencil = true;
    return;
  }

  // Read before anything is changed, so these four settings can be put back at the end.
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST), cullFace = glIsEnabled(GL_CULL_FACE),
                  blend = glIsEnabled(GL_BLEND);
  GLboolean depthWrite = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);

  glUseProgram(gl.program);
  // Without the depth test the whole silhouette is marked, including parts hidden behind other
  // things.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // a silhouette has both sides
  glEnable(GL_STENCIL_TEST);
  // glClear obeys the stencil mask, so the mask must be opened before clearing.
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);

  // Every silhouette first, so that no band covers another outlined object.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  for (const Ringed& outline : outlines)
    for (const MeshRenderer* mesh : outline.meshes) gl.DrawShape(*mesh, viewProjection, 0, 0);

  // Each band pixel is drawn once (the stencil counts it), so a see-through colour stays even.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Passes only where neither a silhouette nor an earlier band has been drawn. Where two bands
  // meet, the outline that comes first in the list keeps the pixel.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Clip space is 2 units across the viewport: at 1280 pixels wide, a shift of 4 pixels is 4 * 2 /
  // 1280 = 0.00625.
  const float toClipX = 2.0f / static_cast<float>(viewportWidth), toClipY = 2.0f / static_cast<float>(viewportHeight);
  for (const Ringed& outline : outlines) {
    glUniform4f(gl.color, outline.color.r, outline.color.g, outline.color.b, outline.color.a);
    // A width of 6 gives 3 rings with radii 6, 4 and 2, and so 3 * 16 = 48 draws per mesh. A width
    // of 3 gives 2 rings, at 3 and 1.5.
    const int rings = std::max(1, static_cast<int>(std::ceil(outline.width / RING_SPACING)));
    for (int ring = rings; ring >= 1; --ring) {
      const float radius = outline.width * static_cast<float>(ring) / static_cast<float>(rings);
      for (int direction = 0; direction < DIRECTIONS; ++direction) {
        const float angle = 2 * PI * static_cast<float>(direction) / DIRECTIONS;
        const float x = std::cos(angle) * radius * toClipX, y = std::sin(angle) * radius * toClipY;
        for (const MeshRenderer* mesh : outline.meshes) gl.DrawShape(*mesh, viewProjection, x, y);
      }
    }
    ++_drawn;
  }

  glDisable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glDepthMask(depthWrite);
  if (depthTest) glEnable(GL_DEPTH_TEST);
  if (cullFace) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
