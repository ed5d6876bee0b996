#include "engine/core/ValueArena.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void* ValueArena::Allocate(std::size_t bytes, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(_next);
  const std::size_t padding = (alignment - address % alignment) % alignment;
  if (!_next || padding + bytes > _left) {
    const std::size_t size = std::max(_nextBlockBytes, bytes + alignment);
    _blocks.emplace_back(new std::byte[size]);  // left uninitialised: every use writes first
    _next = _blocks.back().get();
    _left = size;
    _reserved += size;
    _nextBlockBytes = size * 2;
    return Allocate(bytes, alignment);
  }
  void* at = _next + padding;
  _next += padding + bytes;
  _left -= padding + bytes;
  return at;
}

}  // namespace engine
