#include "game/interaction/DrawerScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/AudioManager.h"
#include "game/core/PlayerNotices.h"
#include "game/interaction/RevealedItem.h"
#include "game/player/HeroPlayerScript.h"

void DrawerScript::Describe(engine::ClassBuilder<DrawerScript>& c) {
  c.Field("isOpened", &DrawerScript::isOpened)
      .Field("isLocked", &DrawerScript::isLocked)
      .Field("KeyID_ToOpen", &DrawerScript::KeyID_ToOpen)
      .Field("itemInDrawer", &DrawerScript::itemInDrawer)
      .State("LastTimeTry", &DrawerScript::LastTimeTry)
      .Method("Interact", &DrawerScript::Interact);
}

void DrawerScript::Start() { RevealedItem::SetReachable(itemInDrawer.Get(), false); }

// Keys picked up open drawers as they open doors: the key in hand is never set.
bool DrawerScript::PlayerHoldsTheKey() const {
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  return hero &&
         std::find(hero->Keys_Grabbed.begin(), hero->Keys_Grabbed.end(), KeyID_ToOpen) != hero->Keys_Grabbed.end();
}

void DrawerScript::Play(const char* clip) {
  // The same sound serves opening and closing, and it plays even when there is no Animation.
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Audio_Drawer_Open();
  if (engine::Animation* animation = GetComponent<engine::Animation>())
    animation->Play(clip);
  else
    engine::Log::Error("DrawerScript on '", Name(), "': no Animation; \"", clip, "\" not played");
}

void DrawerScript::Interact() {
  // Handled before the debounce, so closing is not refused; it leaves LastTimeTry alone, and
  // reopening is timed from the last accepted try to open.
  if (isOpened) {
    isOpened = false;
    Play("DrawerClose");
    return;
  }
  const float now = static_cast<float>(engine::Time::GameTime());
  if (now <= LastTimeTry + DEBOUNCE_SECONDS) return;
  // Stamped before the lock is checked, so the locked sound and message are held to the debounce
  // too.
  LastTimeTry = now;
  if (isLocked) {
    if (!PlayerHoldsTheKey()) {
      if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_TryOpen();
      PlayerNotices::Say(LOCKED_MESSAGE);
      return;
    }
    // Goes on to the opening below, so a single press with the key both unlocks and opens.
    isLocked = false;
    if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_Door_UnLock();
  }
  isOpened = true;
  Play("DrawerOpen");
  RevealedItem::RevealLater(*this, itemInDrawer, REVEAL_SECONDS);
}
