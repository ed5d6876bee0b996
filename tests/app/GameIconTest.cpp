#include <gtest/gtest.h>

#include "app/GameIcon.h"

namespace {
int Alpha(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
  return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3];
}
}  // namespace

TEST(GameIcon, EverySizeIsARoundedTileWithClearCorners) {
  for (const int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> icon = GameIcon::Draw(size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(Alpha(icon, size, 0, 0), 0);
    EXPECT_EQ(Alpha(icon, size, size - 1, size - 1), 0);
    EXPECT_EQ(Alpha(icon, size, size / 2, size / 2), 255);
    EXPECT_EQ(Alpha(icon, size, size / 2, 0), 255) << "the tile reaches the edge between its corners";
  }
}

TEST(GameIcon, ASizeOutOfRangeDrawsNothing) {
  EXPECT_TRUE(GameIcon::Draw(0).empty());
  EXPECT_TRUE(GameIcon::Draw(GameIcon::MAX_SIZE + 1).empty());
}
