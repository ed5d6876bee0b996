#include "game/ads/HouseAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/services/ServiceSettings.h"

namespace {

// Over every canvas of the game, so the ad takes every pointer.
constexpr int OVERLAY_SORTING_ORDER = 10000;
// The test network's timings are held to ten minutes [s], and its failed loads to a count an int
// of loads started cannot pass.
constexpr double LONGEST_AD_SECONDS = 600;
constexpr std::int64_t MOST_FAILED_LOADS = 1000000;

engine::UiRect& Place(engine::SceneObject& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                      engine::Vector2 position = {}, engine::Vector2 size = {}) {
  engine::UiRect* rect = object.AddComponent<engine::UiRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

engine::Text* Label(engine::SceneObject& object, std::string text, int size) {
  engine::Text* label = object.AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = size;
  label->alignment = engine::TextAlignment::MiddleCenter;
  return label;
}

// The ad's own input, through the gate it holds.
bool BackPressed() {
  engine::InputGate::Pass pass;
  return engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetPadButtonDown(engine::PadButton::B);
}

}  // namespace

HouseAdNetwork::Settings HouseAdNetwork::Settings::FromServiceSettings() {
  const ServiceSettings& s = ServiceSettings::Instance();
  Settings settings;
  settings.fillRate = std::clamp(s.GetNumber("house_ads_fill_rate", settings.fillRate), 0.0, 1.0);
  const auto seconds = [&](const char* key, double fallback) {
    return std::chrono::duration<double>(s.GetSeconds(key, fallback, 0, LONGEST_AD_SECONDS)).count();
  };
  settings.loadSeconds = seconds("house_ads_load_seconds", settings.loadSeconds);
  settings.failFirstLoads = static_cast<int>(s.GetInteger("house_ads_fail_first_loads", 0, 0, MOST_FAILED_LOADS));
  settings.closeAfterSeconds = seconds("house_ads_close_after_seconds", settings.closeAfterSeconds);
  settings.rewardedSeconds = seconds("house_ads_rewarded_seconds", settings.rewardedSeconds);
  return settings;
}

HouseAdNetwork::HouseAdNetwork(Settings settings, unsigned seed) : _settings(settings), _random(seed) {}

// Unlike Close, this sends no hidden callback. Loads under way are left alone.
void HouseAdNetwork::Abandon() {
  if (!_showing) return;
  _showing.reset();
  _held.clear();
  DestroyOverlay();
  engine::World::Current().GetTime().timeScale = _gameTimeScale;
}

void HouseAdNetwork::Deliver(std::function<void()> work) {
  if (_showing) {
    _held.push_back(std::move(work));
  } else {
    engine::World::Current().Dispatch().Post(std::move(work));
  }
}

void HouseAdNetwork::Initialize(std::function<void()> ready) { Deliver(std::move(ready)); }

void HouseAdNetwork::SetCallbacks(AdKind kind, AdCallbacks callbacks) { SlotOf(kind).callbacks = std::move(callbacks); }

void HouseAdNetwork::Load(AdKind kind, const std::string& adUnit) {
  Slot& slot = SlotOf(kind);
  // A call during a load is dropped whole, even for another ad unit. Otherwise an ad that was
  // ready is given up, since a slot holds one ad.
  if (slot.loading) return;
  slot.adUnit = adUnit;
  slot.ready = false;
  slot.loading = true;
  slot.loadLeft = _settings.loadSeconds;
}

bool HouseAdNetwork::IsReady(AdKind kind, const std::string& adUnit) const {
  const Slot& slot = SlotOf(kind);
  // The unit must be the one last loaded, and nothing counts as ready while an ad is up, so Show
  // cannot stack one ad on another.
  return slot.ready && slot.adUnit == adUnit && !_showing;
}

void HouseAdNetwork::FinishLoad(AdKind kind) {
  Slot& slot = SlotOf(kind);
  slot.loading = false;
  // Counts finished loads of both kinds together. With failFirstLoads at 2, the counts 0 and 1
  // fail and the third load is the first that may fill.
  const bool connected = _loadsStarted++ >= _settings.failFirstLoads;
  // The draw is at least 0 and below 1, so a rate of 1 always fills and a rate of 0 never does. A
  // load that fails as unconnected draws no number.
  const bool filled = connected && std::uniform_real_distribution<double>(0, 1)(_random) < _settings.fillRate;
  slot.ready = filled;
  const std::string unit = slot.adUnit;
  const AdCallbacks& callbacks = slot.callbacks;
  if (filled) {
    // The callback and the unit are copied into the work, so a later Load or SetCallbacks cannot
    // change what is reported.
    if (callbacks.loaded) Deliver([call = callbacks.loaded, unit] { call(unit); });
  } else if (callbacks.loadFailed) {
    Deliver([call = callbacks.loadFailed, unit, code = connected ? NO_FILL : NETWORK_ERROR] { call(unit, code); });
  }
}

void HouseAdNetwork::Show(AdKind kind, const std::string& adUnit) {
  Slot& slot = SlotOf(kind);
  AdInfo info{adUnit, kind == AdKind::Interstitial ? "INTER" : "REWARDED", NETWORK_NAME, 0};
  // This also refuses a Show while another ad is up; the failure is then heard after that ad
  // closes.
  if (!IsReady(kind, adUnit)) {
    if (slot.callbacks.displayFailed) Deliver([call = slot.callbacks.displayFailed, info] { call(info); });
    return;
  }
  slot.ready = false;
  _showing = Showing{kind, info};
  double& timeScale = engine::World::Current().GetTime().timeScale;
  // Saved before the clock is stopped, so that Close and Abandon can put back whatever scale was
  // set.
  _gameTimeScale = timeScale;
  timeScale = 0;
  BuildOverlay();
  // With _showing already set, this callback and the next are held and go out only when the ad
  // closes.
  if (slot.callbacks.displayed) Deliver([call = slot.callbacks.displayed, info] { call(info); });
  // The house network books its impression at once, with its revenue of 0.
  if (slot.callbacks.revenuePaid) Deliver([call = slot.callbacks.revenuePaid, info] { call(info); });
}

void HouseAdNetwork::Update(double realSeconds) {
  for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    Slot& slot = SlotOf(kind);
    if (!slot.loading) continue;
    slot.loadLeft -= realSeconds;
    if (slot.loadLeft <= 0) FinishLoad(kind);
  }
  if (!_showing) return;
  // The back key (or a controller's B) gives up a rewarded clip (unpaid before its
  // countdown ends); an interstitial lets it go only once its close button shows.
  const bool backAllowed = _showing->kind == AdKind::Rewarded || IsCloseShown();
  if (backAllowed && BackPressed()) {
    Close();
    return;
  }
  _showing->elapsed += realSeconds;
  if (_showing->kind == AdKind::Rewarded && !_showing->rewarded && _showing->elapsed >= _settings.rewardedSeconds) {
    _showing->rewarded = true;
    const AdCallbacks& callbacks = _reward.callbacks;
    if (callbacks.rewardReceived) Deliver([call = callbacks.rewardReceived, info = _showing->info] { call(info); });
  }
  UpdateOverlay();
}

