#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/ValueArena.h"

using namespace engine;

TEST(ValueArena, HandsOutAlignedMemoryThatNeverOverlapsAndGrowsByBlocks) {
  ValueArena arena(64);
  std::vector<std::pair<std::byte*, std::size_t>> given;
  const std::size_t sizes[] = {1, 8, 3, 40, 16, 200, 7, 64, 1000, 5};
  const std::size_t alignments[] = {1, 8, 2, 16, 8, 8, 4, 16, 8, 1};
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    auto* at = static_cast<std::byte*>(arena.Allocate(sizes[i], alignments[i]));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(at) % alignments[i], 0u) << i;
    std::memset(at, static_cast<int>(i), sizes[i]);
    given.emplace_back(at, sizes[i]);
  }
  // Each allocation still holds what was written to it: none overlapped another.
  for (std::size_t i = 0; i < given.size(); ++i)
    for (std::size_t b = 0; b < given[i].second; ++b) ASSERT_EQ(given[i].first[b], static_cast<std::byte>(i)) << i;
  EXPECT_GE(arena.ReservedBytes(), 1344u);  // all of it, in blocks
  EXPECT_LE(arena.ReservedBytes(), 4u * 1344u);
}

TEST(ValueArena, ContainersInAnArenaCopyOntoTheHeapAndMoveWithTheirArena) {
  ValueArena arena(1024);
  ValueList inArena{ValueAllocator<Value>(&arena)};
  inArena.emplace_back(1);
  inArena.emplace_back("two");
  const ValueList copy = inArena;
  EXPECT_EQ(copy.get_allocator().Arena(), nullptr);
  ValueList moved = std::move(inArena);
  EXPECT_EQ(moved.get_allocator().Arena(), &arena);
  ValueList assigned;
  assigned = moved;  // keeps its own (the heap's)
  EXPECT_EQ(assigned.get_allocator().Arena(), nullptr);
  EXPECT_EQ(Value(assigned).ToString(), "[1, \"two\"]");
}
