#include "engine/platform/SyntheticAppEvents.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

SyntheticAppEvents::SyntheticAppEvents() {
  _ready = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (!_ready) Log::Error("SyntheticAppEvents: SDL's events do not start: ", SDL_GetError());
}

SyntheticAppEvents::~SyntheticAppEvents() {
  if (_ready) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SyntheticAppEvents::SendBackground() {
  return Send(SDL_APP_WILLENTERBACKGROUND) && Send(SDL_APP_DIDENTERBACKGROUND);
}

bool SyntheticAppEvents::SendForeground() {
  return Send(SDL_APP_WILLENTERFOREGROUND) && Send(SDL_APP_DIDENTERFOREGROUND);
}

bool SyntheticAppEvents::SendLowMemory() { return Send(SDL_APP_LOWMEMORY); }

bool SyntheticAppEvents::Send(unsigned type) {
  SDL_Event event;
  SDL_zero(event);
  event.type = type;
  if (_ready && SDL_PushEvent(&event) == 1) return true;
  Log::Error("SyntheticAppEvents: SDL refused the event ", type, ": ", SDL_GetError());
  return false;
}

}  // namespace engine
