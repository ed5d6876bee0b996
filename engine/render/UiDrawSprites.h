// The user interface's sprites: content/sprites/<name>.png read with stb_image
// on first use, numbered as UiDrawList textures. Pixels only; the GPU copy is
// UiDrawDevice's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct UiSpriteImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // top row first; emptied once uploaded
};

class UiDrawSprites {
 public:
  explicit UiDrawSprites(std::filesystem::path folder);

  // The texture id of the sprite, reading it on first use; -1 when it cannot be
  // read, which is warned once per name.
  int Find(const std::string& name);
  const UiSpriteImage* Image(int textureId) const;
  void ReleasePixels(int textureId);
  const std::filesystem::path& Folder() const { return _folder; }

 private:
  std::filesystem::path _folder;
  std::unordered_map<std::string, int> _ids;  // -1 remembers a sprite that failed
  std::vector<UiSpriteImage> _images;         // by texture id - UI_TEXTURE_FIRST_SPRITE
};

}  // namespace engine
