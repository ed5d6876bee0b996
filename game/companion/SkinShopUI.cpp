#include "game/companion/SkinShopUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/StopPoint.h"
#include "game/companion/Rilo.h"
#include "game/services/AnalyticManager.h"

namespace {

// The same key AdvancedGameManager uses, so the shop and the game share one balance.
constexpr const char* MONEY_KEY = "Money";

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

std::int32_t StoredMoney() { return engine::SettingsStore::Main().GetInt(MONEY_KEY, 0); }

}  // namespace

void SkinShopUI::Describe(engine::ClassBuilder<SkinShopUI>& c) {
  c.Field("_defaultSkin", &SkinShopUI::_defaultSkin)
      .Field("_skins", &SkinShopUI::_skins)
      .Field("pricePanel", &SkinShopUI::pricePanel)
      .Field("skinName", &SkinShopUI::skinName)
      .Field("price", &SkinShopUI::price)
      .Field("userMoney", &SkinShopUI::userMoney)
      .Field("buyButton", &SkinShopUI::buyButton)
      .Field("selectButton", &SkinShopUI::selectButton)
      .Field("selectedButton", &SkinShopUI::selectedButton)
      .Field("rightArrowButton", &SkinShopUI::rightArrowButton)
      .Field("leftArrowButton", &SkinShopUI::leftArrowButton)
      .Field("NoMoneyWarning", &SkinShopUI::NoMoneyWarning)
      .Field("_riloManager", &SkinShopUI::_riloManager)
      .State("selectedId", &SkinShopUI::selectedId)
      .Method("ClickRightButton", &SkinShopUI::ClickRightButton)
      .Method("ClickLeftButton", &SkinShopUI::ClickLeftButton)
      .Method("ClickBuyButton", &SkinShopUI::ClickBuyButton)
      .Method("ClickSelectButton", &SkinShopUI::ClickSelectButton)
      .Method("ShowUI", &SkinShopUI::ShowUI);
}

void SkinShopUI::Start() {
  RiloSkin* defaultSkin = _defaultSkin.Get();
  if (!defaultSkin) engine::Log::Error("SkinShopUI on '", Name(), "': _defaultSkin is not set");
  SetInfo(defaultSkin);
  if (defaultSkin) defaultSkin->ShowLook(true);
  SetButtonsState(false, false, true);
  ShowMoney(StoredMoney());
  // Stays in force when no skin is both selected and bought.
  selectedId = 1;
  for (const engine::Ref<RiloSkin>& ref : _skins) {
    RiloSkin* skin = ref.Get();
    if (!skin || !skin->IsSelected() || !skin->IsActivated()) continue;
    selectedId = skin->Id();
    SetInfo(skin);
    skin->ShowLook(true);
    SetButtonsState(skin);
    // The default look was shown above and must go, or two looks would stand in the preview. If
    // the worn skin is the default itself, it stays.
    if (defaultSkin && defaultSkin != skin) defaultSkin->ShowLook(false);
    break;  // later skins are not looked at
  }
}

void SkinShopUI::ClickRightButton() { Browse(GetNextSkin(GetCurrentSkin())); }

void SkinShopUI::ClickLeftButton() { Browse(GetPreviousSkin(GetCurrentSkin())); }

void SkinShopUI::Browse(RiloSkin* next) {
  RiloSkin* current = GetCurrentSkin();
  if (!next || !current) return;
  // Hiding comes before showing: with a single skin in the list, next and current are the same
  // object, and the reverse order would leave it hidden.
  current->ShowLook(false);
  next->ShowLook(true);
  SetInfo(next);
  SetButtonsState(next);
  selectedId = next->Id();
}

void SkinShopUI::ClickBuyButton() {
  RiloSkin* current = GetCurrentSkin();
  if (!current) return;
  const std::int32_t money = StoredMoney();
  // A purchase needs more money than the price: equal money is not enough.
  if (current->Price() >= money) {
    Show(NoMoneyWarning.Get(), true);
    return;
  }
  const std::int32_t left = money - current->Price();
  {
    // The skin and its price in one commit, saved at once like every other purchase.
    engine::SettingsStore& store = engine::SettingsStore::Main();
    engine::SettingsStore::Batch purchase(store);
    if (Rilo* rilo = _riloManager.Get())
      rilo->ActivateRiloSkin(selectedId);
    else
      engine::Log::Error("SkinShopUI on '", Name(), "': _riloManager is not set; skin ", selectedId, " is not bought");
    if (!current->IsActivated()) return;  // nothing was bought, so nothing is paid
    engine::StopPoint("skin_activated");
    store.SetInt(MONEY_KEY, left);
    store.Save();
  }
  ShowMoney(left);
  SetButtonsState(current);
  SetInfo(current);
}

