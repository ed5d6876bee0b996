#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

TEST(InputScriptParse, ReadsEachEventAndNamesTheLineOfOneThatDoesNotFit) {
  struct Case {
    const char* line;
    const char* error;  // nullptr: accepted
  };
  const Case cases[] = {
      {R"({"at": 1.0, "invoke": "SceneLoader.NewGame", "args": []})", nullptr},
      {R"({"at": 1.0, "invoke": "Door.Open", "target": "Room/Door", "args": [1, "wide", null]})", nullptr},
      {R"({"at": 1, "click": "Play", "target": "Room/Door"})", R"("target" belongs with "invoke")"},
      {R"({"at": 1, "invoke": "Door.Open", "target": 3})", R"("target" needs the path of an object)"},
      {R"({"at": 1, "key_down": "W"})", nullptr},
      {R"({"at": 1, "key_up": "Left Shift"})", nullptr},
      {R"({"at": 1, "mouse_move": [3.5, -2]})", nullptr},
      {R"({"at": 1, "mouse_down": 0})", nullptr},
      {R"({"at": 1, "mouse_up": 4})", nullptr},
      {R"({"at": 1, "click": "PlayButton"})", nullptr},
      {R"({"at": 1, "click": [640, 360]})", nullptr},
      {R"({"at": 1, "touch": {"id": 0, "phase": "cancelled", "pos": [1, 2]}})", nullptr},
      {R"({"at": 1, "key_down": "Shift"})", R"("key_down": no key named "Shift")"},
      {R"({"at": 1, "key_up": 87})", R"("key_up" needs a key name)"},
      {R"({"at": 1, "mouse_move": [1]})", R"("mouse_move" needs [dx, dy])"},
      {R"({"at": 1, "mouse_move": ["1", 2]})", R"("mouse_move" needs [dx, dy])"},
      {R"({"at": 1, "mouse_down": 5})", R"("mouse_down" needs a mouse button 0..4)"},
      {R"({"at": 1, "mouse_up": 0.5})", R"("mouse_up" needs a mouse button)"},
      {R"({"at": 1, "click": ""})", R"("click" needs an object name or [x, y])"},
      {R"({"at": 1, "click": [1, 2, 3]})", R"("click" needs an object name or [x, y])"},
      {R"({"at": 1, "touch": {"id": 0, "phase": "canceled", "pos": [1, 2]}})", R"("touch" needs)"},
      {R"({"at": 1, "touch": {"id": -1, "phase": "began", "pos": [1, 2]}})", R"("touch" needs)"},
      {R"({"at": 1, "touch": {"id": 0, "phase": "began"}})", R"("touch" needs)"},
      {R"({"at": 1, "touch": {"id": 0, "phase": "began", "pos": [1, 2], "size": 3}})", R"("touch" needs)"},
      {R"({"at": 1, "pad_down": "a"})", nullptr},
      {R"({"at": 1, "pad_up": "start"})", nullptr},
      {R"({"at": 1.0, "pad_axis": "leftx", "value": 1.0})", nullptr},
      {R"({"at": 1, "pad_axis": "righttrigger", "value": 0})", nullptr},
      {R"({"at": 1, "pad_down": "A"})", R"("pad_down" needs a controller button as SDL names it)"},
      {R"({"at": 1, "pad_up": 0})", R"("pad_up" needs a controller button)"},
      {R"({"at": 1, "pad_axis": "left", "value": 1})", R"("pad_axis" needs an axis as SDL names it)"},
      {R"({"at": 1, "pad_axis": "leftx"})", R"("value" goes with "pad_axis", and "pad_axis" needs one)"},
      {R"({"at": 1, "pad_axis": "leftx", "value": 1.5})", R"("value" needs a number from -1 to 1)"},
      {R"({"at": 1, "pad_down": "a", "value": 1})", R"("value" goes with "pad_axis")"},
      {R"({"at": 1, "key_down": "W", "click": "Play"})", R"(one event a line, not "click" and "key_down")"},
      {R"({"at": 1, "key_down": "W", "args": []})", R"("args" belongs with "invoke")"},
      {R"({"at": 1, "jump": true})", R"(unknown event "jump")"},
      {R"({"at": 1})", "says nothing to do"},
      {R"({"at": 1, "mouse_move": [0, 0], "pos": [640, 360]})", nullptr},
      {R"({"at": 1, "click": "Play", "pos": [640, 360]})", R"("pos" belongs with "mouse_move")"},
      {R"({"at": 1, "mouse_move": [0, 0], "pos": [640]})", R"("pos" needs [x, y])"},
      {R"({"at": 1, "scroll": [0, -2]})", nullptr},
      {R"({"at": 1, "scroll": 2})", R"("scroll" needs [x, y] in wheel steps)"},
      {R"({"at": 1, "pad_connected": false})", nullptr},
      {R"({"at": 1, "pad_connected": 0})", R"("pad_connected" needs true or false)"},
      {R"({"at": 1, "frame": 3, "key_down": "W"})", R"(one stamp a line)"},
      {R"({"frame": 3, "key_down": "W"})", R"("at" and "frame" do not mix in one script)"},
      {R"({"key_down": "W"})", R"("at" needs a number of seconds >= 0)"},
      {R"({"at": 1, "key_down": "W")", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    InputScript script;
    std::string error;
    const std::string text = std::string("{\"at\": 0, \"key_down\": \"E\"}\n\n") + c.line + "\n";
    const bool parsed = script.Parse(text, "play.jsonl", error);
    EXPECT_EQ(parsed, c.error == nullptr) << error;
    if (c.error) {
      EXPECT_EQ(error.rfind("play.jsonl:3: ", 0), 0u) << error;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      EXPECT_EQ(script.Events().size(), 2u);
    }
  }
}

using InputScriptPlay = InputFixture;

// A controller's events plug one in, then press and lean as SDL's would.
TEST_F(InputScriptPlay, PadEventsPlugAControllerInAndFeedItsButtonsAndSticks) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({"at": 0, "pad_axis": "leftx", "value": -1.0}
{"at": 0, "pad_down": "a"}
{"at": 0.02, "pad_up": "a"}
{"at": 0.02, "pad_axis": "leftx", "value": 0}
)",
                           "pad.jsonl", error))
      << error;
  world.AddSystem(&script);
  EXPECT_FALSE(Input::PadConnected());
  Frame();
  EXPECT_TRUE(Input::PadConnected());
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  Frame();
  EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

