#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {

class Lamp : public Component {
 public:
  bool lit = false;
  int brightness = 0;
  std::string label;
  BoundEvent<> onSwitch;
  void Switch(bool on) { lit = on; }
  void Brighter() { ++brightness; }
  void Rename(std::string name) { label = std::move(name); }

  static void Describe(ClassBuilder<Lamp>& c) {
    c.Field("lit", &Lamp::lit).Field("brightness", &Lamp::brightness).Field("onSwitch", &Lamp::onSwitch);
    c.Method("Switch", &Lamp::Switch).Method("Brighter", &Lamp::Brighter).Method("Rename", &Lamp::Rename);
  }
};

struct Registered {
  Registered() { ClassRegistry::Global().Add<Lamp>("TestLamp"); }
};
const Registered registered;

}  // namespace

TEST(ClassRegistry, MethodsAreCalledByNameWithCheckedArguments) {
  World world;
  SceneObject& object = world.CreateObject("lamp");
  auto* lamp = object.AddComponent<Lamp>();
  EXPECT_EQ(lamp->ClassName(), "TestLamp");

  EXPECT_EQ(object.SendMessage("Switch", Value(true)), 1);
  EXPECT_TRUE(lamp->lit);
  std::string error;
  EXPECT_FALSE(InvokeMethod(*lamp, "Switch", {Value("yes")}, error));
  EXPECT_NE(error.find("expects a boolean"), std::string::npos);
  EXPECT_FALSE(InvokeMethod(*lamp, "Missing", {}, error));
  EXPECT_TRUE(InvokeMethod(*lamp, "Rename", {Value("hall")}, error));
  EXPECT_EQ(lamp->label, "hall");
}

TEST(ClassRegistry, FieldsReadValuesAndRefuseWrongTypes) {
  World world;
  auto* lamp = world.CreateObject("lamp").AddComponent<Lamp>();
  const ClassInfo* info = ClassRegistry::Global().Find("TestLamp");
  ASSERT_NE(info, nullptr);
  NoReferences context;
  std::string error;
  EXPECT_TRUE(info->FindField("brightness")->read(*lamp, Value(7), context, error));
  EXPECT_EQ(lamp->brightness, 7);
  EXPECT_FALSE(info->FindField("brightness")->read(*lamp, Value(2.5), context, error));
  EXPECT_FALSE(info->FindField("lit")->read(*lamp, Value(1), context, error));
  EXPECT_EQ(info->FindField("nothing"), nullptr);
}

TEST(BoundEvents, BindingsCallTheirTargetsAndSkipMissingOnes) {
  World world;
  SceneObject& object = world.CreateObject("lamp");
  auto* lamp = object.AddComponent<Lamp>();
  SceneObject& panel = world.CreateObject("panel");
  BoundEvent<> event;
  event.bindings.push_back({"lamp", &object, "TestLamp.Brighter", {}, {}});
  event.bindings.push_back({"panel", &panel, "SetActive", Value(false), {}});
  event.bindings.push_back({"gone", nullptr, "TestLamp.Brighter", {}, {}});
  int codeCalls = 0;
  event.Subscribe([&] { ++codeCalls; });
  LogCapture log;
  event.Invoke();
  EXPECT_EQ(lamp->brightness, 1);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(codeCalls, 1);
  EXPECT_TRUE(log.Contains("'gone'"));
}
