/*
 * Checks when clicks reach a Button and a Toggle, when a Toggle notifies, and how events call
 * methods named in content. The first test runs a table of states over both controls, which share
 * the Selectable base. The last one links events to methods by text, so it needs the UI classes
 * registered first.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiClasses.h"

using namespace engine;

namespace {

// One row of the table: four switches that each can block a control, and whether a click should
// then get through. Every blocked row turns off exactly one switch, so a failure points at that
// switch.
struct OperableCase {
  const char* name;
  bool interactable, objectActive, parentActive, componentEnabled;
  bool operates;
};

}  // namespace

TEST(Selectable, ClicksReachListenersOnlyWhenTheControlCanBeOperated) {
  const OperableCase cases[] = {
      {"operable", true, true, true, true, true},
      {"not interactable", false, true, true, true, false},
      {"object inactive", true, false, true, true, false},
      {"parent inactive", true, true, false, true, false},
      {"component disabled", true, true, true, false, false},
  };
  for (const OperableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps the toggle's state and the click count from carrying over.
    World world;
    SceneObject& panel = world.CreateObject("Panel");
    SceneObject& control = world.CreateObject("Control", &panel);
    Button* button = control.AddComponent<Button>();
    Toggle* toggle = control.AddComponent<Toggle>();
    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // The casts give the list a single element type, without which the loop could not deduce one
    // from two different pointer types.
    for (Selectable* selectable : {static_cast<Selectable*>(button), static_cast<Selectable*>(toggle)}) {
      selectable->interactable = c.interactable;
      selectable->SetEnabled(c.componentEnabled);
    }
    control.SetActive(c.objectActive);
    panel.SetActive(c.parentActive);

    button->Click();
    toggle->Click();

    EXPECT_EQ(clicks, c.operates ? 1 : 0);
    // The toggle starts off, so one accepted click leaves it on and a refused click leaves it off.
    EXPECT_EQ(toggle->IsOn(), c.operates);
  }
}

TEST(Toggle, NotifiesOnlyWhenTheStateChanges) {
  World world;
  Toggle* toggle = world.CreateObject("Sound").AddComponent<Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(true);
  // Traced: on is heard, on again changes nothing, off is silent, on is heard. The silent step
  // still changes the state, which is why the last call notifies.
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST(Selectable, BindingsCallMethodsByNameWithTheirOwnOrTheEventsArgument) {
  RegisterUiClasses();
  World world;
  SceneObject& target = world.CreateObject("Target");
  Toggle* toggle = target.AddComponent<Toggle>();
  Image* bar = target.AddComponent<Image>();
  Button* button = world.CreateObject("Button").AddComponent<Button>();
  Slider* slider = world.CreateObject("Slider").AddComponent<Slider>();
  // A click supplies no argument, so the binding brings its own, true.
  button->onClick.bindings.push_back(EventBinding{"Target", Ref<SceneObject>(&target), "Toggle.SetIsOn", Value(true)});
  // The empty Value leaves the argument open, so the slider's new value, 0.3, is what reaches
  // SetFillAmount.
  slider->onValueChanged.bindings.push_back(
      EventBinding{"Target", Ref<SceneObject>(&target), "Image.SetFillAmount", Value()});
  LogCapture log;

  button->Click();
  slider->SetValue(0.3f);

  EXPECT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
