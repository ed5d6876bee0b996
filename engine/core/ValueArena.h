// ValueArena: where a parsed document's lists and objects live. It hands out memory
// by bumping a pointer through blocks and frees them all at once with itself; nothing
// is given back before. ValueAllocator puts a Value's containers there, or on the heap
// when it has no arena (as anywhere but in a parsed document): copies always go to the
// heap, moves keep their place.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class ValueArena {
 public:
  // `firstBlockBytes`: the first block's size; each later one is twice the one before
  // (or as large as one allocation needs).
  explicit ValueArena(std::size_t firstBlockBytes) : _nextBlockBytes(firstBlockBytes) {}
  ValueArena(const ValueArena&) = delete;
  ValueArena& operator=(const ValueArena&) = delete;

  void* Allocate(std::size_t bytes, std::size_t alignment);
  std::size_t ReservedBytes() const { return _reserved; }

 private:
  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  std::byte* _next = nullptr;
  std::size_t _left = 0;
  std::size_t _nextBlockBytes;
  std::size_t _reserved = 0;
};

template <class T>
class ValueAllocator {
 public:
  using value_type = T;
  // Containers keep their own allocator when assigned or swapped, and a copy is made on the heap.
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::false_type;
  using propagate_on_container_swap = std::false_type;
  using is_always_equal = std::false_type;

  ValueAllocator() noexcept = default;
  explicit ValueAllocator(ValueArena* arena) noexcept : _arena(arena) {}
  template <class U>
  ValueAllocator(const ValueAllocator<U>& other) noexcept : _arena(other.Arena()) {}

  T* allocate(std::size_t count) {
    if (!_arena) return std::allocator<T>().allocate(count);
    return static_cast<T*>(_arena->Allocate(count * sizeof(T), alignof(T)));
  }
  void deallocate(T* items, std::size_t count) noexcept {
    if (!_arena) std::allocator<T>().deallocate(items, count);
  }
  ValueAllocator select_on_container_copy_construction() const noexcept { return ValueAllocator(); }

  ValueArena* Arena() const noexcept { return _arena; }
  template <class U>
  bool operator==(const ValueAllocator<U>& other) const noexcept {
    return _arena == other.Arena();
  }

 private:
  ValueArena* _arena = nullptr;
};

}  // namespace engine
