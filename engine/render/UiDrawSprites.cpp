/*
 * Maps each sprite name to a texture id, reading its file once and remembering success or failure.
 * Ids follow the order of successful reads, so _images only grows and an entry keeps its index
 * after its pixels are released.
 */
#include "engine/render/UiDrawSprites.h"

#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/UiDrawList.h"

namespace engine {

UiDrawSprites::UiDrawSprites(std::filesystem::path folder) : _folder(std::move(folder)) {}

int UiDrawSprites::Find(const std::string& name) {
  if (auto known = _ids.find(name); known != _ids.end()) return known->second;
  // Stored as -1 up front so that both failure returns below are remembered.
  int& id = _ids[name];
  id = -1;
  if (name.find("..") != std::string::npos) {
    Log::Warning("Sprite '", name, "' is outside ", _folder.string(), "; drawn as its colour");
    return id;
  }
  const std::filesystem::path file = _folder / (name + ".png");
  ImageData read;
  std::string error;
  if (!ReadImageFile(file, read, error)) {
    Log::Warning("Sprite '", name, "': ", error, "; drawn as its colour");
    return id;
  }
  UiSpriteImage image{name, read.width, read.height, std::move(read.rgba)};
  _images.push_back(std::move(image));
  // The first image gets 2 + 1 - 1 = 2.
  id = UI_TEXTURE_FIRST_SPRITE + static_cast<int>(_images.size()) - 1;
  return id;
}

// The pointer holds only until Find adds another image, which may move the vector's contents.
const UiSpriteImage* UiDrawSprites::Image(int textureId) const {
  const int index = textureId - UI_TEXTURE_FIRST_SPRITE;
  if (index < 0 || index >= static_cast<int>(_images.size())) return nullptr;
  return &_images[index];
}

void UiDrawSprites::ReleasePixels(int textureId) {
  const int index = textureId - UI_TEXTURE_FIRST_SPRITE;
  if (index < 0 || index >= static_cast<int>(_images.size())) return;
  _images[index].rgba.clear();
  _images[index].rgba.shrink_to_fit();
}

}  // namespace engine
