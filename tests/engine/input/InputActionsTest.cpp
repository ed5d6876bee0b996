// Actions bound to places on the keyboard, their stored bindings, and the pad's
// part in the actions and the axes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/InputActions.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// The actions of this fixture alone, on an empty store; whatever table was there
// comes back afterwards.
class InputActionsTest : public InputFixture {
 protected:
  InputActionsTest() : _saved(InputActions::All()) {
    SettingsStore::Main().Close();
    InputActions::Define({{"Jump", Key::Space, PadButton::A, "", true},
                          {"Use", Key::E, PadButton::X, "", true},
                          {"Pause", Key::Escape, PadButton::Start, "", false}});
  }
  ~InputActionsTest() override {
    InputActions::Define(_saved);
    SettingsStore::Main().Close();
  }
  SettingsStore& Store() { return SettingsStore::Main(); }

 private:
  std::vector<InputAction> _saved;
};

}  // namespace

TEST_F(InputActionsTest, ARebindingIsStoredAsTheKeysNameAndReadBackFromTheStore) {
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);
  EXPECT_EQ(InputActions::Rebind("Jump", Key::J), "");
  EXPECT_EQ(Store().GetString("key_binding_jump"), "J");
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::J);

  // What a later launch finds in the store is what plays.
  Store().SetString("key_binding_use", ";");
  EXPECT_EQ(InputActions::KeyOf("Use"), Key::Semicolon);
  Frame([] { Input::FeedKey(Key::Semicolon, true); });
  EXPECT_TRUE(InputActions::GetDown("Use"));
}

TEST_F(InputActionsTest, AKeyAnotherActionHoldsSwapsTheTwoAndResetBringsBackTheDefaults) {
  InputActions::Rebind("Jump", Key::J);
  EXPECT_EQ(InputActions::Rebind("Use", Key::J), "Jump");
  EXPECT_EQ(InputActions::KeyOf("Use"), Key::J);
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::E);
  EXPECT_EQ(Store().GetString("key_binding_jump"), "E");
  // No two actions ever share a key after a swap.
  EXPECT_EQ(InputActions::Rebind("Use", Key::J), "");

  int changes = 0;
  const SubscriptionId id = InputActions::OnChanged.Subscribe([&changes] { ++changes; });
  InputActions::ResetToDefaults();
  InputActions::OnChanged.Unsubscribe(id);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);
  EXPECT_EQ(InputActions::KeyOf("Use"), Key::E);
  EXPECT_FALSE(Store().HasKey("key_binding_jump"));
  EXPECT_FALSE(Store().HasKey("key_binding_use"));
}

TEST_F(InputActionsTest, BadNamesAndBadStoredValuesSayWhatIsWrongAndChangeNothing) {
  LogCapture log;
  EXPECT_EQ(InputActions::KeyOf("Fly"), Key::Unknown);
  EXPECT_EQ(InputActions::Rebind("Fly", Key::F), "");
  EXPECT_EQ(log.Count("no action named 'Fly'"), 1);  // once, not on every frame
  EXPECT_EQ(InputActions::Rebind("Jump", Key::Unknown), "");
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);

  // A fixed action keeps its key, whatever is asked or stored, and is never swapped away.
  EXPECT_EQ(InputActions::Rebind("Pause", Key::P), "");
  Store().SetString("key_binding_pause", "P");
  EXPECT_EQ(InputActions::KeyOf("Pause"), Key::Escape);
  EXPECT_EQ(InputActions::Rebind("Use", Key::Escape), "");
  EXPECT_EQ(InputActions::KeyOf("Pause"), Key::Escape);
  InputActions::ResetToDefaults();

  Store().SetString("key_binding_jump", "Nonsense");
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);
  EXPECT_EQ(InputActions::KeyOf("Jump"), Key::Space);
  EXPECT_EQ(log.Count("holds \"Nonsense\", which names no key"), 1);
  EXPECT_EQ(Store().GetString("key_binding_jump"), "Nonsense");  // the store loses nothing
}

