#include "engine/platform/BrowserPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::function<void()>& HiddenListener() {
  static std::function<void()> listener;
  return listener;
}

#ifdef __EMSCRIPTEN__
struct Loop {
  std::function<bool()> frame;
  std::function<void()> finish;
};
Loop* running = nullptr;

void Step(void*) {
  if (running->frame()) return;
  emscripten_cancel_main_loop();
  std::function<void()> finish = std::move(running->finish);
  delete running;
  running = nullptr;
  finish();
}
#endif

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finish) {
#ifdef __EMSCRIPTEN__
  running = new Loop{std::move(frame), std::move(finish)};
  // The browser's pace (0: each animation frame); returns to the page at once.
  emscripten_set_main_loop_arg(Step, nullptr, 0, false);
#else
  while (frame()) {
  }
  finish();
#endif
}

void PersistDataFolder() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.persistDataFolder) Module.persistDataFolder();
  });
#endif
}

void OnPageHidden(std::function<void()> listener) { HiddenListener() = std::move(listener); }

}  // namespace engine

#ifdef __EMSCRIPTEN__
namespace {

// A hidden page is an app in the background, as a phone's system says it: through SDL's
// queue, heard at the next frame (the page stops the frames until it shows again).
void TellTheGame(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

}  // namespace

// The page calls these when it is hidden and shown again (rilo.html).
extern "C" EMSCRIPTEN_KEEPALIVE void rilo_page_hidden() {
  if (engine::HiddenListener()) engine::HiddenListener()();
  engine::PersistDataFolder();
  TellTheGame(SDL_APP_WILLENTERBACKGROUND);
}

extern "C" EMSCRIPTEN_KEEPALIVE void rilo_page_shown() { TellTheGame(SDL_APP_DIDENTERFOREGROUND); }
#endif
