#include "app/GameIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Colour {
  float r, g, b;
};

constexpr Colour NIGHT_TOP{0.11f, 0.10f, 0.25f};
constexpr Colour NIGHT_BOTTOM{0.25f, 0.19f, 0.45f};
constexpr Colour MOON{0.97f, 0.93f, 0.78f};
constexpr Colour ROOF{0.64f, 0.27f, 0.23f};
constexpr Colour WALL{0.85f, 0.52f, 0.30f};
constexpr Colour DOOR{0.40f, 0.22f, 0.17f};
constexpr Colour WINDOW_LIGHT{1.00f, 0.84f, 0.40f};

constexpr int SAMPLES = 4;  // per side of a pixel: 16 samples smooth the edges at every size

// Shapes in the unit square, y down; each says whether a point is inside.
bool InRoundedTile(float x, float y) {
  constexpr float RADIUS = 0.2f;
  const float dx = std::max({RADIUS - x, x - (1 - RADIUS), 0.0f});
  const float dy = std::max({RADIUS - y, y - (1 - RADIUS), 0.0f});
  return dx * dx + dy * dy <= RADIUS * RADIUS;
}

bool InCircle(float x, float y, float cx, float cy, float radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool InBox(float x, float y, float left, float top, float right, float bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

// The roof: a triangle from its peak down to the eaves.
bool InRoof(float x, float y) {
  constexpr float PEAK_Y = 0.24f, EAVES_Y = 0.52f, HALF_WIDTH = 0.34f;
  if (y < PEAK_Y || y > EAVES_Y) return false;
  return std::abs(x - 0.5f) <= HALF_WIDTH * (y - PEAK_Y) / (EAVES_Y - PEAK_Y);
}

// The colour at a point, and whether the tile covers it at all.
bool Sample(float x, float y, Colour& out) {
  if (!InRoundedTile(x, y)) return false;
  if (InBox(x, y, 0.43f, 0.60f, 0.57f, 0.72f)) {
    out = WINDOW_LIGHT;
  } else if (InBox(x, y, 0.30f, 0.66f, 0.40f, 0.84f)) {
    out = DOOR;
  } else if (InBox(x, y, 0.24f, 0.50f, 0.76f, 0.84f)) {
    out = WALL;
  } else if (InRoof(x, y)) {
    out = ROOF;
  } else if (InCircle(x, y, 0.76f, 0.22f, 0.11f) && !InCircle(x, y, 0.81f, 0.18f, 0.09f)) {
    out = MOON;
  } else {
    const float t = y;
    out = {NIGHT_TOP.r + (NIGHT_BOTTOM.r - NIGHT_TOP.r) * t, NIGHT_TOP.g + (NIGHT_BOTTOM.g - NIGHT_TOP.g) * t,
           NIGHT_TOP.b + (NIGHT_BOTTOM.b - NIGHT_TOP.b) * t};
  }
  return true;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

std::vector<std::uint8_t> GameIcon::Draw(int size) {
  if (size < 1 || size > MAX_SIZE) return {};
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  const float step = 1.0f / static_cast<float>(size * SAMPLES);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      // Colours are summed premultiplied by coverage, then divided back for the stored (straight) alpha.
      float r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          Colour colour{};
          const float x = (static_cast<float>(column * SAMPLES + sx) + 0.5f) * step;
          const float y = (static_cast<float>(row * SAMPLES + sy) + 0.5f) * step;
          if (!Sample(x, y, colour)) continue;
          r += colour.r;
          g += colour.g;
          b += colour.b;
          ++covered;
        }
      }
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(row) * size + column) * 4];
      if (covered == 0) continue;
      const float share = static_cast<float>(covered);
      pixel[0] = Byte(r / share);
      pixel[1] = Byte(g / share);
      pixel[2] = Byte(b / share);
      pixel[3] = Byte(share / (SAMPLES * SAMPLES));
    }
  }
  return rgba;
}
