// The controls page and the settings beside it as the player's room builds them
// from content, and the hints that name the bound keys.
#include <map>

#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/AdvancedGameManager.h"
#include "game/hud/GameCanvas.h"
#include "game/settings/ControlsPage.h"
#include "game/settings/PlayerSettings.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

class ControlsPageTest : public GameFixture {
 protected:
  ControlsPageTest() {
    Input::Reset();
    world.AddSystem(&input);
    world.AddSystem(&keys);
    AdvancedGameManager::ForcedControllerType = ControllerType::PC;
    EXPECT_TRUE(world.Scenes().LoadNow(2));
    AdvancedGameManager::ForcedControllerType.reset();
    Frames(1);
    canvas = GameCanvas::Instance.Get();
    EXPECT_TRUE(canvas);
  }
  ~ControlsPageTest() override {
    Input::SetKeyLabeler(nullptr);
    Input::Reset();
  }

  SceneObject* Find(std::string_view path) {
    Transform* found = canvas->GetTransform().Find(path);
    return found ? &found->Object() : nullptr;
  }
  // The page shown, as the settings' Controls button shows it.
  ControlsPage* OpenPage() {
    canvas->Click_Pause();
    canvas->Click_Settings();
    SceneObject* page = Find("Settings/Controls");
    if (!page) return nullptr;
    page->SetActive(true);
    Frames(1);
    return page->GetComponent<ControlsPage>();
  }
  std::string KeyShownFor(const std::string& action) {
    SceneObject* key = Find("Settings/Controls/Rows/Row_" + action + "/Key/Label");
    return key ? key->GetComponent<Text>()->GetText() : "(no row)";
  }
  void Tap(Key key) {
    keys.pending = {{key, true}};
    Frames(1);
    keys.pending = {{key, false}};
    Frames(1);
  }

  struct Keys : EngineSystem {
    std::vector<std::pair<Key, bool>> pending;
    void BeginFrame() override {
      for (auto [key, down] : std::exchange(pending, {})) Input::FeedKey(key, down);
    }
  };
  InputSystem input;
  Keys keys;
  GameCanvas* canvas = nullptr;
};

}  // namespace

TEST_F(ControlsPageTest, EveryActionThePlayerMayRebindHasARowWithItsNameAndKey) {
  ControlsPage* page = OpenPage();
  ASSERT_TRUE(page);
  int rows = 0;
  for (const InputAction& action : InputActions::All()) {
    SceneObject* row = Find("Settings/Controls/Rows/Row_" + action.name);
    EXPECT_EQ(row != nullptr, action.rebindable) << action.name;
    if (!row) continue;
    ++rows;
    EXPECT_FALSE(row->GetComponentInChildren<Text>()->GetText().empty()) << action.name;
    EXPECT_EQ(KeyShownFor(action.name), KeyName(InputActions::KeyOf(action.name))) << action.name;
  }
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(KeyShownFor("Jump"), "Space");
  EXPECT_EQ(KeyShownFor("Forward"), "W");
}

// The map's key rebound on the page: stored, shown in the caption, and the old key
// no longer opens the map while the new one does.
TEST_F(ControlsPageTest, AReboundKeyIsStoredNamedByTheHintsAndPlays) {
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map (M)");
  ControlsPage* page = OpenPage();
  ASSERT_TRUE(page);
  page->StartRebind("Map");
  EXPECT_EQ(KeyShownFor("Map"), "...");
  Tap(Key::K);
  EXPECT_EQ(page->ListeningFor(), "");
  EXPECT_EQ(Store().GetString("key_binding_map"), "K");
  EXPECT_EQ(KeyShownFor("Map"), "K");

  canvas->Click_Continue();
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map (K)");
  Tap(Key::M);
  EXPECT_FALSE(canvas->mapScreen->MapPanel->ActiveSelf());
  Tap(Key::K);
  EXPECT_TRUE(canvas->mapScreen->MapPanel->ActiveSelf());
}

TEST_F(ControlsPageTest, AKeyAnotherActionHoldsSwapsAndEscapeKeepsTheOldKey) {
  ControlsPage* page = OpenPage();
  ASSERT_TRUE(page);
  page->StartRebind("Grab");
  Tap(Key::E);  // the key to use things
  EXPECT_EQ(KeyShownFor("Grab"), "E");
  EXPECT_EQ(KeyShownFor("Interact"), "G");
  EXPECT_NE(Find("Settings/Controls/Status")->GetComponent<Text>()->GetText().find("Grab back took the key of Use"),
            std::string::npos);
  EXPECT_EQ(AdvancedGameManager::Instance->InteractingKey, Key::G);  // the scene's fields show what is bound

  page->StartRebind("Jump");
  keys.pending = {{Key::Escape, true}};
  Frames(1);
  EXPECT_EQ(page->ListeningFor(), "");
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);
  EXPECT_TRUE(canvas->IsPaused()) << "the Escape that kept the key does not also leave the pause";
  keys.pending = {{Key::Escape, false}};
  Frames(1);

  page->ResetToDefaults();
  EXPECT_EQ(KeyShownFor("Grab"), "G");
  EXPECT_EQ(KeyShownFor("Interact"), "E");
  EXPECT_FALSE(Store().HasKey("key_binding_grab"));
}

