// Reading and writing image files (PNG, and whatever stb_image reads) as
// 8-bit RGBA rows from the top. Used for textures and screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top
};

constexpr int MAX_IMAGE_SIDE = 8192;  // pixels; larger claims are refused before decoding

bool ReadImageFile(const std::filesystem::path& path, ImageData& out, std::string& error);
// `error` continues "it ...": "is not an image it can read (...)".
bool DecodeImage(std::span<const unsigned char> bytes, ImageData& out, std::string& error);
bool WritePngFile(const std::filesystem::path& path, const ImageData& image, std::string& error);

}  // namespace engine
