/*
 * Collects the frame's shapes as plain triangles: rectangles and quads are cut into corners and,
 * like ready-made triangles, pass through Push, which keeps the batches contiguous and covering
 * every vertex.
 */
#include "engine/render/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
  _vertices.clear();
  _batches.clear();
}

void UiDrawList::Push(Vector2 position, Vector2 uv, Color color, int texture) {
  // Only the last batch can grow, so draw order holds: textures 0, 1, 0 give three batches, not
  // two.
  if (_batches.empty() || _batches.back().texture != texture)
    _batches.push_back({texture, static_cast<std::uint32_t>(_vertices.size()), 0});
  _vertices.push_back({position, uv, color});
  ++_batches.back().count;
}

void UiDrawList::AddRect(const Rect& screenRect, Color color, int texture, const UvRect& uv) {
  const Vector2 low = screenRect.Min();
  const Vector2 high = screenRect.Max();
  const Vector2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
  const Vector2 uvs[4] = {
      uv.lowerLeft, {uv.upperRight.x, uv.lowerLeft.y}, uv.upperRight, {uv.lowerLeft.x, uv.upperRight.y}};
  AddQuad(corners, uvs, color, texture);
}

void UiDrawList::AddTriangles(std::span<const FillVertex> triangles, Color color, int texture) {
  for (const FillVertex& vertex : triangles) Push(vertex.position, vertex.uv, color, texture);
}

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, int texture) {
  // Two triangles share the diagonal from corner 0 to corner 2, six vertices per quad.
  for (int index : {0, 1, 2, 0, 2, 3}) Push(corners[index], uvs[index], color, texture);
}

}  // namespace engine
