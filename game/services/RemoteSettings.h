// RemoteSettings: starts the remote configuration at launch, registers the
// default of every remote key, raises onInitialize, then fetches and activates
// the latest values for the next launch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/SceneSingleton.h"
#include "game/services/RemoteConfig.h"

struct ConfigUpdateEventArgs {
  std::vector<std::string> updatedKeys;
  int error = 0;  // 0: none
};

class RemoteSettings : public SceneSingleton<RemoteSettings> {
 public:
  engine::Event<> onInitialize;
  RemoteConfig* app = nullptr;
  bool isServiceInitialized = false;

  // Every remote key with its default, in the order they are registered.
  static const std::vector<std::pair<std::string, RemoteValue>>& Defaults();

  bool IsInitialized() const { return isServiceInitialized; }
  // onInitialize has been raised: the remote values can be read. A menu opened later
  // in the launch reads them at its start, as the event will not come again.
  bool HasRaisedInitialize() const { return _raisedInitialize; }
  void InitializeService();
  void FetchDataAsync();
  void FetchComplete(FetchTaskOutcome task);
  void EnableAutoFetch();
  void DisableAutoFetch();
  void ConfigUpdateListenerEventHandler(const ConfigUpdateEventArgs& arguments);

  void Awake() override;
  void Start() override;

  static void Describe(engine::ClassBuilder<RemoteSettings>& c);

 private:
  void Activated();
  bool _listening = false;
  bool _raisedInitialize = false;
};