TEST_F(InputActionsTest, TheWalkingAxesFollowTheReboundKeysAndTheArrowsStay) {
  InputActions::Rebind(InputActions::LEFT, Key::J);
  Frame([] { Input::FeedKey(Key::A, true); });
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  Frame([] {
    Input::FeedKey(Key::A, false);
    Input::FeedKey(Key::J, true);
  });
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  Frame([] {
    Input::FeedKey(Key::J, false);
    Input::FeedKey(Key::LeftArrow, true);
  });
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

TEST_F(InputActionsTest, AnActionIsItsKeyOrItsPadButton) {
  Frame([] {
    Input::FeedPadConnected(true);
    Input::FeedPadButton(PadButton::A, true);
  });
  EXPECT_TRUE(InputActions::GetDown("Jump"));
  EXPECT_TRUE(InputActions::Get("Jump"));
  Frame([] { Input::FeedPadButton(PadButton::A, false); });
  EXPECT_TRUE(InputActions::GetUp("Jump"));
  EXPECT_FALSE(InputActions::Get("Jump"));
}

TEST_F(InputActionsTest, TheLabelIsWhatTheLayoutPrintsOnTheBoundKeysPlace) {
  // An AZERTY keyboard: the places of Q, W and A print A, Z and Q.
  Input::SetKeyLabeler([](Key key) -> std::string {
    static const std::map<Key, std::string> azerty{{Key::Q, "A"}, {Key::W, "Z"}, {Key::A, "Q"}, {Key::M, ","}};
    const auto found = azerty.find(key);
    return found == azerty.end() ? "" : found->second;
  });
  EXPECT_EQ(InputActions::KeyLabelOf(InputActions::FORWARD), "Z");
  EXPECT_EQ(InputActions::KeyLabelOf(InputActions::LEFT), "Q");
  EXPECT_EQ(InputActions::KeyLabelOf("Use"), "E");  // a layout with nothing to say: the place's name
  Input::SetKeyLabeler(nullptr);
  EXPECT_EQ(InputActions::KeyLabelOf(InputActions::FORWARD), "W");
}

using InputPad = InputFixture;

TEST_F(InputPad, TheLeftStickWalksPastItsDeadZoneAndTheRightStickLooks) {
  struct Case {
    float lean, reading;
  };
  const float zone = Input::PAD_DEAD_ZONE;
  for (const Case c : {Case{0.1f, 0}, Case{zone, 0}, Case{0.6f, 0.5f}, Case{1, 1}, Case{-1, -1}, Case{-0.6f, -0.5f}}) {
    Frame([c] {
      Input::FeedPadConnected(true);
      Input::FeedPadAxis(PadAxis::LeftX, c.lean);
      Input::FeedPadAxis(PadAxis::LeftY, c.lean);  // SDL's y points down: pushed up is negative
      Input::FeedPadAxis(PadAxis::RightY, c.lean);
    });
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.reading, 1e-5f) << c.lean;
    EXPECT_NEAR(Input::GetAxis("Vertical"), -c.reading, 1e-5f) << c.lean;
    EXPECT_NEAR(Input::GetAxis("Pad Look Y"), -c.reading, 1e-5f) << c.lean;
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), c.lean);
  }
  // Keys and the stick together never read past 1.
  Frame([] {
    Input::FeedPadAxis(PadAxis::LeftX, 1);
    Input::FeedKey(Key::D, true);
  });
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
}

TEST_F(InputPad, UnpluggingLetsEveryButtonGoAndTheSticksRest) {
  Frame([] {
    Input::FeedPadConnected(true);
    Input::FeedPadButton(PadButton::LeftStick, true);
    Input::FeedPadAxis(PadAxis::LeftY, -1);
  });
  EXPECT_TRUE(Input::GetPadButton(PadButton::LeftStick));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
  Frame([] { Input::FeedPadConnected(false); });
  EXPECT_FALSE(Input::PadConnected());
  EXPECT_FALSE(Input::GetPadButton(PadButton::LeftStick));
  EXPECT_TRUE(Input::GetPadButtonUp(PadButton::LeftStick));  // a run held by the stick ends
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(InputPad, ASwallowedButtonIsNotSeenAgainUntilLetGo) {
  Frame([] {
    Input::FeedPadButton(PadButton::A, true);
    Input::Swallow(PadButton::A);
    Input::FeedKey(Key::Return, true);
    Input::Swallow(Key::Return);
  });
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
  Frame([] {
    Input::FeedPadButton(PadButton::A, false);
    Input::FeedKey(Key::Return, false);
  });
  EXPECT_FALSE(Input::GetPadButtonUp(PadButton::A));
  EXPECT_FALSE(Input::GetKeyUp(Key::Return));
  Frame([] { Input::FeedPadButton(PadButton::A, true); });
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
}

TEST(InputNames, PadButtonsAndAxesGoByTheNamesSdlGivesThem) {
  EXPECT_EQ(PadButtonFromName("a"), PadButton::A);
  EXPECT_EQ(PadButtonFromName("start"), PadButton::Start);
  EXPECT_EQ(PadButtonFromName("dpdown"), PadButton::DpadDown);
  EXPECT_EQ(PadButtonFromName("A"), PadButton::Unknown);
  EXPECT_EQ(PadButtonFromName(""), PadButton::Unknown);
  EXPECT_EQ(PadAxisFromName("righttrigger"), PadAxis::RightTrigger);
  EXPECT_EQ(PadAxisFromName("left"), PadAxis::Unknown);
  for (int i = 1; i < PAD_BUTTON_COUNT; ++i)
    EXPECT_EQ(PadButtonFromName(PadButtonName(static_cast<PadButton>(i))), static_cast<PadButton>(i));
  for (int i = 1; i < KEY_COUNT; ++i) EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(i))), static_cast<Key>(i));
}
