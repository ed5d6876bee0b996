// SceneLoader: the main menu's controller. Decides where a player starts (a
// new game or the furthest scene the stored flags prove), shows the loading
// panel while the story scene loads, and applies the chosen language.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> MenuPanel;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::SceneObject> LoadingSliderObject;
  engine::Ref<engine::Slider> LoadingSlider;  // spans 0 to 100
  engine::Ref<engine::SceneObject> buttonContinueGame;
  engine::Ref<engine::SceneObject> newGameAskMessagePanel;
  engine::Ref<engine::SceneObject> skinButton;
  engine::Ref<engine::SceneObject> riloChibi;
  // Shown only when the game's settings give the privacy policy's address.
  engine::Ref<engine::SceneObject> privacyPolicyButton;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::Text> newGameButtonText;

  std::string selectedLanguage;

  // Remote switches, with their values until the remote configuration arrives.
  bool isLaunchFromIntro = true;
  bool isShowSkinButton = true;
  bool isShowRiloChibi = true;
  bool showInterOnStart = false;
  bool showBannerOnStart = false;

  void AskForNewGame();
  void NewGame();
  void ContinueGame();
  void SetCurrentLanguage(const std::string& language);
  void LoadScene(const std::string& scene);
  void OpenUrl(const std::string& url);
  // Opens the address of the setting "privacy_policy_url" (services.json), when it is a web address.
  void OpenPrivacyPolicy();
  // The setting's address, or empty (logged once) when it is not an http or https address.
  static std::string PrivacyPolicyAddress();
  // The menu's way out of the game (the pause menu has its own).
  void Quit();
  void InitRemoteConfigValues();

  void Start() override;

  // The slider's whole-number percentage for a loading progress (which runs to 0.9).
  static int LoadingPercent(float progress);

  static void Describe(engine::ClassBuilder<SceneLoader>& c);

 private:
  engine::Routine LoadSceneRoutine(int sceneIndex);
  // Shows or hides a menu element, logging the field when the scene left it unset.
  void Show(const engine::Ref<engine::SceneObject>& element, const char* field, bool visible);
};
