#include "game/hud/HudLinks.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/core/AdvancedGameManager.h"
#include "game/player/HeroPlayerScript.h"

using engine::Log;

namespace hud {

AdvancedGameManager* Manager() { return AdvancedGameManager::Instance.Get(); }

HeroPlayerScript* Hero(const char* caller) {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!hero) Log::Error("GameCanvas.", caller, ": no HeroPlayerScript in this scene; step skipped");
  return hero;
}

void Show(engine::SceneObject* panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

void SetFog(bool on) {
  if (engine::RenderSettings* settings = engine::RenderSettings::Current()) settings->fog = on;
}

void PlayDefault(engine::SceneObject* panel, const char* field) {
  if (!panel) return;
  if (engine::Animation* animation = panel->GetComponent<engine::Animation>()) {
    animation->Stop();
    animation->Play();
  } else {
    Log::Warning("HUD: ", field, " has no animation to play");
  }
}

}  // namespace hud
