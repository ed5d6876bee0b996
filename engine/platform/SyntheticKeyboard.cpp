#include "engine/platform/SyntheticKeyboard.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

SyntheticKeyboard::SyntheticKeyboard() {
  _ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (!_ready) Log::Error("SyntheticKeyboard: SDL's events do not start: ", SDL_GetError());
}

SyntheticKeyboard::~SyntheticKeyboard() {
  if (_ready) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SyntheticKeyboard::Send(std::string_view place, std::string_view layoutKey, bool down) {
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(place).c_str());
  const SDL_Keycode key = SDL_GetKeyFromName(std::string(layoutKey).c_str());
  if (!_ready || scancode == SDL_SCANCODE_UNKNOWN || key == SDLK_UNKNOWN) {
    Log::Error("SyntheticKeyboard: no key event for place '", place, "' and key '", layoutKey, "'");
    return false;
  }
  SDL_Event event;
  SDL_zero(event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = key;
  return SDL_PushEvent(&event) == 1;
}

}  // namespace engine