bool HouseAdNetwork::IsCloseShown() const {
  if (!_showing) return false;
  if (_showing->kind == AdKind::Interstitial) return _showing->elapsed >= _settings.closeAfterSeconds;
  return _showing->rewarded;
}

double HouseAdNetwork::SecondsLeft() const {
  return _showing ? std::max(0.0, _settings.rewardedSeconds - _showing->elapsed) : 0;
}

// Each click is reported, and the ad stays open.
void HouseAdNetwork::Click() {
  if (!_showing) return;
  const AdCallbacks& callbacks = SlotOf(_showing->kind).callbacks;
  if (callbacks.clicked) Deliver([call = callbacks.clicked, info = _showing->info] { call(info); });
}

void HouseAdNetwork::Close() {
  if (!_showing) return;
  const AdCallbacks& callbacks = SlotOf(_showing->kind).callbacks;
  // Copied because the reset below destroys the Showing that owns it. The callbacks reference
  // points into the slot, which survives.
  const AdInfo info = _showing->info;
  _showing.reset();
  DestroyOverlay();
  // The game resumes as it was, then hears what happened while it was paused, in order.
  engine::World::Current().GetTime().timeScale = _gameTimeScale;
  std::vector<std::function<void()>> held;
  // With _showing empty, Deliver now posts instead of holding. The swap keeps the list being
  // walked apart from the one Deliver can append to.
  held.swap(_held);
  for (auto& work : held) Deliver(std::move(work));
  // Sent last, so a clip watched to the end is heard as displayed, revenue paid, reward received
  // and then hidden.
  if (callbacks.hidden) Deliver([call = callbacks.hidden, info] { call(info); });
}