// By keyboard alone: Enter on a row's key listens, and the next Enter, Tab or arrow
// is the new key, not a press or a move of the menu's focus.
TEST_F(ControlsPageTest, TheMenusOwnKeysCanBeBoundFromTheKeyboard) {
  EventSystem events;
  FocusNavigator focus;
  world.AddSystem(&events);
  world.AddSystem(&focus);
  ControlsPage* page = OpenPage();
  ASSERT_TRUE(page);
  Selectable::SetFocused(Find("Settings/Controls/Rows/Row_Jump/Key")->GetComponent<Button>());
  Tap(Key::Return);
  EXPECT_EQ(page->ListeningFor(), "Jump");
  Tap(Key::Return);
  EXPECT_EQ(page->ListeningFor(), "");
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Return);
  Tap(Key::Return);  // the focus still on Jump's key: listening again
  Tap(Key::Tab);
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Tab);
  EXPECT_EQ(InputActions::KeyOf("Tools"), Key::Return) << "swapped";
  EXPECT_TRUE(canvas->IsPaused()) << "Tab bound, not the tool panel toggled";
  world.RemoveSystem(&focus);
  world.RemoveSystem(&events);
  Selectable::SetFocused(nullptr);
}

// The page's Back is its way back: Escape returns to the settings, not to the game.
TEST_F(ControlsPageTest, EscapeOnThePageGoesBackToTheSettings) {
  EventSystem events;
  FocusNavigator focus;
  world.AddSystem(&events);
  world.AddSystem(&focus);
  ASSERT_TRUE(OpenPage());
  Tap(Key::Escape);
  EXPECT_FALSE(Find("Settings/Controls")->ActiveSelf());
  EXPECT_TRUE(Find("Settings")->ActiveSelf());
  EXPECT_TRUE(canvas->IsPaused());
  Tap(Key::Escape);  // the settings have no way back of their own: Escape resumes, as ever
  EXPECT_FALSE(canvas->IsPaused());
  world.RemoveSystem(&focus);
  world.RemoveSystem(&events);
}

TEST_F(ControlsPageTest, HintsNameTheKeyAsThePlayersLayoutPrintsIt) {
  // AZERTY: the place of US M prints ",", the place of US Q prints "A".
  Input::SetKeyLabeler([](Key key) -> std::string {
    static const std::map<Key, std::string> azerty{{Key::M, ","}, {Key::Q, "A"}, {Key::W, "Z"}};
    const auto found = azerty.find(key);
    return found == azerty.end() ? "" : found->second;
  });
  InputActions::Rebind("Grab", Key::Q);  // a rebinding refreshes the captions
  EXPECT_EQ(canvas->mapScreen->Text_Map->GetText(), "Map (,)");
  canvas->Show_GrabbingHint();
  EXPECT_EQ(canvas->hintLines->Text_GrabHint->GetText(), "A TO GRAB");
  ControlsPage* page = OpenPage();
  ASSERT_TRUE(page);
  EXPECT_EQ(KeyShownFor("Forward"), "Z");
}

TEST_F(ControlsPageTest, TheLookAndTextSettingsAreStoredAsTheyChangeAndTakeEffect) {
  ASSERT_TRUE(OpenPage());
  auto* invert = Find("Settings/Controls/InvertY")->GetComponent<Toggle>();
  auto* padLook = Find("Settings/Controls/PadLook")->GetComponent<Slider>();
  auto* textSize = Find("Settings/Controls/TextSize")->GetComponent<Slider>();
  EXPECT_FALSE(invert->IsOn());
  EXPECT_FLOAT_EQ(padLook->GetValue(), 1);
  EXPECT_FLOAT_EQ(textSize->GetValue(), 1);

  invert->Click();
  padLook->SetValue(2.5f);
  textSize->SetValue(1.5f);
  EXPECT_EQ(Store().GetInt(PlayerSettings::INVERT_Y_KEY), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat(PlayerSettings::PAD_LOOK_KEY), 2.5f);
  EXPECT_EQ(Find("Settings/Controls/PadLookValue")->GetComponent<Text>()->GetText(), "2.5x");
  EXPECT_EQ(Find("Settings/Controls/TextSizeValue")->GetComponent<Text>()->GetText(), "150%");

  // The spoken lines grow with the text size.
  SceneObject* line = Find("SpeechPanel/Me");
  ASSERT_TRUE(line);
  line->GetTransform().Parent()->Object().SetActive(true);
  Frames(1);
  EXPECT_EQ(line->GetComponent<Text>()->fontSize, 54);
}

// The graphics row: three steps, the chosen one named beside the slider and stored
// for the renderer, which reads the same key; a hand-edited value out of range
// shows as the default.
TEST_F(ControlsPageTest, TheGraphicsQualityIsChosenInThreeStepsAndStored) {
  ASSERT_TRUE(OpenPage());
  auto* graphics = Find("Settings/Controls/Graphics")->GetComponent<Slider>();
  auto shown = [&] { return Find("Settings/Controls/GraphicsValue")->GetComponent<Text>()->GetText(); };
  EXPECT_FLOAT_EQ(graphics->GetValue(), 1);
  EXPECT_EQ(shown(), "Medium");
  const std::pair<float, const char*> steps[] = {{2, "High"}, {0, "Low"}, {1.4f, "Medium"}};
  for (const auto& [value, name] : steps) {
    SCOPED_TRACE(name);
    graphics->SetValue(value);
    EXPECT_EQ(shown(), name);
    EXPECT_EQ(GraphicsQualities::FromStored(Store().GetInt(GraphicsQualities::STORE_KEY)), PlayerSettings::Graphics());
  }
  EXPECT_EQ(Store().GetInt(GraphicsQualities::STORE_KEY), 1);
  Store().SetInt(GraphicsQualities::STORE_KEY, 7);
  EXPECT_EQ(PlayerSettings::Graphics(), GraphicsQualities::DEFAULT);
}
