/*
 * Start makes the item inside unreachable; Open plays the sound and the clip, switches off the
 * cabinet's sphere and hands the item to RevealedItem to be revealed after a delay. Nothing here
 * resets isOpened, so further calls to Open do nothing.
 */
#include "game/interaction/CabinetScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/AudioManager.h"
#include "game/interaction/RevealedItem.h"

void CabinetScript::Describe(engine::ClassBuilder<CabinetScript>& c) {
  c.Field("isOpened", &CabinetScript::isOpened)
      .Field("itemInCabinet", &CabinetScript::itemInCabinet)
      .Method("Open", &CabinetScript::Open);
}

void CabinetScript::Start() { RevealedItem::SetReachable(itemInCabinet.Get(), false); }

void CabinetScript::Open() {
  if (isOpened) return;
  // Set ahead of the rest: even without an Animation the cabinet counts as open and its item is
  // still revealed.
  isOpened = true;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Audio_Cabinet_Open();
  if (engine::Animation* animation = GetComponent<engine::Animation>())
    animation->Play("Open");
  else
    engine::Log::Error("CabinetScript on '", Name(), "': no Animation; \"Open\" not played");
  // Aimed at through this sphere until now; the item inside takes over.
  if (engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  RevealedItem::RevealLater(*this, itemInCabinet, REVEAL_SECONDS);
}
