// The user interface of one frame as coloured, textured triangles in screen
// pixels (origin lower-left, y up), grouped in runs that share a texture. Built
// without a GL context; UiDrawDevice sends it to the GPU.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Rect.h"

namespace engine {

// Textures by id: the two built in, then sprites as UiDrawSprites numbers them.
constexpr int UI_TEXTURE_WHITE = 0;
constexpr int UI_TEXTURE_FONT = 1;  // single channel: coverage
constexpr int UI_TEXTURE_FIRST_SPRITE = 2;

struct UiVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Color color;
};

struct UiDrawBatch {
  int texture = UI_TEXTURE_WHITE;
  std::uint32_t first = 0;  // first vertex
  std::uint32_t count = 0;  // vertices, three per triangle
};

class UiDrawList {
 public:
  void Clear();
  // An axis-aligned rectangle with the whole texture (or the given part of it).
  void AddRect(const Rect& screenRect, Color color, int texture = UI_TEXTURE_WHITE, const UvRect& uv = {});
  // Triangles from FillGeometry, already in screen pixels.
  void AddTriangles(std::span<const FillVertex> triangles, Color color, int texture);
  // Four corners in order around the quad, with their texture coordinates.
  void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, int texture);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<UiDrawBatch>& Batches() const { return _batches; }
  bool Empty() const { return _vertices.empty(); }

 private:
  void Push(Vector2 position, Vector2 uv, Color color, int texture);

  std::vector<UiVertex> _vertices;
  std::vector<UiDrawBatch> _batches;
};

}  // namespace engine
