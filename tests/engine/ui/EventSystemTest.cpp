/*
 * Feeds mouse and touch input to a world of overlapping canvases, runs frames and checks which
 * object is hit and what its handlers hear. The fixture builds the layout anew for each test and
 * adds the event system to the world, so input fed in a frame becomes presses, drags, releases and
 * clicks in that same frame. Outcomes are read from the hit and draw-order queries, from the
 * controls' own state and events, and from a recording component that turns each callback into a
 * comparable value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputGate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// One callback as a plain value, so a whole sequence can be compared in one expectation. The
// pressed object is kept by name, not by pointer, so a record stays readable after that object is
// destroyed.
struct Heard {
  std::string what;
  int pointerId;
  Vector2 position, delta, pressPosition;
  std::string pressed;
  bool operator==(const Heard&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and uses it to print the records
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << h.what << " #" << h.pointerId << " at (" << h.position.x << ", " << h.position.y << ") moved ("
             << h.delta.x << ", " << h.delta.y << ") from (" << h.pressPosition.x << ", " << h.pressPosition.y
             << ") on " << h.pressed;
}

class Recorder : public Component, public PointerHandler {
 public:
  std::vector<Heard> heard;
  std::vector<Heard>* sink = &heard;  // outside the component, to read after it is gone
  void OnPointerDown(const PointerEventData& d) override { Add("down", d); }
  void OnDrag(const PointerEventData& d) override { Add("drag", d); }
  void OnPointerUp(const PointerEventData& d) override { Add("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Add("click", d); }

 private:
  void Add(const char* what, const PointerEventData& d) {
    sink->push_back({what, d.pointerId, d.position, d.delta, d.pressPosition,
                     d.pressedObject ? d.pressedObject->Name() : std::string("nothing")});
  }
};

}  // namespace

// On a 1920 x 1080 screen, one canvas unit is one pixel. Canvases, in drawing order:
//   Backdrop (sortingOrder -1)  Shade      0..1920 x 0..1080
//   Hud (0)                     Panel      100..1820 x 100..980
//                                 Play     200..600 x 200..400, a Button
//                                   Label  the whole of Play
//                                   Glass  200..300 x 200..300, not a raycast target
//                                 Badge    550..750 x 350..450, over Play's corner
//                                 Hidden   all of Panel, inactive
//                                 Off      all of Panel, its Image disabled
//   Popup (1), made first       Note       1600..1800 x 900..1000
class EventSystemFixture : public InputFixture {
 protected:
  // Creation order is part of the layout: Badge is made after Play and so lies over it. The
  // canvases are made from the highest sorting order to the lowest, so hits would come out wrong
  // if creation order decided between them.
  EventSystemFixture() {
    Screen::SetSize(1920, 1080);
    SceneObject& popup = MakeCanvas("Popup", 1);
    Place("Note", popup, {1600, 900}, {200, 100});
    SceneObject& hud = MakeCanvas("Hud", 0);
    // 1920 - 200 by 1080 - 200 gives 1720 x 880, centred in the canvas: 100..1820 x 100..980.
    panel = &Stretch("Panel", hud, {-200, -200});
    // The offset counts from Panel's corner at (100, 100), which puts Play's corner at (200, 200).
    SceneObject& play = Place("Play", *panel, {100, 100}, {400, 200});
    button = play.AddComponent<Button>();
    button->onClick.Subscribe([this] { ++clicks; });
    Stretch("Label", play, {0, 0});
    Place("Glass", play, {0, 0}, {100, 100}).GetComponent<Image>()->raycastTarget = false;
    Place("Badge", *panel, {450, 250}, {200, 100});
    Stretch("Hidden", *panel, {0, 0}).SetActive(false);
    Stretch("Off", *panel, {0, 0}).GetComponent<Image>()->SetEnabled(false);
    SceneObject& backdrop = MakeCanvas("Backdrop", -1);
    Stretch("Shade", backdrop, {0, 0});
    world.AddSystem(&events);
  }
  // The event system is a member of this class and is destroyed before the inherited world, so the
  // world has to drop its pointer first.
  ~EventSystemFixture() override { world.RemoveSystem(&events); }

  SceneObject& MakeCanvas(const char* name, int sortingOrder) {
    SceneObject& object = world.CreateObject(name);
    object.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }
  // Lower-left corner `offset` from the parent's, `size` big.
  SceneObject& Place(const char* name, SceneObject& parent, Vector2 offset, Vector2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    UiRect* rect = object.AddComponent<UiRect>();
    // With both anchors on one point, sizeDelta is the plain size; with the pivot there too,
    // anchoredPosition is the distance from the parent's corner to this one's.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    object.AddComponent<Image>();
    return object;
  }
  // The anchors span the whole parent, so sizeDelta is the difference from the parent's size: zero
  // covers it exactly, a negative value leaves a margin.
  SceneObject& Stretch(const char* name, SceneObject& parent, Vector2 sizeDelta) {
    SceneObject& object = world.CreateObject(name, &parent);
    UiRect* rect = object.AddComponent<UiRect>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = sizeDelta;
    object.AddComponent<Image>();
    return object;
  }

  // The delta is taken from the position before this move; as an argument it is worked out before
  // the feed can replace that position.
  static void MouseTo(Vector2 position) { Input::FeedMouseMove(position, position - Input::MousePosition()); }
  void Press(Vector2 at) {
    // The move goes in ahead of the button, so the press lands on the new point and not where the
    // mouse was before.
    Frame([at] {
      MouseTo(at);
      Input::FeedMouseButton(0, true);
    });
  }
  void Drag(Vector2 to) {
    Frame([to] { MouseTo(to); });
  }
  void Release(Vector2 at) {
    // Move and release share a frame, so the release is judged at its own point even when no drag
    // led there.
    Frame([at] {
      MouseTo(at);
      Input::FeedMouseButton(0, false);
    });
  }

  EventSystem events;
  SceneObject* panel = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(EventSystemFixture, TheTopmostRaycastTargetInDrawingOrderIsHit) {
  // A null name stands for no hit: x = -1 lies left of Shade, which catches whatever else on the
  // screen nothing above it takes.
  const std::pair<Vector2, const char*> cases[] = {
      {{250, 250}, "Label"},  // a child over its parent; glass, hidden and disabled images let it through
      {{200, 200}, "Label"},  // edges count as inside
      {{560, 360}, "Badge"},  // a later sibling over an earlier one's child
      {{600, 400}, "Badge"},   {{150, 150}, "Panel"},
      {{50, 50}, "Shade"},    // the lower canvas shows only where nothing is above it
      {{1650, 950}, "Note"},  // the higher canvas wins though made first
      {{1919, 1079}, "Shade"}, {{-1, 500}, nullptr},
  };
  for (const auto& [point, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "(" << point.x << ", " << point.y << ")");
    SceneObject* hit = EventSystem::Raycast(world, point);
    EXPECT_EQ(hit ? hit->Name() : "nothing", expected ? expected : "nothing");
  }

  std::vector<std::string> order;
  // Draw order is wider than the set of objects that can be hit: it holds the canvases, the glass
  // and the disabled Off. Only the inactive Hidden is left out.
  for (SceneObject* object : EventSystem::DrawOrder(world)) order.push_back(object->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"Backdrop", "Shade", "Hud", "Panel", "Play", "Label", "Glass", "Badge",
                                             "Off", "Popup", "Note"}));

  // A smaller screen scales the canvas: (250, 250) of the reference is (166.7, 166.7) at 1280 x 720.
  Screen::SetSize(1280, 720);
  // At a scale of 2/3, 170 pixels are 255 units, inside Play, while 130 pixels are 195 units,
  // inside Panel but short of Play's edge at 200.
  EXPECT_EQ(EventSystem::Raycast(world, {170, 170})->Name(), "Label");
  EXPECT_EQ(EventSystem::Raycast(world, {130, 130})->Name(), "Panel");
}

TEST_F(EventSystemFixture, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Case {
    const char* name;
    std::vector<Vector2> path;  // down at the first point, moved through the rest, up at the last
    bool interactable;
    bool pressedWhileDown;
    int clicks;
  };
  // The press hits Label, which has no handler, and goes up to the Button on its parent. The
  // release at (560, 360) is inside Play's rectangle too, yet Badge is on top there, so it is the
  // topmost hit that decides the click and not the rectangle.
  const Case cases[] = {
      {"down and up on its label", {{300, 250}, {320, 260}}, true, true, 1},
      {"dragged off and back before the release", {{300, 250}, {1000, 150}, {310, 260}}, true, true, 1},
      {"released off it", {{300, 250}, {1000, 150}}, true, true, 0},
      {"released on the badge over it", {{300, 250}, {560, 360}}, true, true, 0},
      {"pressed off it, released on it", {{1000, 150}, {300, 250}}, true, false, 0},
      {"not interactable", {{300, 250}, {300, 250}}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->interactable = c.interactable;
    Press(c.path.front());
    EXPECT_EQ(button->IsPressed(), c.pressedWhileDown);
    // The first and last points belong to the press and the release, so a path of two points has
    // no drag between them.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) Drag(c.path[i]);
    // Neither the press nor a drag may click; that waits for the release.
    EXPECT_EQ(clicks, 0);
    Release(c.path.back());
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FALSE(button->IsPressed());
  }

  button->interactable = true;
  clicks = 0;
  // The button is up again when the frame's input has been fed, so comparing its state between
  // frames would miss this press altogether.
  Frame([] {
    MouseTo({300, 250});
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
  });
  EXPECT_EQ(clicks, 1) << "pressed and released within one frame";
}

TEST_F(EventSystemFixture, TheHandlerThatTookThePressHearsItsDragsUpAndClick) {
  SceneObject& pad = Place("Pad", *panel, {1100, 200}, {300, 300});  // 1200..1500 x 300..600
  Recorder* recorder = pad.AddComponent<Recorder>();
  struct Scheme {
    const char* name;
    int pointerId;
    std::function<void(TouchPhase, Vector2)> feed;
  };
  // A plain move leaves the button alone; the comparison with Began gives true for down and false
  // for up.
  const auto mouse = [](TouchPhase phase, Vector2 at) {
    MouseTo(at);
    if (phase == TouchPhase::Began || phase == TouchPhase::Ended) Input::FeedMouseButton(0, phase == TouchPhase::Began);
  };
  const Scheme schemes[] = {
      {"mouse", MOUSE_POINTER_ID, mouse},
      {"finger", 3, [](TouchPhase phase, Vector2 at) { Input::FeedTouch(3, phase, at); }},
      {"mouse as a finger", 0, mouse},
  };
  for (const Scheme& s : schemes) {
    SCOPED_TRACE(s.name);
    Input::Reset();
    // Just the last scheme expects pointer 0, so its id serves as the switch: the same mouse feed
    // must then arrive as a finger.
    Input::SetMouseActsAsTouch(s.pointerId == 0);
    recorder->heard.clear();
    Frame([&] { s.feed(TouchPhase::Began, {1250, 350}); });
    Frame([&] { s.feed(TouchPhase::Moved, {1270, 340}); });
    Frame();  // still: no drag
    Frame([&] { s.feed(TouchPhase::Moved, {1280, 340}); });
    // Released where the last move ended, so this frame adds no drag and the up has a zero delta.
    Frame([&] { s.feed(TouchPhase::Ended, {1280, 340}); });
    const int id = s.pointerId;
    const Vector2 press{1250, 350};
    // Deltas are per frame: (1270, 340) less (1250, 350) is (20, -10), then (10, 0). The press
    // position stays the same throughout, the jump to it is not reported as movement, and the up
    // comes before the click.
    EXPECT_EQ(recorder->heard, (std::vector<Heard>{
                                   {"down", id, press, {0, 0}, press, "Pad"},
                                   {"drag", id, {1270, 340}, {20, -10}, press, "Pad"},
                                   {"drag", id, {1280, 340}, {10, 0}, press, "Pad"},
                                   {"up", id, {1280, 340}, {0, 0}, press, "Pad"},
                                   {"click", id, {1280, 340}, {0, 0}, press, "Pad"},
                               }));
  }
}

TEST_F(EventSystemFixture, FingersPressControlsIndependently) {
  SceneObject& mute = Place("Mute", *panel, {900, 100}, {100, 100});  // 1000..1100 x 200..300
  Toggle* toggle = mute.AddComponent<Toggle>();
  // Both fingers land in one frame and each holds its own control, so lifting finger 1 must switch
  // the toggle and leave the button held by finger 0.
  Frame([] {
    Input::FeedTouch(0, TouchPhase::Began, {300, 250});
    Input::FeedTouch(1, TouchPhase::Began, {1050, 250});
  });
  EXPECT_TRUE(button->IsPressed() && toggle->IsPressed());
  Frame([] { Input::FeedTouch(1, TouchPhase::Ended, {1050, 250}); });
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(clicks, 0);
  Frame([] { Input::FeedTouch(0, TouchPhase::Ended, {300, 250}); });
  EXPECT_EQ(clicks, 1);

  // A tap shorter than a frame, and a cancelled touch, which never clicks.
  Frame([] {
    Input::FeedTouch(4, TouchPhase::Began, {1050, 250});
    Input::FeedTouch(4, TouchPhase::Ended, {1050, 250});
  });
  // The earlier tap had switched it on, so being off now shows that this short tap counted as one
  // full click.
  EXPECT_FALSE(toggle->IsOn());
  Frame([] { Input::FeedTouch(5, TouchPhase::Began, {300, 250}); });
  // Cancelled right over the button, where a normal release would have clicked: the press ends,
  // but the count stays at 1.
  Frame([] { Input::FeedTouch(5, TouchPhase::Canceled, {300, 250}); });
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemFixture, ASliderFollowsThePointerAlongItsWidth) {
  SceneObject& volume = Place("Volume", *panel, {900, 500}, {400, 50});  // 1000..1400 x 600..650
  Slider* slider = volume.AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  std::vector<float> heard;
  slider->onValueChanged.Subscribe([&](float value) { heard.push_back(value); });
  Press({1100, 620});
  Drag({1300, 700});  // off the slider vertically still drags
  Drag({1600, 620});
  Drag({900, 620});
  Release({900, 620});
  // The slider spans 1000..1400, so 1100 is a quarter of the way, 2.5 of 10, and 1300 is 7.5.
  // Points past either end stop at 10 and 0. The release repeats the last point and raises no
  // further event.
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10, 0}));

  slider->interactable = false;
  Press({1200, 620});
  Release({1200, 620});
  // 1200 would have meant 5; the 0 is left over from the last drag.
  EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(EventSystemFixture, AHandlerThatGoesAwayMidPressHearsNoMore) {
  SceneObject& pad = Place("Pad", *panel, {1100, 200}, {300, 300});
  std::vector<Heard> heard;
  pad.AddComponent<Recorder>()->sink = &heard;
  Press({1250, 350});
  world.Destroy(&pad);
  Drag({1260, 350});  // the object goes at the end of this frame
  Release({1260, 350});
  // The down and one drag: Destroy is called before the drag's frame, but the object lives to the
  // end of it, so only the release finds no handler.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard.back().what, "drag");

  Press({300, 250});
  // Deactivating drops the press at once, without a frame in between, and switching the object
  // back on after the release must not bring it back or click.
  button->Object().SetActive(false);
  EXPECT_FALSE(button->IsPressed());
  Release({300, 250});
  button->Object().SetActive(true);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

// A full-screen layer holding the input gate: the game's buttons under it hear
// nothing, a press begun on them before the gate ends unclicked, and the layer's
// own objects hear the pointer as usual.
TEST_F(EventSystemFixture, UnderAnInputGatePointersReachOnlyTheHoldersObjects) {
  Recorder* note = world.Find("Popup/Note")->AddComponent<Recorder>();
  Press({300, 250});
  EXPECT_TRUE(button->IsPressed());
  // The optional lets the test end the gate halfway by resetting it, and in_place constructs it
  // without a copy or move. Popup is the holder, so Note beneath it keeps hearing the pointer.
  std::optional<InputGate> gate(std::in_place, *world.Find("Popup"));
  Release({300, 250});
  EXPECT_EQ(clicks, 0) << "the press begun on the game ends unclicked";
  EXPECT_FALSE(button->IsPressed());

  Press({300, 250});
  Release({300, 250});
  EXPECT_EQ(clicks, 0);
  Press({1650, 950});
  Release({1650, 950});
  // Down, up and click; with press and release on one point there is no drag.
  ASSERT_EQ(note->heard.size(), 3u);
  EXPECT_EQ(note->heard.back().what, "click");

  gate.reset();
  Press({300, 250});
  Release({300, 250});
  EXPECT_EQ(clicks, 1) << "once the gate is gone the game's buttons click again";
}

// A canvas inside the Hud that sorts on its own takes the pointer in its own order's
// place: over the Popup (1) at order 2, though its parent Hud is at 0.
TEST_F(EventSystemFixture, ANestedCanvasThatSortsOnItsOwnIsHitInItsOwnPlace) {
  SceneObject& layer = Stretch("Layer", *world.Find("Hud"), {0, 0});
  // Layer covers the whole Hud, so as a target it would take the hit meant for Label once it sorts
  // on top.
  layer.GetComponent<Image>()->raycastTarget = false;
  Canvas* own = layer.AddComponent<Canvas>();
  own->sortingOrder = 2;
  // The same rectangle as Note, so the hit at (1650, 950) depends on the order of the canvases
  // alone.
  Place("Offer", layer, {1600, 900}, {200, 100});
  EXPECT_EQ(EventSystem::Raycast(world, {1650, 950})->Name(), "Note") << "in the Hud's tree, under the Popup";
  // Until this is set the sorting order of 2 counts for nothing, and Layer draws at its parent's
  // place.
  own->overrideSorting = true;
  EXPECT_EQ(EventSystem::Raycast(world, {1650, 950})->Name(), "Offer");
  EXPECT_EQ(EventSystem::Raycast(world, {300, 250})->Name(), "Label") << "the Hud's own objects are still hit";
  std::vector<std::string> order;
  for (SceneObject* object : EventSystem::DrawOrder(world)) order.push_back(object->Name());
  EXPECT_EQ(order.back(), "Offer");
}
