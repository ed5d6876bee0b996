#include "game/companion/Rilo.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameData.h"
#include "game/daynight/NightSwitcher.h"

namespace {

constexpr const char* CALLER = "Rilo";

void SetLook(engine::SceneObject* look, bool active) {
  if (look) look->SetActive(active);
}

}  // namespace

void Rilo::Describe(engine::ClassBuilder<Rilo>& c) {
  c.Field("_defaultRilo", &Rilo::_defaultRilo)
      .Field("_crazyRilo", &Rilo::_crazyRilo)
      .Field("_riloSkins", &Rilo::_riloSkins)
      .Field("_riloSkinIds", &Rilo::_riloSkinIds)
      .Field("_nightSwitcher", &Rilo::_nightSwitcher)
      .Field("isForShopUI", &Rilo::isForShopUI)
      .Method("ShowRilo", &Rilo::ShowRilo)
      .Method("HideRilo", &Rilo::HideRilo)
      .Method("ShowCrazyRilo", &Rilo::ShowCrazyRilo)
      .Method("HideCrazyRilo", &Rilo::HideCrazyRilo)
      .Method("ActivateRiloSkin", &Rilo::ActivateRiloSkin)
      .Method("SelectRiloSkin", &Rilo::SelectRiloSkin);
}

void Rilo::Start() {
  if (isForShopUI) return;
  if (_riloSkinIds.size() != _riloSkins.size())
    engine::Log::Error("Rilo on '", Name(), "': ", _riloSkins.size(), " _riloSkins but ", _riloSkinIds.size(),
                       " _riloSkinIds; a skin without an ID is never worn");
  // A template cannot point outside itself, so the scene's switcher is looked up.
  if (!_nightSwitcher) _nightSwitcher = GetWorld().FindFirst<NightSwitcher>();
  const GameData* data = GameData::InstanceFor(CALLER);
  if (!data || !data->IsNeedShowRilo())
    HideRilo();
  else if (_nightSwitcher && _nightSwitcher->IsNightQuestActive())
    ShowCrazyRilo();
  else
    ShowRilo();
}

void Rilo::ShowRilo() {
  SetLook(_defaultRilo.Get(), true);
  for (std::size_t i = 0; i < _riloSkins.size(); ++i) {
    engine::SceneObject* skin = _riloSkins[i].Get();
    if (IsWorn(i)) {
      SetLook(skin, true);
      SetLook(_defaultRilo.Get(), false);
      return;  // later skins are left as they are
    }
    SetLook(skin, false);
  }
}

void Rilo::HideRilo() {
  SetLook(_defaultRilo.Get(), false);
  for (const engine::Ref<engine::SceneObject>& skin : _riloSkins) SetLook(skin.Get(), false);
}

void Rilo::ShowCrazyRilo() {
  HideRilo();
  if (_crazyRilo)
    _crazyRilo->SetActive(true);
  else
    engine::Log::Error("Rilo on '", Name(), "': no _crazyRilo; the night form is not shown");
}

void Rilo::HideCrazyRilo() { SetLook(_crazyRilo.Get(), false); }

void Rilo::ActivateRiloSkin(int id) {
  GameData* data = GameData::InstanceFor(CALLER);
  if (!data) return;
  for (std::size_t i = 0; i < _riloSkins.size(); ++i)
    if (SkinId(i) == id) data->SetIsRiloSkinActivated(id);
}

void Rilo::SelectRiloSkin(int id) {
  GameData* data = GameData::InstanceFor(CALLER);
  for (std::size_t i = 0; i < _riloSkins.size(); ++i) {
    SetLook(_riloSkins[i].Get(), false);
    if (data && SkinId(i) >= 0) data->SetIsRiloSkinSelected(SkinId(i), false);
  }
  for (std::size_t i = 0; i < _riloSkins.size(); ++i) {
    if (SkinId(i) != id) continue;
    if (data) data->SetIsRiloSkinSelected(id, true);
    SetLook(_riloSkins[i].Get(), true);
  }
}

int Rilo::SkinId(std::size_t index) const { return index < _riloSkinIds.size() ? _riloSkinIds[index] : -1; }

bool Rilo::IsWorn(std::size_t index) const {
  const int id = SkinId(index);
  const GameData* data = GameData::Instance();
  return id >= 0 && data && data->IsRiloSkinActivated(id) && data->IsRiloSkinSelected(id);
}
