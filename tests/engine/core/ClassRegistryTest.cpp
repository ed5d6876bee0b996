#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/NamedEnumCodec.h"

using namespace engine;

namespace {

enum class Side { Left, Right };
// The unnamed parameter only selects this overload. The names stand in enumerator order, so 0
// means Left and 1 means Right; the Turn cases further down rely on this when they pass {0}, and
// {2} falls outside the table.
inline std::span<const std::string_view> EnumNames(Side) {
  static constexpr std::array<std::string_view, 2> names = {"Left", "Right"};
  static_assert(NamesMatchEnum<Side>(names));
  return names;
}

}  // namespace

// A template of engine cannot be specialized inside the unnamed namespace, so that namespace is
// closed around this line. It has to come before Lamp and Switchboard, whose descriptions use
// Side.
template <>
struct engine::FieldCodec<Side> : engine::NamedEnumCodec<Side> {};

namespace {

class Lamp : public Component {
 public:
  bool lit = false;
  int brightness = 0;
  std::string label;
  BoundEvent<> onSwitch;
  Side facing = Side::Right;
  Ref<SceneObject> owner;
  void Switch(bool on) { lit = on; }
  void Brighter() { ++brightness; }
  void Rename(std::string name) { label = std::move(name); }

  // The order of registration matters: the test that writes out all fields expects them in this
  // order. A member added with State, like label, is listed and written with the others, but
  // FindField does not return it.
  static void Describe(ClassBuilder<Lamp>& c) {
    c.Field("lit", &Lamp::lit).Field("brightness", &Lamp::brightness).Field("onSwitch", &Lamp::onSwitch);
    c.Field("facing", &Lamp::facing).Field("owner", &Lamp::owner).State("label", &Lamp::label);
    c.Method("Switch", &Lamp::Switch).Method("Brighter", &Lamp::Brighter).Method("Rename", &Lamp::Rename);
  }
};

// Notes each call it gets as text, so one table can check what every call passed.
class Switchboard : public Component {
 public:
  std::string last;
  int count = 3;
  void Set(int number, float amount, bool on, const std::string& label) {
    // std::to_string prints a float with six decimals, so 2.5 becomes "2.500000" and its first
    // four characters give "2.50".
    last =
        "Set " + std::to_string(number) + " " + std::to_string(amount).substr(0, 4) + (on ? " on " : " off ") + label;
  }
  void Turn(Side side) { last = side == Side::Left ? "Turn Left" : "Turn Right"; }
  void Aim(SceneObject* target) { last = "Aim " + (target ? target->Name() : std::string("nothing")); }
  void Light(Lamp* lamp) { last = "Light " + (lamp ? lamp->Name() : std::string("nothing")); }
  void Move(Vector3 to) {
    last = "Move " + std::to_string(int(to.x)) + "," + std::to_string(int(to.y)) + "," + std::to_string(int(to.z));
  }
  // Count and Where leave `last` alone, so their cases expect empty text and check the returned
  // value instead.
  int Count() const { return count; }
  Vector2 Where() const { return {1.5f, -2}; }
  void Get(Side side, int amount) {
    last = "Get side " + std::to_string(amount) + (side == Side::Left ? " Left" : " Right");
  }
  void Get(const std::string& name) { last = "Get name " + name; }

  static void Describe(ClassBuilder<Switchboard>& c) {
    c.Method("Set", &Switchboard::Set).Method("Turn", &Switchboard::Turn).Method("Aim", &Switchboard::Aim);
    c.Method("Light", &Switchboard::Light).Method("Move", &Switchboard::Move).Method("Count", &Switchboard::Count);
    c.Method("Where", &Switchboard::Where);
    // Get has two overloads, so its bare address is ambiguous and the template arguments name the
    // one meant. When neither fits, the error lists them in the order they are added here.
    c.Method<Switchboard, void, Side, int>("Get", &Switchboard::Get);
    c.Method<Switchboard, void, const std::string&>("Get", &Switchboard::Get);
  }
};

struct Registered {
  Registered() {
    ClassRegistry::Global().Add<Lamp>("TestLamp");
    ClassRegistry::Global().Add<Switchboard>("TestSwitchboard");
  }
};
// Constructing this object does the registering. Without it AddComponent would still compile, but
// the lookups of "TestLamp" and "TestSwitchboard" would have nothing to find.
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
  event.bindings.push_back({"lamp", &object, "TestLamp.Brighter", {}});
  // The panel has no component added to it, so this binding must reach a method of the object
  // itself, named without a class prefix.
  event.bindings.push_back({"panel", &panel, "SetActive", Value(false)});
  // A null target must not stop the event: the subscriber still runs, and the log names the
  // binding by its text, 'gone'.
  event.bindings.push_back({"gone", nullptr, "TestLamp.Brighter", {}});
  int codeCalls = 0;
  event.Subscribe([&] { ++codeCalls; });
  LogCapture log;
  event.Invoke();
  EXPECT_EQ(lamp->brightness, 1);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(codeCalls, 1);
  EXPECT_TRUE(log.Contains("'gone'"));
}

// One row of the call table. For a call that goes through, `expected` is the whole text left in
// `last`; for a refused one it need only occur somewhere in the error.
struct CallCase {
  const char* method;
  ValueList arguments;
  const char* expected;  // what the call did, or a piece of its error
  // Rows for void methods leave this out, so an empty Value is compared with the result the call
  // never filled.
  Value result = {};
};

