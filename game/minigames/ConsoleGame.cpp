#include "game/minigames/ConsoleGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace minigames {

void LoadBalances(const std::vector<Balance>& balances) {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  for (std::size_t i = 0; i < balances.size(); ++i) {
    const Balance& balance = balances[i];
    if (store.HasKey(balance.key)) {
      *balance.total = store.GetInt(balance.key);
      continue;
    }
    *balance.total = balance.missing;
    store.SetInt(balance.key, balance.missing);
    if (i == 0) store.Save();
  }
  store.Save();
}

void Show(const Balance& balance, int value) {
  if (balance.display && *balance.display) (*balance.display)->SetText(std::to_string(value));
}

engine::Routine CountUp(std::vector<Balance> balances, bool onlyChanged) {
  for (double elapsed = 0; elapsed < COUNT_UP_SECONDS; elapsed += engine::Time::DeltaTime()) {
    co_await engine::EndOfFrame{};
    const double t = std::clamp(elapsed * 2, 0.0, 1.0);
    for (const Balance& balance : balances) {
      if (onlyChanged && *balance.total == *balance.previous) continue;
      const double shown = *balance.previous + (*balance.total - *balance.previous) * t;
      Show(balance, static_cast<int>(std::floor(shown)));
    }
  }
  engine::SettingsStore& store = engine::SettingsStore::Main();
  for (const Balance& balance : balances) {
    *balance.previous = *balance.total;
    Show(balance, *balance.total);
  }
  for (const Balance& balance : balances) {
    store.SetInt(balance.key, *balance.total);
    store.Save();
  }
}

namespace {

engine::Component* FindByClass(const engine::World& world, std::string_view className) {
  for (engine::SceneObject* object : world.AllObjects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
    if (engine::Component* found = object->GetComponentByClass(className)) return found;
  }
  return nullptr;
}

}  // namespace

void ShowOffer(std::string_view offerClass, const engine::Component& caller) {
  const engine::ClassInfo* info = engine::ClassRegistry::Global().Find(offerClass);
  if (!info) {
    engine::Log::Warning(caller.Name(), ": the offer ", offerClass, " is not in this build; the game goes on");
    return;
  }
  engine::World& world = caller.GetWorld();
  engine::Component* offer = FindByClass(world, offerClass);
  if (!offer) {
    engine::SceneObject& object = world.CreateObject(info->name);
    offer = object.AddComponent(*info);
    world.KeepAcrossLoads(object);
  }
  std::string error;
  if (!offer || !engine::InvokeMethod(*offer, "ShowPanel", {}, error))
    engine::Log::Error(caller.Name(), ": the offer ", offerClass, " did not open: ", error);
}

void CloseConsoleGame(const engine::Component& caller) {
  engine::Component* manager = FindByClass(caller.GetWorld(), "GameManager");
  if (!manager) return;
  std::string error;
  if (!engine::InvokeMethod(*manager, "ClosePlayStationGameStarted", {}, error))
    engine::Log::Error(caller.Name(), ": the room's GameManager did not close the game: ", error);
}

std::string TextureOf(const std::string& sprite) { return sprite.empty() ? "" : "minigames/" + sprite + ".png"; }

}  // namespace minigames
