// The game's icon, drawn in code so that every size is sharp: a lit house under a
// crescent moon on a night-blue tile. The window shows it, and the build writes it
// out in the sizes desktops look for (app/desktop/MakeIcons.cpp).
#pragma once

#include <cstdint>
#include <vector>

class GameIcon {
 public:
  static constexpr int WINDOW_SIZE = 64;  // pixels; window managers scale it for their title bars
  static constexpr int MAX_SIZE = 1024;   // pixels [Limit: 1..MAX_SIZE]

  // size x size pixels, 4 bytes (RGBA) each, rows from the top; empty for a size out of range.
  static std::vector<std::uint8_t> Draw(int size);
};
