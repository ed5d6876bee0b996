// GLSL programs written once for both targets: the body is shared and only the
// header differs (#version 330 core on desktops, #version 300 es with precision
// qualifiers on phones). Needs a current OpenGL context; ids are GL names.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect {
  Desktop,   // OpenGL 3.3 core
  Embedded,  // OpenGL ES 3.0
};

// The dialect of the current context: a desktop's, or a phone's and a browser's.
ShaderDialect CurrentShaderDialect();

// The header line(s) that the body follows.
std::string ShaderHeader(ShaderDialect dialect);
std::string ComposeShader(ShaderDialect dialect, std::string_view body);

// Compiles and links; 0 with `error` holding the compiler's log (and which stage failed).
unsigned CompileProgram(ShaderDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
                        std::string& error);
void DeleteProgram(unsigned program);

}  // namespace engine