void HouseAdNetwork::BuildOverlay() {
  DestroyOverlay();
  engine::World& world = engine::World::Current();
  engine::SceneObject& root = world.CreateObject("HouseAd");
  world.KeepAcrossLoads(root);
  root.AddComponent<engine::Canvas>()->sortingOrder = OVERLAY_SORTING_ORDER;
  Place(root, {0, 0}, {1, 1});
  // The backdrop takes every pointer: nothing under the ad can be touched.
  root.AddComponent<engine::Image>()->color = {0.05f, 0.05f, 0.08f, 1};

  const bool rewarded = _showing->kind == AdKind::Rewarded;
  engine::SceneObject& creative = world.CreateObject("Creative", &root);
  Place(creative, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {1200, 640});
  _creative = creative.AddComponent<engine::Image>();
  _creative->color = rewarded ? engine::Color{0.2f, 0.5f, 0.9f, 1} : engine::Color{0.95f, 0.75f, 0.3f, 1};
  // The handler keeps a plain pointer to this network, as the close button's does, so the overlay
  // has to go before the network; Abandon sees to that.
  creative.AddComponent<engine::Button>()->onClick.Subscribe(&creative, [this] { Click(); });
  engine::SceneObject& title = world.CreateObject("Title", &creative);
  Place(title, {0, 0}, {1, 1});
  Label(title, rewarded ? "Rilo's House: watch to the end for your reward" : "Rilo's House", 64);

  engine::SceneObject& countdown = world.CreateObject("Countdown", &root);
  Place(countdown, {0.5f, 0}, {0.5f, 0}, {0, 120}, {600, 100});
  _countdown = Label(countdown, "", 48);

  engine::SceneObject& close = world.CreateObject("CloseButton", &root);
  Place(close, {1, 1}, {1, 1}, {-90, -90}, {120, 120});
  close.AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 0.9f};
  close.AddComponent<engine::Button>()->onClick.Subscribe(&close, [this] { Close(); });
  engine::SceneObject& cross = world.CreateObject("Label", &close);
  Place(cross, {0, 0}, {1, 1});
  Label(cross, "X", 64);
  close.SetActive(false);
  // Read before the pointer is freed, and after the DestroyOverlay above has put back anything an
  // earlier overlay changed, so the game's own state is what is saved.
  _gameLockState = engine::Input::LockState();
  _gameCursorVisible = engine::Input::CursorVisible();
  engine::Input::SetLockState(engine::CursorLockMode::None);
  engine::Input::SetCursorVisible(true);
  _overlay = &root;
  _closeButton = &close;
  _gate.emplace(root);
  UpdateOverlay();
}

void HouseAdNetwork::UpdateOverlay() {
  if (!_showing) return;
  if (engine::Image* creative = _creative.Get(); creative && _showing->kind == AdKind::Rewarded) {
    // The clip: the picture pulses while it plays.
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(_showing->elapsed * 4));
    // As pulse runs from 0 to 1, red goes from 0.2 to 0.5 and blue from 0.9 to 0.6. It follows
    // elapsed, so the picture moves while the game clock stands still.
    creative->color = {0.2f + 0.3f * pulse, 0.5f, 0.9f - 0.3f * pulse, 1};
  }
  if (engine::Text* countdown = _countdown.Get()) {
    const bool counting = _showing->kind == AdKind::Rewarded && !_showing->rewarded;
    // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1, not 0.
    countdown->text = counting ? "Reward in " + std::to_string(static_cast<int>(std::ceil(SecondsLeft()))) : "";
  }
  if (engine::SceneObject* close = _closeButton.Get(); close && close->ActiveSelf() != IsCloseShown())
    close->SetActive(IsCloseShown());
}

// Can run with no overlay present. The cursor is put back only if one still exists; otherwise the
// first BuildOverlay, which calls this before saving anything, would force the default cursor
// state on the game.
void HouseAdNetwork::DestroyOverlay() {
  _gate.reset();
  if (engine::SceneObject* overlay = _overlay.Get()) {
    overlay->GetWorld().Destroy(overlay);
    engine::Input::SetLockState(_gameLockState);
    engine::Input::SetCursorVisible(_gameCursorVisible);
  }
  _overlay = nullptr;
  _creative = nullptr;
  _countdown = nullptr;
  _closeButton = nullptr;
}
