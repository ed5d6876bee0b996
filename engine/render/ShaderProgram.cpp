#include "engine/render/ShaderProgram.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

namespace engine {
namespace {

GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL counts the closing null in the length; at least one byte keeps the buffer valid when there
  // is no log, and c_str() below drops the padding.
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderDialect CurrentShaderDialect() {
#ifdef __EMSCRIPTEN__
  return ShaderDialect::Embedded;
#else
  return epoxy_is_desktop_gl() ? ShaderDialect::Desktop : ShaderDialect::Embedded;
#endif
}

std::string ShaderHeader(ShaderDialect dialect) {
  if (dialect == ShaderDialect::Embedded) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

std::string ComposeShader(ShaderDialect dialect, std::string_view body) {
  return ShaderHeader(dialect) + std::string(body);
}

unsigned CompileProgram(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
                        std::string& error) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, ComposeShader(dialect, vertexBody), error);
  if (!vertex) return 0;
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, ComposeShader(dialect, fragmentBody), error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only flagged here and goes when the program does, so neither link
  // outcome needs further cleanup of the stages.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = std::string("link: ") + log.c_str();
  glDeleteProgram(program);
  return 0;
}

void DeleteProgram(unsigned program) {
  if (program) glDeleteProgram(program);
}

}  // namespace engine
