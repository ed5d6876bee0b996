#include "app/bot/AutoplaySkinShop.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/companion/Rilo.h"
#include "game/companion/RiloAI.h"
#include "game/companion/RiloSkin.h"
#include "game/companion/SkinShopUI.h"
#include "game/services/RemoteConfig.h"

namespace {

using Kind = AutoplayStep::Kind;

constexpr const char* HOUSE = "RiloRoom";
constexpr const char* MENU = "MainMenu";
constexpr int HOUSE_DAY = 27;  // the first day: by then the money buys one, or the visit is left out
constexpr const char* SKIN_BUTTON_SWITCH = "config_is_show_skin_button";
constexpr const char* MENU_PANEL = "Canvas/MenuPanel";
constexpr const char* SHOP = "Canvas/SkinShop";

int Money() { return engine::SettingsStore::Main().GetInt("Money", 0); }

// The companion of the story scene; the shop's preview is another.
const Rilo* HouseRilo(const engine::World& world) {
  for (const Rilo* rilo : world.FindAll<Rilo>())
    if (!rilo->isForShopUI) return rilo;
  return nullptr;
}

// The first skin both bought and selected: the one she puts on.
const RiloSkin* WornSkin(const Rilo& rilo) {
  for (const engine::Ref<RiloSkin>& ref : rilo._riloSkins)
    if (const RiloSkin* skin = ref.Get(); skin && skin->IsActivated() && skin->IsSelected()) return skin;
  return nullptr;
}

// The price of the cheapest skin not bought yet; INT_MAX when every one is.
int CheapestLeft(const Rilo& rilo) {
  int cheapest = INT_MAX;
  for (const engine::Ref<RiloSkin>& ref : rilo._riloSkins)
    if (const RiloSkin* skin = ref.Get(); skin && !skin->IsActivated()) cheapest = std::min(cheapest, skin->Price());
  return cheapest;
}

// Her looks that show: none while the story keeps her away, else one.
std::vector<const RiloSkin*> ShownLooks(const Rilo& rilo) {
  std::vector<const RiloSkin*> looks{rilo._defaultRilo.Get(), rilo._crazyRilo.Get()};
  for (const engine::Ref<RiloSkin>& skin : rilo._riloSkins) looks.push_back(skin.Get());
  std::erase_if(looks, [](const RiloSkin* look) { return !look || !look->Object().ActiveInHierarchy(); });
  return looks;
}

AutoplayStep Step(Kind kind, std::string target, std::string until, std::string milestone = "",
                  std::string scene = "") {
  AutoplayStep step{kind, std::move(target), std::move(until), std::move(milestone), ""};
  step.scene = std::move(scene);
  return step;
}

}  // namespace

std::string NoSkinShop(const engine::World& world) {
  if (!RemoteConfig::Instance().GetBool(SKIN_BUTTON_SWITCH))
    return std::string("the menu's skin button is hidden (") + SKIN_BUTTON_SWITCH + " is off)";
  const Rilo* rilo = HouseRilo(world);
  if (!rilo) return "no Rilo in the scene to tell the skins' prices";
  if (CheapestLeft(*rilo) == INT_MAX) return "every skin is bought already";
  return "";
}

std::string NoSkinToBuyYet(const engine::World& world) {
  for (const RiloAI* rilo : world.FindAll<RiloAI>())
    if (rilo->patrolEnabled && rilo->Enabled()) return "Rilo is on her night round";
  const Rilo* rilo = HouseRilo(world);
  const int cheapest = rilo ? CheapestLeft(*rilo) : INT_MAX;
  // A purchase takes more money than the price.
  if (Money() <= cheapest)
    return std::to_string(Money()) + " money buys no skin (the cheapest left costs " + std::to_string(cheapest) + ")";
  return "";
}

bool ShopShowsASkinToBuy(const engine::World& world) {
  for (const SkinShopUI* shop : world.FindAll<SkinShopUI>()) {
    const RiloSkin* shown = shop->GetCurrentSkin();
    const RiloSkin* defaultSkin = shop->_defaultSkin.Get();
    if (shown && (!defaultSkin || shown->Id() != defaultSkin->Id()) && !shown->IsActivated() &&
        shown->Price() < Money())
      return true;
  }
  return false;
}

bool RiloWearsABoughtSkin(const engine::World& world) {
  const Rilo* rilo = HouseRilo(world);
  const RiloSkin* worn = rilo ? WornSkin(*rilo) : nullptr;
  if (!worn) return false;
  const std::vector<const RiloSkin*> shown = ShownLooks(*rilo);
  return shown.empty() || (shown.size() == 1 && shown.front() == worn);
}

AutoplayVisit SkinShop() {
  const std::string shop = SHOP;
  AutoplayStep browse = Step(Kind::Click, shop + "/RightArrow", "", "", MENU);
  browse.seen = ShopShowsASkinToBuy;
  AutoplayStep wearing = Step(Kind::See, "", "", "skin worn in Rilo's house");
  wearing.seen = RiloWearsABoughtSkin;
  AutoplayVisit visit{
      "the skin shop",
      HOUSE,
      HOUSE_DAY,
      {Step(Kind::Pause, "", "HUD/Pause"), Step(Kind::Click, "HUD/Pause/MainMenu", std::string("scene:") + MENU),
       Step(Kind::Click, MENU_PANEL + std::string("/SkinButton"), shop, "", MENU), browse,
       Step(Kind::Click, shop + "/BuyButton", shop + "/SelectButton", "skin bought", MENU),
       Step(Kind::Click, shop + "/SelectButton", shop + "/SelectedButton", "skin worn", MENU),
       Step(Kind::Click, shop + "/BackButton", MENU_PANEL, "", MENU),
       Step(Kind::Click, MENU_PANEL + std::string("/ContinueButton"), std::string("scene:") + HOUSE, "", MENU),
       wearing},
      {shop + "/BackButton", "HUD/Pause/Continue"}};
  visit.leftOutIf = NoSkinShop;
  visit.notYet = NoSkinToBuyYet;
  return visit;
}
