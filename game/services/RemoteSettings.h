// RemoteSettings: starts the remote configuration at launch, registers the
// default of every remote key, raises onInitialize, then fetches and activates
// the latest values for the next launch.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/NamedEnumCodec.h"
#include "game/core/SceneSingleton.h"
#include "game/services/RemoteConfig.h"

struct ConfigUpdateEventArgs {
  std::vector<std::string> updatedKeys;
  int error = 0;  // 0: none
};

// Scripts and tests may hand the service's callbacks what a real service would.
inline std::span<const std::string_view> EnumNames(FetchTaskOutcome) {
  static constexpr std::array<std::string_view, 3> names = {"Completed", "Faulted", "Cancelled"};
  static_assert(engine::NamesMatchEnum<FetchTaskOutcome>(names));
  return names;
}
template <>
struct engine::FieldCodec<FetchTaskOutcome> : engine::NamedEnumCodec<FetchTaskOutcome> {};

// {"updatedKeys": ["config_ads_period"], "error": 0}
template <>
struct engine::FieldCodec<ConfigUpdateEventArgs> {
  static std::string TypeName() { return "{\"updatedKeys\": [strings], \"error\": an integer}"; }
  static bool Read(const Value& value, ConfigUpdateEventArgs& out, FieldContext& context, std::string& error) {
    const Value* keys = value.Find("updatedKeys");
    const Value* code = value.Find("error");
    if (!value.IsObject() || !keys || value.AsObject().size() != (code ? 2u : 1u)) {
      error = "expects " + TypeName() + ", got " + value.ToString();
      return false;
    }
    if (!FieldCodec<std::vector<std::string>>::Read(*keys, out.updatedKeys, context, error)) return false;
    return !code || FieldCodec<int>::Read(*code, out.error, context, error);
  }
  static Value Write(const ConfigUpdateEventArgs& value) {
    return Value(ValueObject{{"updatedKeys", FieldCodec<std::vector<std::string>>::Write(value.updatedKeys)},
                             {"error", value.error}});
  }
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
  void OnDestroy() override;
  ~RemoteSettings() override;

  static void Describe(engine::ClassBuilder<RemoteSettings>& c);

 private:
  void Activated();
  bool _listening = false;
  bool _raisedInitialize = false;
  bool _startedWork = false;  // this instance runs the service's threads
};
