#include "game/launch/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Localization.h"
#include "game/core/GameData.h"
#include "game/services/AnalyticManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteSettings.h"
#include "game/services/ServiceSettings.h"
#include "game/settings/PlayerSettings.h"

using engine::Log;

namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// The player's keys and the settings of how the game reads and looks are the
// player's, not the game's: a new game keeps them, as it keeps the language.
bool KeptThroughANewGame(const std::string& key) {
  return key.starts_with(engine::InputActions::STORE_PREFIX) || key == PlayerSettings::INVERT_Y_KEY ||
         key == PlayerSettings::PAD_LOOK_KEY || key == PlayerSettings::TEXT_SIZE_KEY;
}

void WipeTheProgress() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  std::vector<engine::SettingsStore::Entry> kept = store.Entries();
  std::erase_if(kept, [](const engine::SettingsStore::Entry& entry) { return !KeptThroughANewGame(entry.key); });
  store.DeleteAll();
  for (const engine::SettingsStore::Entry& entry : kept) {
    switch (entry.type) {
      case engine::SettingsStore::Type::Int:
        store.SetInt(entry.key, entry.intValue);
        break;
      case engine::SettingsStore::Type::Float:
        store.SetFloat(entry.key, entry.floatValue);
        break;
      case engine::SettingsStore::Type::String:
        store.SetString(entry.key, entry.stringValue);
        break;
    }
  }
}

}  // namespace

void SceneLoader::Start() {
  // A game left through its pause or game-over panel may have locked the pointer.
  engine::Input::SetLockState(engine::CursorLockMode::None);
  engine::Input::SetCursorVisible(true);
  RemoteSettings& remote = RemoteSettings::Instance();
  remote.onInitialize.Subscribe(this, [this] { InitRemoteConfigValues(); });
  // The event comes once a launch; a later visit to the menu applies the values itself.
  if (remote.HasRaisedInitialize()) InitRemoteConfigValues();
  GameData* data = GameData::InstanceFor("SceneLoader.Start");
  Show(buttonContinueGame, "buttonContinueGame", data && data->IsNewGameLaunched());
  Show(privacyPolicyButton, "privacyPolicyButton", !PrivacyPolicyAddress().empty());
}

// Only a web address goes to the browser: the setting comes from a file the player
// can edit, and the system's opener would also start a program or open a local file.
std::string SceneLoader::PrivacyPolicyAddress() {
  const std::string address = ServiceSettings::Instance().GetString("privacy_policy_url");
  if (address.empty() || address.starts_with("https://") || address.starts_with("http://")) {
    if (address.find_first_of(" \t\n\r") == std::string::npos) return address;
  }
  static std::string reported;
  if (reported != address) {
    reported = address;
    Log::Error("Setting privacy_policy_url: '", address, "' is not an http or https address; the button stays hidden");
  }
  return "";
}

void SceneLoader::OpenPrivacyPolicy() {
  const std::string address = PrivacyPolicyAddress();
  if (address.empty()) {
    Log::Error("SceneLoader.OpenPrivacyPolicy: no privacy policy address is set (privacy_policy_url)");
    return;
  }
  OpenUrl(address);
}

void SceneLoader::InitRemoteConfigValues() {
  const RemoteConfig& config = RemoteConfig::Instance();
  showInterOnStart = config.GetBool("config_show_inter_on_start");
  Log::Info("showInterOnStart From RC - ", TrueFalse(showInterOnStart));
  showBannerOnStart = config.GetBool("config_show_banner_on_start");
  Log::Info("showBannerOnStart From RC - ", TrueFalse(showBannerOnStart));
  isLaunchFromIntro = config.GetBool("config_is_launch_from_intro");
  Log::Info("isLaunchFromIntro From RC - ", TrueFalse(isLaunchFromIntro));
  isShowSkinButton = config.GetBool("config_is_show_skin_button");
  Log::Info("isShowSkinButton From RC - ", TrueFalse(isShowSkinButton));
  isShowRiloChibi = config.GetBool("config_is_show_rilo_chibi");
  Log::Info("isShowRiloChibi From RC - ", TrueFalse(isShowRiloChibi));
  // These two switches take effect at once, while isLaunchFromIntro is only read later, when a
  // scene is chosen.
  Show(skinButton, "skinButton", isShowSkinButton);
  Show(riloChibi, "riloChibi", isShowRiloChibi);
}

void SceneLoader::SetCurrentLanguage(const std::string& language) {
  SendAnalyticsEvent("menu_change_language", "SceneLoader.SetCurrentLanguage");
  // Remembered so that NewGame can set the choice again after it has wiped the settings.
  selectedLanguage = language;
  engine::Localization::Instance().SetCurrentLanguage(language);
}

void SceneLoader::AskForNewGame() {
  GameData* data = GameData::InstanceFor("SceneLoader.AskForNewGame");
  // Only a game already begun has something to lose, so only then is the player asked; otherwise
  // the new game starts directly.
  if (data && data->IsNewGameLaunched()) {
    Show(newGameAskMessagePanel, "newGameAskMessagePanel", true);
    return;
  }
  NewGame();
}

void SceneLoader::NewGame() {
  SendAnalyticsEvent("start_new_game", "SceneLoader.NewGame");
  GameData* data = GameData::InstanceFor("SceneLoader.NewGame");
  if (data && data->IsNewGameLaunched()) WipeTheProgress();
  if (data) data->SetNewGameLaunched(true);
  // The wipe took the stored language; the one in use stays, chosen now or at an earlier launch.
  if (!selectedLanguage.empty()) {
    SetCurrentLanguage(selectedLanguage);
  } else {
    engine::Localization& localization = engine::Localization::Instance();
    const std::string inUse = localization.CurrentLanguage();
    if (localization.HasLanguage(inUse)) localization.SetCurrentLanguage(inUse);
  }
  StartRoutine(LoadSceneRoutine(isLaunchFromIntro ? 1 : 2));
}

