#include "game/core/AdvancedGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/InputActions.h"
#include "engine/input/KeyCodec.h"
#include "game/core/AudioManager.h"
#include "game/core/GameActions.h"
#include "game/core/GameData.h"

using engine::Log;

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

// A missing AudioManager costs only the sound: callers skip it and still send their event.
AudioManager* Sounds(const char* caller) {
  AudioManager* sounds = AudioManager::Instance.Get();
  if (!sounds) Log::Error("AdvancedGameManager.", caller, ": no AudioManager in this scene; no sound");
  return sounds;
}

}  // namespace

void AdvancedGameManager::Awake() {
  Instance = this;
  ChooseControls();
  playerValues = PlayerValues{};
  UpdatePlayerValues();
  if (!ThirstActive) ThirstSpeed = 0;
  if (!HungrinessActive) HungerSpeed = 0;
  UseTheBoundKeys();
}

// The scene's own scheme unless the command line or the device says otherwise.
void AdvancedGameManager::ChooseControls() {
  if (ForcedControllerType) {
    controllerType = *ForcedControllerType;
  } else if (TouchScreenChoosesControls && engine::Input::TouchScreenSeen() &&
             controllerType != ControllerType::Mobile) {
    controllerType = ControllerType::Mobile;
    Log::Info("Controls: the touch scheme, for this device's touch screen");
  }
}

// The scene's three keys are the defaults of their actions; the player's own
// bindings win, and the fields show what is bound now.
void AdvancedGameManager::UseTheBoundKeys() {
  using engine::InputActions;
  InputActions::SetDefaultKey(GameActions::INTERACT, InteractingKey);
  InputActions::SetDefaultKey(GameActions::REPAIR, RepairingKey);
  InputActions::SetDefaultKey(GameActions::GRAB, GrabbingKey);
  const auto refresh = [this] {
    InteractingKey = InputActions::KeyOf(GameActions::INTERACT);
    RepairingKey = InputActions::KeyOf(GameActions::REPAIR);
    GrabbingKey = InputActions::KeyOf(GameActions::GRAB);
  };
  refresh();
  InputActions::OnChanged.Subscribe(this, refresh);
}

// The HUD shows its crosshair itself, from isCrosshairEnabled.
void AdvancedGameManager::Start() {
  // On mobile the pointer stays visible and confined to the window; otherwise it is locked and
  // hidden.
  if (controllerType == ControllerType::Mobile) {
    engine::Input::SetLockState(engine::CursorLockMode::Confined);
    engine::Input::SetCursorVisible(true);
  } else {
    engine::Input::SetLockState(engine::CursorLockMode::Locked);
    engine::Input::SetCursorVisible(false);
  }
  DailyStart();
}

// The starting amounts count only while the store has no value. Once stored, a changed
// StartingMoneyAmount no longer affects that player.
void AdvancedGameManager::UpdatePlayerValues() {
  // Writing the values back makes the starting amounts stored from the first read on.
  playerValues.Energy = Store().GetInt("Energy", StartingEnergyAmount);
  Store().SetInt("Energy", playerValues.Energy);
  playerValues.Money = Store().GetInt("Money", StartingMoneyAmount);
  Store().SetInt("Money", playerValues.Money);
  playerValues.Name = Store().GetString("ProfileName", "");
}

void AdvancedGameManager::Set_ProfileName(const std::string& Name) {
  Store().SetString("ProfileName", Name);
  Store().Save();
  // Brings playerValues.Name in line with the name just stored.
  UpdatePlayerValues();
}

void AdvancedGameManager::ChangeMoney(int delta, bool isIncome) {
  // Added in 64 bits so the sum cannot overflow before it is clamped: 2,000,000,000 plus
  // 500,000,000 is stored as 2,147,483,647. An expense of 50 from a balance of 30 gives -20 and is
  // stored as 0.
  const long long balance = static_cast<long long>(Store().GetInt("Money", StartingMoneyAmount)) + delta;
  // An expense never leaves less than nothing; income is kept within the stored integer's range.
  Store().SetInt("Money", static_cast<int>(std::clamp<long long>(balance, isIncome ? INT32_MIN : 0, INT32_MAX)));
  Store().Save();
}