// Frame k ends k/60 s into the run; an event fires on the first frame that reaches its time.
TEST_F(InputScriptPlay, EventsFeedInputOnTheirFrameInFileOrder) {
  Input::SetLockState(CursorLockMode::Locked);  // the mouse's movement is the held pointer's
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({"at": 0.02, "key_down": "W"}
{"at": 0, "key_down": "Space"}
{"at": 0, "key_up": "Space"}
{"at": 0, "key_up": "M"}
{"at": 0, "key_down": "M"}
{"at": 0.03, "mouse_move": [40, -20]}
{"at": 0.03, "mouse_move": [10, 0]}
{"at": 0.03, "mouse_down": 1}
{"at": 0.05, "key_up": "W"}
{"at": 0.05, "touch": {"id": 2, "phase": "began", "pos": [300, 200]}}
{"at": 0.06, "touch": {"id": 2, "phase": "moved", "pos": [310, 200]}}
)",
                           "play.jsonl", error))
      << error;
  world.AddSystem(&script);

  Frame();  // 0.017 s
  EXPECT_TRUE(Input::GetKeyDown(Key::Space) && Input::GetKeyUp(Key::Space) && !Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetKeyDown(Key::M) && !Input::GetKeyUp(Key::M) && Input::GetKey(Key::M));
  EXPECT_FALSE(Input::GetKey(Key::W));

  Frame();  // 0.033 s
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 50 * Input::MOUSE_X_SCALE, 1e-7f);
  EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), -20 * Input::MOUSE_Y_SCALE, 1e-7f);
  EXPECT_EQ(Input::MousePosition(), (Vector2{50, -20}));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));

  Frame();  // 0.05 s
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The script counts from the top-left corner, the engine from the bottom-left.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{300, static_cast<float>(Screen::Height()) - 200}));

  Frame();  // 0.067 s
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_TRUE(script.Finished());
  world.RemoveSystem(&script);
}

// A canvas filling a 1920 x 1080 screen with one button at (200..600, 300..500).
class InputScriptClick : public InputFixture {
 protected:
  InputScriptClick() {
    RegisterUiClasses();  // the user interface tells the script where a named object is
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& play = world.CreateObject("Play", &canvas);
    UiRect* rect = play.AddComponent<UiRect>();
    // With anchors and pivot all at the lower-left corner, anchoredPosition is that corner of the
    // button and sizeDelta its plain size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {200, 300};
    rect->sizeDelta = {400, 200};
    play.AddComponent<Image>();
    button = play.AddComponent<Button>();
    button->onClick.Subscribe([this] { ++clicks; });
    world.CreateObject("Play");  // a namesake without a rectangle is passed over
  }

