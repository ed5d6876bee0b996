// Reading and writing image files (PNG, and whatever stb_image reads) as
// 8-bit RGBA rows from the top. Used for textures and screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
};

bool ReadImageFile(const std::filesystem::path& path, ImageData& out, std::string& error);
bool WritePngFile(const std::filesystem::path& path, const ImageData& image, std::string& error);

}  // namespace engine
