#include "game/companion/Rilo.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/GameData.h"
#include "game/daynight/NightSwitcher.h"
#include "game/speech/SpeechManager.h"

namespace {

constexpr const char* CALLER = "Rilo";

// Accepts null, so unset looks and empty slots in the skin list are passed over.
void SetLook(RiloSkin* look, bool shown) {
  if (look) look->ShowLook(shown);
}

}  // namespace

void Rilo::Describe(engine::ClassBuilder<Rilo>& c) {
  c.Field("_defaultRilo", &Rilo::_defaultRilo)
      .Field("_crazyRilo", &Rilo::_crazyRilo)
      .Field("_riloSkins", &Rilo::_riloSkins)
      .Field("_nightSwitcher", &Rilo::_nightSwitcher)
      .Field("isForShopUI", &Rilo::isForShopUI)
      .Method("ShowRilo", &Rilo::ShowRilo)
      .Method("HideRilo", &Rilo::HideRilo)
      .Method("ShowCrazyRilo", &Rilo::ShowCrazyRilo)
      .Method("HideCrazyRilo", &Rilo::HideCrazyRilo)
      .Method("ActivateRiloSkin", &Rilo::ActivateRiloSkin)
      .Method("SelectRiloSkin", &Rilo::SelectRiloSkin)
      .Method("WakeAtHome", &Rilo::WakeAtHome);
}

void Rilo::Start() {
  if (isForShopUI) return;
  // A template cannot point outside itself, so the scene's switcher is looked up.
  if (!_defaultRilo) engine::Log::Error("Rilo on '", Name(), "': no _defaultRilo; her day look is never shown");
  if (!_nightSwitcher) _nightSwitcher = GetWorld().FindFirst<NightSwitcher>();
  if (_nightSwitcher && _nightSwitcher->riloManager.Get() == &Object())
    _nightSwitcher->onNightBegan.Subscribe(this, [this] { ShowCrazyRilo(); });
  const GameData* data = GameData::InstanceFor(CALLER);
  if (!data || !data->IsNeedShowRilo())
    HideRilo();
  else if (_nightSwitcher && _nightSwitcher->IsNightQuestActive())
    ShowCrazyRilo();
  else
    ShowRilo();
}

void Rilo::ShowRilo() {
  // The default is shown first and hidden again only if a skin that is both activated and selected
  // turns up, so she keeps the default look when none qualifies.
  SetLook(_defaultRilo.Get(), true);
  for (const engine::Ref<RiloSkin>& ref : _riloSkins) {
    RiloSkin* skin = ref.Get();
    if (skin && skin->IsActivated() && skin->IsSelected()) {
      skin->ShowLook(true);
      SetLook(_defaultRilo.Get(), false);
      TalkThroughShownLook();
      return;  // later skins are left as they are
    }
    SetLook(skin, false);
  }
  TalkThroughShownLook();
}

// The night form is not touched here; HideCrazyRilo handles that one.
void Rilo::HideRilo() {
  SetLook(_defaultRilo.Get(), false);
  for (const engine::Ref<RiloSkin>& skin : _riloSkins) SetLook(skin.Get(), false);
}

void Rilo::ShowCrazyRilo() {
  HideRilo();
  if (_crazyRilo)
    _crazyRilo->ShowLook(true);
  else
    engine::Log::Error("Rilo on '", Name(), "': no _crazyRilo; the night form is not shown");
  TalkThroughShownLook();
}

void Rilo::HideCrazyRilo() { SetLook(_crazyRilo.Get(), false); }

// Only marks the skin as activated; what is on screen does not change until it is selected or
// ShowRilo runs.
void Rilo::ActivateRiloSkin(int id) {
  for (const engine::Ref<RiloSkin>& skin : _riloSkins)
    if (skin && skin->Id() == id) skin->SetActivated();
}

void Rilo::SelectRiloSkin(int id) {
  // All skins are cleared before the match is set, so the previous choice does not stay selected.
  // An id that matches none leaves the listed skins hidden and unselected.
  for (const engine::Ref<RiloSkin>& skin : _riloSkins) {
    if (!skin) continue;
    skin->ShowLook(false);
    skin->SetSelected(false);
  }
  for (const engine::Ref<RiloSkin>& skin : _riloSkins) {
    if (!skin || skin->Id() != id) continue;
    skin->SetSelected(true);
    skin->ShowLook(true);
  }
  TalkThroughShownLook();
}

// Entries can be null, so callers check them. The order matters to TalkThroughShownLook, which
// stops at the first active one: default, night form, then skins.
std::vector<RiloSkin*> Rilo::AllLooks() const {
  std::vector<RiloSkin*> looks{_defaultRilo.Get(), _crazyRilo.Get()};
  for (const engine::Ref<RiloSkin>& skin : _riloSkins) looks.push_back(skin.Get());
  return looks;
}

void Rilo::WakeAtHome() {
  const engine::Transform& home = GetTransform();
  // Hidden looks are moved too, so whichever is shown next stands at home.
  for (RiloSkin* look : AllLooks()) {
    if (!look) continue;
    engine::Transform& body = look->GetTransform();
    body.SetPosition(home.Position());
    body.SetRotation(home.Rotation());
    // A hidden look joins the mesh where it stands when it is shown again.
    engine::NavMeshAgent* agent = look->GetComponent<engine::NavMeshAgent>();
    // An active agent is warped as well, so that its place on the mesh agrees with the body just
    // moved.
    if (agent && agent->IsActiveAndEnabled()) agent->Warp(home.Position());
  }
}

// Each look has its own animator: the speech animates whichever one is shown.
void Rilo::TalkThroughShownLook() {
  if (isForShopUI) return;
  SpeechManager* speech = SpeechManager::Instance.Get();
  if (!speech) return;
  for (RiloSkin* look : AllLooks()) {
    if (!look || !look->Object().ActiveSelf()) continue;
    if (engine::Animator* animator = look->GetComponent<engine::Animator>()) speech->riloAnimator = animator;
    // The first active look ends the search even if it has no animator; the speech then keeps the
    // one it had.
    return;
  }
}