TEST(ClassRegistry, CallsCheckCountAndTypesAndPickTheOverloadThatFits) {
  World world;
  SceneObject& room = world.CreateObject("Room");
  SceneObject& lampObject = world.CreateObject("Lamp", &room);
  lampObject.AddComponent<Lamp>();
  lampObject.SetActive(false);  // a path names an object, active or not
  auto* board = world.CreateObject("Board").AddComponent<Switchboard>();
  const CallCase cases[] = {
      {"Set", {7, 2.5, true, "hall"}, "Set 7 2.50 on hall"},
      {"Set",
       {7, 2.5, true, "hall", 1},
       "TestSwitchboard.Set(an integer; a number; a boolean; a string) takes 4 arguments, got 5"},
      {"Set", {7, 2.5}, "takes 4 arguments, got 2"},
      {"Set", {7, "fast", true, "hall"}, "argument 2 expects a number, got a string"},
      {"Set", {7.5, 2.5, true, "hall"}, "argument 1 expects an integer"},
      {"Turn", {"Right"}, "Turn Right"},
      {"Turn", {0}, "Turn Left"},
      {"Turn", {"Up"}, "argument 1 expects one of Left, Right, got \"Up\""},
      {"Turn", {2}, "argument 1 expects one of Left, Right, got 2"},
      {"Aim", {"Room/Lamp"}, "Aim Lamp"},
      {"Aim", {Value()}, "Aim nothing"},
      {"Aim", {"Room/Nowhere"}, "no object at 'Room/Nowhere'"},
      {"Light", {"Room/Lamp"}, "Light Lamp"},
      {"Light", {"Board"}, "no Lamp at 'Board'"},
      {"Move", {Value(ValueList{1, 2, 3})}, "Move 1,2,3"},
      {"Move", {Value(ValueList{1, 2})}, "expects a list of 3 numbers"},
      {"Count", {}, "", Value(3)},
      {"Where", {}, "", Value(ValueList{1.5, -2.0})},
      {"Count", {1}, "takes 0 arguments, got 1"},
      {"Get", {"Left", 5}, "Get side 5 Left"},
      {"Get", {"Right", 5}, "Get side 5 Right"},
      {"Get", {"coins"}, "Get name coins"},
      {"Get",
       {true},
       "no overload of TestSwitchboard.Get fits [true]: TestSwitchboard.Get(one of Left, Right; an integer) "
       "takes 2 arguments, got 1; TestSwitchboard.Get(a string) argument 1 expects a string, got a boolean"},
      {"Fly", {}, "TestSwitchboard has no method Fly (its methods: Set, Turn, Aim, Light, Move, Count, Where, Get)"},
  };
  for (const CallCase& call : cases) {
    SCOPED_TRACE(std::string(call.method) + " " + Value(call.arguments).ToString());
    board->last.clear();
    Value result;
    std::string error;
    const bool called = InvokeMethod(*board, call.method, call.arguments, result, error);
    if (called) {
      EXPECT_EQ(board->last, call.expected);
      EXPECT_EQ(result.ToString(), call.result.ToString());
    } else {
      EXPECT_TRUE(board->last.empty()) << "a refused call does nothing";
      EXPECT_NE(error.find(call.expected), std::string::npos) << error;
    }
  }
}

TEST(ClassRegistry, FieldsAndStateWriteTheirCurrentValues) {
  World world;
  SceneObject& object = world.CreateObject("Hall");
  auto* lamp = world.CreateObject("Lamp", &object).AddComponent<Lamp>();
  lamp->facing = Side::Left;
  lamp->owner = &object;
  lamp->label = "porch";
  const ClassInfo& info = *lamp->Class();
  ValueObject written;
  // AllFields includes state as well as fields, which is why label turns up in the written text
  // although FindField cannot find it.
  for (const FieldInfo* field : info.AllFields()) written.push_back({field->name, field->write(*lamp)});
  EXPECT_EQ(Value(written).ToString(),
            R"({"lit": false, "brightness": 0, "onSwitch": [], "facing": "Left", "owner": "Hall", "label": "porch"})");
  lamp->owner = nullptr;
  EXPECT_TRUE(info.FindField("owner")->write(*lamp).IsNull());
  EXPECT_EQ(info.FindField("label"), nullptr) << "state is shown, never set by content";
}

TEST(BoundEvents, BindingsPassTheEventArgumentOnlyToMethodsThatTakeIt) {
  World world;
  SceneObject& object = world.CreateObject("lamp");
  auto* lamp = object.AddComponent<Lamp>();
  BoundEvent<bool> event;
  // An empty last member means the binding brings no arguments of its own, so the method gets the
  // event's value if it takes one. The Rename binding brings "hall" and gets that instead of true.
  event.bindings.push_back({"lamp", &object, "TestLamp.Switch", {}});            // gets the event's true
  event.bindings.push_back({"lamp", &object, "TestLamp.Brighter", {}});          // takes nothing
  event.bindings.push_back({"lamp", &object, "Rename", {}, ValueList{"hall"}});  // its own argument
  LogCapture log;
  event.Invoke(true);
  EXPECT_TRUE(lamp->lit);
  EXPECT_EQ(lamp->brightness, 1);
  EXPECT_EQ(lamp->label, "hall");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  event.bindings = {{"lamp", &object, "TestLamp.Switch", {}, ValueList{true, 2}}};
  event.Invoke(false);
  EXPECT_TRUE(lamp->lit) << "a call with too many arguments is refused, not cut short";
  EXPECT_TRUE(log.Contains("takes 1 argument, got 2"));
}