// Follows the same limits as ChangeMoney: spending 25 from 10 leaves 0.
void AdvancedGameManager::ChangeEnergy(int delta, bool isIncome) {
  const long long balance = static_cast<long long>(Store().GetInt("Energy", StartingEnergyAmount)) + delta;
  Store().SetInt("Energy", static_cast<int>(std::clamp<long long>(balance, isIncome ? INT32_MIN : 0, INT32_MAX)));
  Store().Save();
}

void AdvancedGameManager::Spend(int price) {
  if (price < 0) {
    Log::Error("AdvancedGameManager on '", Name(), "': Spend needs a price >= 0, not ", price, "; nothing spent");
    return;
  }
  ChangeMoney(-price, false);
  if (AudioManager* sounds = Sounds("Spend")) sounds->Play_audioClip_Coin();
  OnMoneyChanged.Invoke(-price);
}

void AdvancedGameManager::SpendEnergy(int amount) {
  if (amount < 0) {
    Log::Error("AdvancedGameManager on '", Name(), "': SpendEnergy needs an amount >= 0, not ", amount,
               "; nothing spent");
    return;
  }
  ChangeEnergy(-amount, false);
  if (AudioManager* sounds = Sounds("SpendEnergy")) sounds->Play_audioClip_Mana();
  OnEnergyChanged.Invoke(-amount);
}

// Every type other than Money is credited as energy.
void AdvancedGameManager::Get(CollactableType type, int amount) {
  if (type != CollactableType::Money) {
    ChangeEnergy(amount, true);
    if (AudioManager* sounds = Sounds("Get")) sounds->Play_audioClip_Mana();
    OnEnergyChanged.Invoke(amount);
    return;
  }
  ChangeMoney(amount, true);
  if (AudioManager* sounds = Sounds("Get")) sounds->Play_audioClip_Coin();
  OnMoneyChanged.Invoke(amount);
  // Collected money also goes into a running total in GameData. Spend makes no such call, so
  // spending does not lower it through here.
  if (GameData* data = GameData::InstanceFor("AdvancedGameManager.Get")) data->AddToTotalMoneyCount(amount);
}

void AdvancedGameManager::DailyStart() {
  if (engine::SceneObject* camera = CameraMain.Get()) {
    camera->SetActive(true);
  } else {
    Log::Error("AdvancedGameManager on '", Name(), "': CameraMain is not set");
  }
  OnDayStarted.Invoke();  // the eyes open, the movement and the look switch back on
}

void AdvancedGameManager::Describe(engine::ClassBuilder<AdvancedGameManager>& c) {
  c.Field("CameraMain", &AdvancedGameManager::CameraMain)
      .Field("controllerType", &AdvancedGameManager::controllerType)
      .Field("HungrinessActive", &AdvancedGameManager::HungrinessActive)
      .Field("ThirstActive", &AdvancedGameManager::ThirstActive)
      .Field("HungerSpeed", &AdvancedGameManager::HungerSpeed)
      .Field("ThirstSpeed", &AdvancedGameManager::ThirstSpeed)
      .Field("CurrentMode", &AdvancedGameManager::CurrentMode)
      .Field("StartingMoneyAmount", &AdvancedGameManager::StartingMoneyAmount)
      .Field("StartingEnergyAmount", &AdvancedGameManager::StartingEnergyAmount)
      .Field("InteractingKey", &AdvancedGameManager::InteractingKey)
      .Field("RepairingKey", &AdvancedGameManager::RepairingKey)
      .Field("GrabbingKey", &AdvancedGameManager::GrabbingKey)
      .Field("isCrosshairEnabled", &AdvancedGameManager::isCrosshairEnabled)
      .State("playerValues",
             [](const AdvancedGameManager& self) {
               const PlayerValues& values = self.playerValues;
               return engine::Value(engine::ValueObject{{"Health", engine::WidenFloat(values.Health)},
                                                        {"Money", values.Money},
                                                        {"Energy", values.Energy},
                                                        {"Name", values.Name}});
             })
      .Method("UpdatePlayerValues", &AdvancedGameManager::UpdatePlayerValues)
      .Method("Set_ProfileName", &AdvancedGameManager::Set_ProfileName)
      .Method("Spend", &AdvancedGameManager::Spend)
      .Method("SpendEnergy", &AdvancedGameManager::SpendEnergy)
      .Method("Get", &AdvancedGameManager::Get)
      .Method("DailyStart", &AdvancedGameManager::DailyStart);
}
