#include "game/hud/ScreenEffects.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/HudLinks.h"
#include "game/interaction/ItemScript.h"
#include "game/player/HeroPlayerScript.h"

void ScreenEffects::Describe(engine::ClassBuilder<ScreenEffects>& c) {
  c.Field("Image_Sprite_Blood", &ScreenEffects::Image_Sprite_Blood)
      .Field("image_Blinking", &ScreenEffects::image_Blinking);
}

void ScreenEffects::Awake() {
  AdvancedGameManager::OnDayStarted.Subscribe(this, [this] { OpenTheEyes(); });
  HeroPlayerScript::OnHurt.Subscribe(this, [this] { ShowBlood(); });
  ItemScript::OnSleepBlink.Subscribe(this, [this](const std::string& clip) { PlayBlink(clip); });
}

void ScreenEffects::ShowBlood() {
  engine::Image* blood = Image_Sprite_Blood.Get();
  if (!blood) {
    engine::Log::Error("ScreenEffects on '", Name(), "': Image_Sprite_Blood is not set");
    return;
  }
  blood->Object().SetActive(true);
  if (engine::Animation* animation = blood->GetComponent<engine::Animation>()) animation->Play("BloodEffect");
  // Overlapping hurts each start one; the first to end hides the overlay.
  StartRoutine([](engine::Ref<engine::Image> image) -> engine::Routine {
    co_await engine::WaitForSeconds{BLOOD_SECONDS};
    if (engine::Image* overlay = image.Get()) overlay->Object().SetActive(false);
  }(blood));
}

void ScreenEffects::Blink() {
  if (engine::Image* blink = image_Blinking.Get()) hud::PlayDefault(&blink->Object(), "image_Blinking");
}

void ScreenEffects::OpenTheEyes() {
  engine::Image* blink = image_Blinking.Get();
  if (!blink) return;
  blink->Object().SetActive(true);
  Blink();
}

void ScreenEffects::PlayBlink(const std::string& clip) {
  engine::Image* blink = image_Blinking.Get();
  if (!blink) {
    engine::Log::Error("ScreenEffects on '", Name(), "': image_Blinking is not set; no \"", clip, "\"");
    return;
  }
  blink->Object().SetActive(true);
  if (engine::Animation* animation = blink->GetComponent<engine::Animation>()) animation->Play(clip);
}
