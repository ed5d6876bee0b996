/*
 * Adds three offer components to the global class registry, each under its C++ class name; a
 * further one needs its own line.
 */
#include "game/ads/OfferClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/ads/NoMoneyAdsUI.h"
#include "game/ads/RewardHintManager.h"

void RegisterOfferClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<NoEnergyAdsUI>("NoEnergyAdsUI");
  registry.Add<NoMoneyAdsUI>("NoMoneyAdsUI");
  registry.Add<RewardHintManager>("RewardHintManager");
}