  void Run(const std::string& text) {
    std::string error;
    // A failed ASSERT leaves only this function, so the test body would carry on without the
    // script having been added.
    ASSERT_TRUE(script.Parse(text, "click.jsonl", error)) << error;
    // The script goes in ahead of the event system, so a press it feeds can reach the button in
    // the same frame.
    world.AddSystem(&script);
    world.AddSystem(&events);
  }
  ~InputScriptClick() override {
    // Both systems are members of this class and are destroyed before the world in the base, so
    // they must be taken out here. A test may have removed them already, and a second removal has
    // to be harmless.
    world.RemoveSystem(&script);
    world.RemoveSystem(&events);
  }

  InputScript script;
  EventSystem events;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(InputScriptClick, ClickingANamePressesItsCentreNowAndReleasesNextFrame) {
  for (const bool mobile : {false, true}) {
    SCOPED_TRACE(mobile ? "mobile controls" : "desktop controls");
    Input::Reset();
    Input::SetMouseActsAsTouch(mobile);
    clicks = 0;
    Run(R"({"at": 0, "click": "Play"})");

    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    // The centre of the rectangle: (200 + 600) / 2 and (300 + 500) / 2. The click itself counts on
    // release, so the counter is still zero in this frame.
    EXPECT_EQ(Input::MousePosition(), (Vector2{400, 400}));
    EXPECT_EQ(Input::TouchCount(), mobile ? 1 : 0);

    Frame();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
    if (mobile) {
      // A touch that ends stays listed for the frame of its release, so the game can see the Ended
      // phase.
      EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    }
    world.RemoveSystem(&script);
    world.RemoveSystem(&events);
  }
}

// Points count from the top-left corner, y down: the button spans y 580..780 from the top.
TEST_F(InputScriptClick, ClickingAPointHitsWhateverIsThere) {
  // From the bottom the first point lies at y = 1080 - 770 = 310, inside the button. The second
  // lies at 770, above it, and the third at x = 700, to the right of its edge at 600.
  Run(R"({"at": 0, "click": [250, 770]}
{"at": 0.1, "click": [250, 310]}
{"at": 0.2, "click": [700, 770]})");
  Frame();
  // The count of clicks could not reveal a missing flip of y: the second point would then hit
  // instead of the first and the total would still be one.
  EXPECT_EQ(Input::MousePosition(), (Vector2{250, 310}));
  // Twenty frames are a third of a second, enough for the last click at 0.2 s and its release a
  // frame later.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputScriptClick, AMissingTargetOrAnOutOfTurnTouchIsLoggedWithItsLineAndSkipped) {
  LogCapture log;
  // All three lines are well formed, so Parse accepts them. Whether Quit exists or touch 1 is down
  // can be known only when the event fires.
  Run(R"({"at": 0, "click": "Quit"}
{"at": 0, "touch": {"id": 1, "phase": "moved", "pos": [1, 1]}}
{"at": 0, "click": "Play"})");
  Frame();
  Frame();
  EXPECT_TRUE(log.Contains("click.jsonl:1: no active object \"Quit\" with a UiRect to click"));
  EXPECT_TRUE(log.Contains("click.jsonl:2: touch 1 is not down"));
  EXPECT_EQ(clicks, 1);
}

namespace {

class Counter : public Component {
 public:
  int total = 0;
  void Add(int amount, const std::string& why) {
    total += amount;
    // Joins the texts in call order, so the test can tell which calls got through and not just
    // their sum.
    reasons += why;
  }
  int Total() const { return total; }
  std::string reasons;
  // Gives scripts the names they may call. The argument kinds shown in the log messages match the
  // signatures of the member functions passed here.
  static void Describe(ClassBuilder<Counter>& c) { c.Method("Add", &Counter::Add).Method("Total", &Counter::Total); }
};

}  // namespace

using InputScriptInvoke = InputFixture;

TEST_F(InputScriptInvoke, CallsGoToTheNamedObjectOrTheFirstOfTheClassAndBadOnesAreLoggedAndSkipped) {
  ClassRegistry::Global().Add<Counter>("Counter");
  auto* first = world.CreateObject("First").AddComponent<Counter>();
  SceneObject& room = world.CreateObject("Room");
  auto* cabinet = world.CreateObject("Cabinet", &room).AddComponent<Counter>();
  // It exists but carries no Counter, so its message must differ from the one for a path that
  // leads nowhere.
  world.CreateObject("Empty", &room);
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse(R"({"at": 0, "invoke": "Counter.Add", "args": [2, "a"]}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Cabinet", "args": [5, "b"]}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Nowhere", "args": [1, "x"]}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Empty", "args": [1, "x"]}
{"at": 0, "invoke": "Counter.Open", "target": "Room/Cabinet"}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Cabinet", "args": [1]}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Cabinet", "args": ["one", "x"]}
{"at": 0, "invoke": "Counter.Total", "target": "Room/Cabinet"}
{"at": 0, "invoke": "Counter.Add", "target": "Room/Cabinet", "args": [1, "c"]})",
                           "calls.jsonl", error))
      << error;
  world.AddSystem(&script);
  LogCapture log;
  Frame();
  world.RemoveSystem(&script);
  EXPECT_EQ(first->total, 2);
  EXPECT_EQ(cabinet->total, 6) << "the bad lines changed nothing and the last one still ran";
  EXPECT_EQ(cabinet->reasons, "bc");
  EXPECT_TRUE(log.Contains("calls.jsonl:3: Counter.Add: no object 'Room/Nowhere'"));
  EXPECT_TRUE(log.Contains("calls.jsonl:4: Counter.Add: 'Room/Empty' has no Counter"));
  EXPECT_TRUE(log.Contains("calls.jsonl:5: Counter.Open: Counter has no method Open (its methods: Add, Total)"));
  EXPECT_TRUE(log.Contains("calls.jsonl:6: Counter.Add: Counter.Add(an integer; a string) takes 2 arguments, got 1"));
  EXPECT_TRUE(
      log.Contains("calls.jsonl:7: Counter.Add: Counter.Add(an integer; a string) argument 1 expects an integer"));
  // Total runs after the 5 was added and before the final 1, so a returned value of 5 shows that
  // the calls keep file order.
  EXPECT_TRUE(log.Contains("Script: Counter.Total on 'Room/Cabinet' -> 5"));
  EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