void SceneLoader::ContinueGame() {
  GameData* data = GameData::InstanceFor("SceneLoader.ContinueGame");
  // Each later test overrides the earlier ones, so the furthest stage passed wins. With the intro
  // and the player room passed but not the Tamagochi stage, the value goes 1, 2, 3 and MiniHouse
  // loads. With isLaunchFromIntro off, the lowest result is 2 even when the intro was never
  // passed.
  int scene = 1;
  if (!isLaunchFromIntro || (data && data->GetPlayerPassIntro())) scene = 2;
  if (data && data->GetPlayerPassPlayerRoom()) scene = 3;
  if (data && data->GetPlayerPassTamagochi()) scene = 4;
  SendAnalyticsEvent("continue_game_scene_" + std::to_string(scene), "SceneLoader.ContinueGame");
  StartRoutine(LoadSceneRoutine(scene));
}

// Goes straight to the named scene, without the panels and waits of LoadSceneRoutine.
void SceneLoader::LoadScene(const std::string& scene) { GetWorld().Scenes().LoadScene(scene); }

void SceneLoader::OpenUrl(const std::string& url) { engine::OpenInBrowser(url); }

void SceneLoader::Quit() {
  engine::Log::Info("Quit from the main menu");
  engine::Input::RequestQuit();
}

engine::Routine SceneLoader::LoadSceneRoutine(int sceneIndex) {
  Show(MenuPanel, "MenuPanel", false);
  Show(loadingPanel, "loadingPanel", true);
  // The loading panel stands alone for this time; the slider appears and the load begins only
  // afterwards.
  co_await engine::WaitForSeconds{1.5};
  Show(LoadingSliderObject, "LoadingSliderObject", true);
  auto loading = GetWorld().Scenes().LoadSceneAsync(sceneIndex);
  if (!loading) co_return;
  while (!loading->isDone) {
    // The slider is looked up anew each frame, and a missing one is only logged: the load does not
    // depend on it.
    if (engine::Slider* slider = LoadingSlider.Get()) {
      slider->SetValue(static_cast<float>(LoadingPercent(loading->progress)));
    } else {
      Log::Error("SceneLoader on '", Name(), "': LoadingSlider is not set");
    }
    // Handing control back each pass lets the engine run its frames; without it the loop would
    // spin and hold up the game.
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.2};
}

int SceneLoader::LoadingPercent(float progress) {
  // Dividing by 0.9 makes the end of the progress range read as full: 0.3 gives 33 and 0.9 gives
  // 100. The clamp keeps a progress of 1.0 at 100 instead of 111.
  const float fraction = std::clamp(progress / 0.9f, 0.0f, 1.0f);
  // A hair of tolerance so that 0.45 / 0.9 reads as the 50 it means, not 49.
  return static_cast<int>(std::trunc(fraction * 100.0f + 1e-4f));
}

// The field's name is passed along because an unset reference cannot say which element it was
// meant to be. After logging, the caller simply carries on with its other elements.
void SceneLoader::Show(const engine::Ref<engine::SceneObject>& element, const char* field, bool visible) {
  if (engine::SceneObject* object = element.Get()) {
    object->SetActive(visible);
  } else {
    Log::Error("SceneLoader on '", Name(), "': ", field, " is not set");
  }
}

void SceneLoader::Describe(engine::ClassBuilder<SceneLoader>& c) {
  c.Field("MenuPanel", &SceneLoader::MenuPanel)
      .Field("loadingPanel", &SceneLoader::loadingPanel)
      .Field("LoadingSliderObject", &SceneLoader::LoadingSliderObject)
      .Field("LoadingSlider", &SceneLoader::LoadingSlider)
      .Field("buttonContinueGame", &SceneLoader::buttonContinueGame)
      .Field("newGameAskMessagePanel", &SceneLoader::newGameAskMessagePanel)
      .Field("skinButton", &SceneLoader::skinButton)
      .Field("riloChibi", &SceneLoader::riloChibi)
      .Field("privacyPolicyButton", &SceneLoader::privacyPolicyButton)
      .Field("loadingText", &SceneLoader::loadingText)
      .Field("newGameButtonText", &SceneLoader::newGameButtonText)
      .Field("isLaunchFromIntro", &SceneLoader::isLaunchFromIntro)
      .Field("isShowSkinButton", &SceneLoader::isShowSkinButton)
      .Field("isShowRiloChibi", &SceneLoader::isShowRiloChibi)
      .Field("showInterOnStart", &SceneLoader::showInterOnStart)
      .Field("showBannerOnStart", &SceneLoader::showBannerOnStart)
      .State("selectedLanguage", &SceneLoader::selectedLanguage)
      .Method("AskForNewGame", &SceneLoader::AskForNewGame)
      .Method("NewGame", &SceneLoader::NewGame)
      .Method("ContinueGame", &SceneLoader::ContinueGame)
      .Method("SetCurrentLanguage", &SceneLoader::SetCurrentLanguage)
      .Method("LoadScene", &SceneLoader::LoadScene)
      .Method("OpenUrl", &SceneLoader::OpenUrl)
      .Method("OpenPrivacyPolicy", &SceneLoader::OpenPrivacyPolicy)
      .Method("Quit", &SceneLoader::Quit)
      .Method("InitRemoteConfigValues", &SceneLoader::InitRemoteConfigValues);
}
