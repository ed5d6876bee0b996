#include "app/LifecycleHandler.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/AppLifecycle.h"

using engine::AppLifecycle;

LifecycleHandler::LifecycleHandler(engine::SettingsStore& store, engine::World& world, engine::ContentLibrary& content)
    : _background(AppLifecycle::OnBackground.Subscribe([&store] { store.Save(); })),
      _lowMemory(AppLifecycle::OnLowMemory.Subscribe([&world, &content] {
        content.ClearCache();
        world.Templates().Clear();
        engine::AudioClipLibrary::Main().Clear();
      })) {}

LifecycleHandler::~LifecycleHandler() {
  AppLifecycle::OnBackground.Unsubscribe(_background);
  AppLifecycle::OnLowMemory.Unsubscribe(_lowMemory);
}
