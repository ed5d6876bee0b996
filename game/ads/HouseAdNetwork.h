// The game's own ad network on the desktop: interstitials (an image, a close button
// after a few seconds) and rewarded videos (an animated clip with a countdown; the
// reward is earned when it ends), shown as a full-screen canvas over the game. Loads
// fill at the fill rate after the load latency, and the first loads may be set to
// fail, all from the service settings. Callbacks come through the main-thread
// queue, as a mediation service's do. While an ad is on screen the game is paused
// as a phone pauses an app behind a full-screen ad: its clock stands still, the ad
// holds the input gate (keys, mouse and touches reach only the ad), and the
// callbacks wait until the ad closes. Escape is the back key: it gives up a
// rewarded clip at any time and closes an interstitial once its close button shows.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/InputGate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

enum class AdKind { Interstitial, Rewarded };

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;     // "INTER" or "REWARDED"
  std::string networkName;  // "House"
  double revenue = 0;       // the house network pays nothing
};

struct AdCallbacks {
  std::function<void(const std::string& adUnit)> loaded;
  std::function<void(const std::string& adUnit, int errorCode)> loadFailed;
  std::function<void(const AdInfo&)> displayed;
  std::function<void(const AdInfo&)> clicked;
  std::function<void(const AdInfo&)> hidden;
  std::function<void(const AdInfo&)> displayFailed;
  std::function<void(const AdInfo&)> revenuePaid;
  std::function<void(const AdInfo&)> rewardReceived;  // rewarded only
};

class HouseAdNetwork {
 public:
  static constexpr const char* NETWORK_NAME = "House";
  static constexpr int NO_FILL = 204;
  static constexpr int NETWORK_ERROR = -1009;

  struct Settings {
    double fillRate = 1;           // 0..1 of loads that fill
    double loadSeconds = 0.5;      // latency of a load
    int failFirstLoads = 0;        // this many loads fail first, as a network without connection
    double closeAfterSeconds = 3;  // an interstitial's close button appears after this
    double rewardedSeconds = 5;    // a rewarded clip's countdown
    static Settings FromServiceSettings();
  };

  explicit HouseAdNetwork(Settings settings, unsigned seed = std::random_device{}());
  // Before its owner goes while the world stays: takes the ad off the screen and
  // gives the game back its clock and pointer; what was held is dropped.
  void Abandon();

  void Initialize(std::function<void()> ready);
  void SetCallbacks(AdKind kind, AdCallbacks callbacks);
  void Load(AdKind kind, const std::string& adUnit);
  bool IsReady(AdKind kind, const std::string& adUnit) const;
  void Show(AdKind kind, const std::string& adUnit);
  // Real seconds: the network's clocks run while the game's is stopped.
  void Update(double realSeconds);

  // What the player does on the ad.
  void Click();
  void Close();  // the close button, or the back key (Escape): see Update

  bool IsShowing() const { return _showing.has_value(); }
  bool IsCloseShown() const;
  double SecondsLeft() const;  // of the rewarded countdown

 private:
  struct Slot {
    std::string adUnit;
    bool loading = false;
    bool ready = false;
    double loadLeft = 0;
    AdCallbacks callbacks;
  };
  struct Showing {
    AdKind kind;
    AdInfo info;
    double elapsed = 0;
    bool rewarded = false;
  };

  Slot& SlotOf(AdKind kind) { return kind == AdKind::Interstitial ? _inter : _reward; }
  const Slot& SlotOf(AdKind kind) const { return kind == AdKind::Interstitial ? _inter : _reward; }
  void FinishLoad(AdKind kind);
  void BuildOverlay();
  void UpdateOverlay();
  void DestroyOverlay();
  // Now, or when the ad closes if one is on screen: the paused game hears nothing.
  void Deliver(std::function<void()> work);

  Settings _settings;
  std::mt19937 _random;
  int _loadsStarted = 0;
  Slot _inter;
  Slot _reward;
  std::optional<Showing> _showing;
  std::vector<std::function<void()>> _held;
  double _gameTimeScale = 1;
  engine::Ref<engine::SceneObject> _overlay;
  engine::Ref<engine::Image> _creative;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::SceneObject> _closeButton;
  std::optional<engine::InputGate> _gate;
  // The pointer as the game had it: an ad frees it to reach the close button.
  engine::CursorLockMode _gameLockState = engine::CursorLockMode::None;
  bool _gameCursorVisible = true;
};
