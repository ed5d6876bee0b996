#include "game/hud/StatusBars.h"

#include "engine/ui/Image.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/player/HeroPlayerScript.h"

namespace {

void Fill(engine::Image* image, float value, float total) {
  if (image) image->SetFillAmount(total != 0 ? value / total : 0.0f);
}

const char* Operation(Vital vital) {
  switch (vital) {
    case Vital::Health:
      return "UpdateHealth";
    case Vital::Stamina:
      return "UpdateStamina";
    case Vital::Fullness:
      return "UpdateHungerUI";
    case Vital::Hydration:
      return "UpdateThirstUI";
  }
  return "UpdateStatusBars";
}

}  // namespace

void StatusBars::ShowTheRunningBars() {
  AdvancedGameManager* manager = hud::Manager();
  const bool thirst = manager && manager->ThirstActive;
  const bool hunger = manager && manager->HungrinessActive;
  if (_canvas.Panel_Thirst) _canvas.Panel_Thirst->SetActive(thirst);
  if (_canvas.Panel_Hungriness) _canvas.Panel_Hungriness->SetActive(hunger);
  if (!thirst && !hunger && _canvas.Panel_FoodDrink) _canvas.Panel_FoodDrink->SetActive(false);
}

void StatusBars::Update(Vital vital) {
  HeroPlayerScript* hero = hud::Hero(Operation(vital));
  if (!hero) return;
  switch (vital) {
    case Vital::Health:
      Fill(_canvas.Image_Health.Get(), hero->Health, hero->TotalHealth);
      break;
    case Vital::Stamina:
      Fill(_canvas.Image_Stamina.Get(), hero->Stamina, hero->TotalStamina);
      break;
    case Vital::Fullness:
      Fill(_canvas.Image_Hungriness.Get(), hero->Fullness, hero->TotalFullness);
      break;
    case Vital::Hydration:
      Fill(_canvas.Image_Thirst.Get(), hero->Hydration, hero->TotalHydration);
      break;
  }
}
