// What the app does when a phone's system sends it away or runs short of memory
// (engine::AppLifecycle): a game may be ended in the background without another word, so
// the progress is saved on the way there; short of memory, what is read again on demand
// goes: the checked templates and the decoded sound clips (those playing stay with their
// sources). The pause on the way out is the HUD's own. It listens while it lives.
#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/Event.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"

class LifecycleHandler {
 public:
  LifecycleHandler(engine::SettingsStore& store, engine::World& world, engine::ContentLibrary& content);
  ~LifecycleHandler();
  LifecycleHandler(const LifecycleHandler&) = delete;
  LifecycleHandler& operator=(const LifecycleHandler&) = delete;

 private:
  engine::SubscriptionId _background = 0;
  engine::SubscriptionId _lowMemory = 0;
};
