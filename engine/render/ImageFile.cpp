#include "engine/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

#include "engine/core/ContentSource.h"

namespace engine {

bool ReadImageFile(const std::filesystem::path& path, ImageData& out, std::string& error) {
  std::vector<unsigned char> bytes;
  if (!ContentSource::Main().Read(path, FileKind::Image, bytes, error) || !DecodeImage(bytes, out, error)) {
    error = "cannot read the image " + ContentSource::Main().Locate(path) + ": it " + error;
    return false;
  }
  return true;
}

bool DecodeImage(std::span<const unsigned char> bytes, ImageData& out, std::string& error) {
  // stb_image takes the length as an int, so a larger size would not survive the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "is empty or too large";
    return false;
  }
  const int size = static_cast<int>(bytes.size());
  // The header first: a few damaged bytes can claim a picture of gigabytes.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), size, &width, &height, &channels)) {
    const char* reason = stbi_failure_reason();
    error = std::string("is not an image it can read (") + (reason ? reason : "unknown reason") + ")";
    return false;
  }
  // At the limit, 8192 x 8192 x 4 bytes is 256 MiB of pixels.
  if (width <= 0 || height <= 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
    error = "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; images may be at most " +
            std::to_string(MAX_IMAGE_SIDE) + " on a side";
    return false;
  }
  // The final 4 forces RGBA output; `channels` still reports the file's own count, so it must not
  // size the copy.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    error = std::string("is damaged (") + (reason ? reason : "unknown reason") + ")";
    return false;
  }
  out.width = width;
  out.height = height;
  // `out` stays untouched until decoding has succeeded. The cast comes first so that the product
  // is computed in size_t.
  out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

bool WritePngFile(const std::filesystem::path& path, const ImageData& image, std::string& error) {
  // stb gets only a pointer and dimensions, so the buffer must match exactly: 2 x 3 pixels need 24
  // bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    error = "cannot write " + path.string() + ": the image has no pixels";
    return false;
  }
  // Written beside the target and renamed, so a failed write never leaves half a file under its name.
  std::filesystem::path partial = path;
  partial += ".partial";
  if (!stbi_write_png(partial.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "cannot write " + path.string() + " (is the folder there and writable?)";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return false;
  }
  std::error_code failed;
  // Replaces an existing file at `path`.
  std::filesystem::rename(partial, path, failed);
  if (failed) {
    // The message is built before the cleanup, because remove overwrites `failed`.
    error = "cannot write " + path.string() + ": " + failed.message();
    std::filesystem::remove(partial, failed);
    return false;
  }
  return true;
}

}  // namespace engine
