// The size of the drawing surface in pixels. Screen coordinates have their
// origin at the bottom-left corner, x to the right, y up. Headless runs keep
// the default size so that projections and hit tests still work.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width() { return _width; }
  static int Height() { return _height; }
  static float Aspect() { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
  // The platform calls this when the window opens or changes size. [Limit: >= 1]
  static void SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
  }

 private:
  static inline int _width = 1280;
  static inline int _height = 720;
};

}  // namespace engine
