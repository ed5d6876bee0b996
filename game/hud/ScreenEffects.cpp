/*
 * Plays animations on two overlay images held by the canvas. The blood overlay is hidden again by
 * a timed routine, whereas the blink overlay is left active after its clip.
 */
#include "game/hud/ScreenEffects.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"

void ScreenEffects::ShowBlood() {
  engine::Image* blood = _canvas.Image_Sprite_Blood.Get();
  if (!blood) {
    engine::Log::Error("GameCanvas on '", _canvas.Name(), "': Image_Sprite_Blood is not set");
    return;
  }
  blood->Object().SetActive(true);
  if (engine::Animation* animation = blood->GetComponent<engine::Animation>()) animation->Play("BloodEffect");
  // Overlapping hurts each start one; the first to end hides the overlay.
  _canvas.StartRoutine([](engine::Ref<engine::Image> image) -> engine::Routine {
    co_await engine::WaitForSeconds{BLOOD_SECONDS};
    // The routine keeps a Ref and resolves it only after the wait, since the image may be gone by
    // then.
    if (engine::Image* overlay = image.Get()) overlay->Object().SetActive(false);
  }(blood));
}

void ScreenEffects::Blink() {
  if (engine::Image* blink = _canvas.image_Blinking.Get()) hud::PlayDefault(&blink->Object(), "image_Blinking");
}

void ScreenEffects::OpenTheEyes() {
  engine::Image* blink = _canvas.image_Blinking.Get();
  if (!blink) return;
  // Blink does not activate the overlay itself, so it has to be switched on first.
  blink->Object().SetActive(true);
  Blink();
}

void ScreenEffects::PlayBlink(const std::string& clip) {
  engine::Image* blink = _canvas.image_Blinking.Get();
  // A missing overlay is logged here, while Blink and OpenTheEyes pass over it silently.
  if (!blink) {
    engine::Log::Error("GameCanvas on '", _canvas.Name(), "': image_Blinking is not set; no \"", clip, "\"");
    return;
  }
  blink->Object().SetActive(true);
  if (engine::Animation* animation = blink->GetComponent<engine::Animation>()) animation->Play(clip);
}
