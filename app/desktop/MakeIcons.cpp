// make_icons OUT_FOLDER SIZE...: writes the game's icon as OUT_FOLDER/SIZExSIZE.png
// for each size, for the build to install where desktops look for it.
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameIcon.h"
#include "engine/render/ImageFile.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_icons OUT_FOLDER SIZE...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  for (int i = 2; i < argc; ++i) {
    int size = 0;
    const char* end = argv[i] + std::strlen(argv[i]);
    if (std::from_chars(argv[i], end, size).ptr != end || size < 1 || size > GameIcon::MAX_SIZE) {
      std::cerr << "make_icons: '" << argv[i] << "' is not a size from 1 to " << GameIcon::MAX_SIZE << '\n';
      return 2;
    }
    const engine::ImageData image{size, size, GameIcon::Draw(size)};
    std::string error;
    const std::string name = std::to_string(size) + "x" + std::to_string(size) + ".png";
    if (!engine::WritePngFile(folder / name, image, error)) {
      std::cerr << "make_icons: " << error << '\n';
      return 1;
    }
  }
  return 0;
}