void SkinShopUI::ClickSelectButton() {
  RiloSkin* current = GetCurrentSkin();
  if (!current) return;
  if (Rilo* rilo = _riloManager.Get())
    rilo->SelectRiloSkin(selectedId);
  else
    engine::Log::Error("SkinShopUI on '", Name(), "': _riloManager is not set; skin ", selectedId, " is not put on");
  // Read again after the change, so a skin just put on moves from the select button to the
  // selected one.
  SetButtonsState(current);
  SetInfo(current);
}

// Sends an analytics event and changes nothing on screen.
void SkinShopUI::ShowUI() {
  if (AnalyticManager* analytics = AnalyticManager::InstanceFor("SkinShopUI.ShowUI"))
    analytics->LogEvent("show_skins_ui");
}

// A null skin leaves the previous texts standing. The price panel is hidden for a skin that costs
// nothing.
void SkinShopUI::SetInfo(RiloSkin* skin) {
  if (!skin) return;
  if (engine::Text* name = skinName.Get()) name->SetText(skin->SkinName());
  if (engine::Text* cost = price.Get()) cost->SetText(std::to_string(skin->Price()));
  Show(pricePanel.Get(), skin->Price() > 0);
}

void SkinShopUI::SetButtonsState(bool buy, bool select, bool selected) {
  Show(buyButton.Get(), buy);
  Show(selectButton.Get(), select);
  Show(selectedButton.Get(), selected);
}

// The default skin is recognised by ID and counts as worn whatever its flags say. For the others
// being bought comes first: a skin that is not bought gets the buy button even if its worn flag is
// set.
void SkinShopUI::SetButtonsState(RiloSkin* skin) {
  if (!skin) return;
  const RiloSkin* defaultSkin = _defaultSkin.Get();
  if ((defaultSkin && skin->Id() == defaultSkin->Id()) || (skin->IsActivated() && skin->IsSelected()))
    SetButtonsState(false, false, true);
  else if (skin->IsActivated())
    SetButtonsState(false, true, false);
  else
    SetButtonsState(true, false, false);
}

// Falls back to the default skin when no listed skin has selectedId. If that one is not in _skins
// either, IndexOf gives -1 and the arrows do nothing.
RiloSkin* SkinShopUI::GetCurrentSkin() const {
  for (const engine::Ref<RiloSkin>& skin : _skins)
    if (skin && skin->Id() == selectedId) return skin.Get();
  return _defaultSkin.Get();
}

RiloSkin* SkinShopUI::GetNextSkin(RiloSkin* skin) const {
  const int index = IndexOf(skin);
  if (index < 0) return nullptr;
  const int count = static_cast<int>(_skins.size());
  // Wraps at the end: with four skins, index 3 leads to 4 % 4 = 0. A found index means the list is
  // not empty, so count is never 0 here.
  return _skins[(index + 1) % count].Get();
}

RiloSkin* SkinShopUI::GetPreviousSkin(RiloSkin* skin) const {
  const int index = IndexOf(skin);
  if (index < 0) return nullptr;
  const int count = static_cast<int>(_skins.size());
  // Adding count first avoids a negative remainder: from index 0 of four, (0 + 4 - 1) % 4 = 3,
  // whereas -1 % 4 is -1 in C++.
  return _skins[(index + count - 1) % count].Get();
}

// Compares the objects themselves, not their IDs.
int SkinShopUI::IndexOf(const RiloSkin* skin) const {
  if (!skin) return -1;
  for (std::size_t i = 0; i < _skins.size(); ++i)
    if (_skins[i].Get() == skin) return static_cast<int>(i);
  return -1;
}

void SkinShopUI::ShowMoney(std::int32_t money) {
  if (engine::Text* text = userMoney.Get()) text->SetText(std::to_string(money));
}
