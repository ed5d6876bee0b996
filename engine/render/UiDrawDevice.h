// The GL side of user-interface drawing: one shader, one streamed vertex
// buffer, the font atlas and sprite textures. Made and used with the window's
// GL context current (GL 3.3 core, or ES 3.0 with the other shader header).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class UiDrawList;
class UiDrawSprites;

class UiDrawDevice {
 public:
  UiDrawDevice() = default;
  ~UiDrawDevice();
  UiDrawDevice(const UiDrawDevice&) = delete;
  UiDrawDevice& operator=(const UiDrawDevice&) = delete;

  bool Initialize(std::string& error);
  // Draws the list over whatever the frame holds, in pixels of a `width` x `height`
  // surface, and leaves depth test, culling, scissor and blending as it found them.
  void Render(const UiDrawList& list, const Font& font, UiDrawSprites& sprites, int width, int height);

 private:
  unsigned int Texture(int id, const Font& font, UiDrawSprites& sprites);

  unsigned int _program = 0;
  unsigned int _vertexArray = 0;
  unsigned int _vertexBuffer = 0;
  unsigned int _white = 0;
  unsigned int _fontTexture = 0;
  std::vector<unsigned int> _sprites;  // by sprite texture id; 0 until uploaded
  int _screenSizeLocation = -1;
  int _alphaOnlyLocation = -1;
  int _textureLocation = -1;
};

}  // namespace engine