TEST_F(InputScriptInvoke, AClassNamedWithinAGameSpaceIsCalledByItsWholeName) {
  // Game classes may be registered as "Space.Class"; only the last dot starts the method.
  ClassRegistry::Global().Add<Counter>("Cards.Counter");
  auto* counter = world.CreateObject("Table").AddComponent<Counter>();
  InputScript script;
  std::string error;
  // The last dot splits the name into class "Cards.Counter" and method "Add"; a split at the first
  // dot would look for a class "Cards", which this test does not register.
  ASSERT_TRUE(script.Parse(R"({"at": 0, "invoke": "Cards.Counter.Add", "args": [3, "d"]})", "dotted.jsonl", error))
      << error;
  world.AddSystem(&script);
  Frame();
  world.RemoveSystem(&script);
  EXPECT_EQ(counter->total, 3);
}

TEST(InputScriptParse, AScriptStampedByFrameKeepsToFramesOfOneOrMore) {
  InputScript script;
  std::string error;
  EXPECT_TRUE(
      script.Parse("{\"frame\": 2, \"key_down\": \"W\"}\n{\"frame\": 1, \"key_up\": \"W\"}\n", "rec.jsonl", error))
      << error;
  ASSERT_EQ(script.Events().size(), 2u);
  EXPECT_EQ(script.Events()[0].frame, 1u) << "sorted by frame";
  for (const char* bad : {"{\"frame\": 0, \"key_down\": \"W\"}", "{\"frame\": 1.5, \"key_down\": \"W\"}",
                          "{\"frame\": -1, \"key_down\": \"W\"}"}) {
    EXPECT_FALSE(script.Parse(bad, "rec.jsonl", error)) << bad;
    EXPECT_NE(error.find("\"frame\" needs a frame number >= 1"), std::string::npos) << error;
  }
  EXPECT_FALSE(script.Parse("{\"frame\": 1, \"key_down\": \"W\"}\n{\"at\": 1, \"key_up\": \"W\"}", "rec.jsonl", error));
  EXPECT_NE(error.find("rec.jsonl:2: \"at\" and \"frame\" do not mix"), std::string::npos) << error;
}
