// The size of the drawing surface in pixels. Screen coordinates have their
// origin at the bottom-left corner, x to the right, y up. Headless runs keep
// the default size so that projections and hit tests still work. The density
// says how many of those pixels make one of the display's points (a browser's
// CSS pixel, an Android dp, an iOS point): what a finger's width is measured in.
#pragma once

namespace engine {

class Screen {
 public:
  static int Width() { return _width; }
  static int Height() { return _height; }
  // Pixels per point. [Limit: > 0; 1 on a plain desktop display, 2.625 on a Pixel 7]
  static float Density() { return _density; }
  static void SetDensity(float density) { _density = density > 0 && density < 100 ? density : 1.0f; }
  static float Aspect() { return _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 1.0f; }
  // The platform calls this when the window opens or changes size. [Limit: >= 1]
  static void SetSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
  }

 private:
  static inline int _width = 1280;
  static inline int _height = 720;
  static inline float _density = 1;
};

}  // namespace engine
