#include "engine/render/UiDrawDevice.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>

#include "engine/render/Font.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiDrawSprites.h"

namespace engine {

namespace {

// Pixels map to clip space with y up in both: on a 1920 wide screen x 960 gives 960 / 1920 * 2 - 1
// = 0, the middle.
constexpr const char* VERTEX_SHADER = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The font atlas has one channel, so its red value becomes alpha over white, and the vertex colour
// tints it.
constexpr const char* FRAGMENT_SHADER = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_alphaOnly;
out vec4 o_color;
void main() {
  vec4 texel = texture(u_texture, v_uv);
  if (u_alphaOnly == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
  o_color = texel * v_color;
}
)";

GLuint MakeTexture(GLint internalFormat, GLenum format, int width, int height, const void* pixels, bool mipmaps) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are packed tight: a 5 pixel wide single-channel row is 5 bytes, where the default
  // alignment of 4 would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace

UiDrawDevice::~UiDrawDevice() {
  if (!_program) return;
  for (GLuint texture : _sprites)
    if (texture) glDeleteTextures(1, &texture);
  if (_fontTexture) glDeleteTextures(1, &_fontTexture);
  glDeleteTextures(1, &_white);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
  glDeleteProgram(_program);
}

bool UiDrawDevice::Initialize(std::string& error) {
  const ShaderDialect dialect = CurrentShaderDialect();
  const GLuint program = CompileProgram(dialect, VERTEX_SHADER, FRAGMENT_SHADER, error);
  if (!program) return false;
  _program = program;
  _screenSizeLocation = glGetUniformLocation(program, "u_screenSize");
  _alphaOnlyLocation = glGetUniformLocation(program, "u_alphaOnly");
  _textureLocation = glGetUniformLocation(program, "u_texture");

  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                        reinterpret_cast<const void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);

  const unsigned char white[4] = {255, 255, 255, 255};
  _white = MakeTexture(GL_RGBA8, GL_RGBA, 1, 1, white, false);
  return true;
}

unsigned int UiDrawDevice::Texture(int id, const Font& font, UiDrawSprites& sprites) {
  if (id == UI_TEXTURE_FONT) {
    if (!_fontTexture && font.IsLoaded())
      _fontTexture = MakeTexture(GL_R8, GL_RED, font.AtlasWidth(), font.AtlasHeight(), font.AtlasPixels().data(), true);
    return _fontTexture ? _fontTexture : _white;
  }
  const int index = id - UI_TEXTURE_FIRST_SPRITE;
  // A sprite that failed to load has id -1, giving index -3, and draws as plain colour.
  if (index < 0) return _white;
  // Ids may arrive out of order: id 4 first makes three slots, with 0 in the two not yet uploaded.
  if (index >= static_cast<int>(_sprites.size())) _sprites.resize(index + 1, 0);
  if (!_sprites[index]) {
    const UiSpriteImage* image = sprites.Image(id);
    if (!image || image->rgba.empty()) return _white;
    _sprites[index] = MakeTexture(GL_RGBA8, GL_RGBA, image->width, image->height, image->rgba.data(), true);
    // The pixels can go because the stored texture name keeps later calls from asking for them.
    sprites.ReleasePixels(id);
  }
  return _sprites[index];
}

void UiDrawDevice::Render(const UiDrawList& list, const Font& font, UiDrawSprites& sprites, int width, int height) {
  if (!_program || list.Empty() || width <= 0 || height <= 0) return;
  const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
  const GLboolean cullFace = glIsEnabled(GL_CULL_FACE);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so an opaque frame stays opaque: half alpha over 1 gives 0.5 + 0.5 = 1, not
  // 0.25 + 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, width, height);

  glUseProgram(_program);
  glUniform2f(_screenSizeLocation, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(_textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_vertexArray);
  // The vertex array does not hold this binding, and glBufferData below needs it.
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // A fresh store each frame lets the driver keep drawing from last frame's copy.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(UiVertex)),
               list.Vertices().data(), GL_STREAM_DRAW);
  for (const UiDrawBatch& batch : list.Batches()) {
    glBindTexture(GL_TEXTURE_2D, Texture(batch.texture, font, sprites));
    glUniform1i(_alphaOnlyLocation, batch.texture == UI_TEXTURE_FONT ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  glUseProgram(0);

  // The first three were turned off above and blending on, so only the opposite prior state needs
  // undoing; the blend function and viewport stay as set here.
  if (depthTest) glEnable(GL_DEPTH_TEST);
  if (cullFace) glEnable(GL_CULL_FACE);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace engine
