#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

constexpr double FRAME = 1.0 / 60.0;

std::vector<std::string> g_journal;  // lifecycle steps, in the order they ran
// Counts the Awake calls of markers and probes, so a refused file can be shown to have woken
// nothing.
int g_awakes = 0;

// The thing that others refer to: a target for component references and for bound methods. What it
// was last told can be read from id and partner.
class ContentMarker : public Component {
 public:
  int id = 0;
  Ref<SceneObject> partner;
  void Mark(int value) { id = value; }
  // Takes an object and a number, so a binding has to turn a path into an object and keep its
  // arguments in order. The number lands in id, where one check shows that the call arrived.
  void Pair(SceneObject* other, int weight) {
    partner = other;
    id = weight;
  }
  void Awake() override { ++g_awakes; }
  // Only what is described here can be named in a scene. The partner field is left out, so nothing
  // but a call to Pair can set it.
  static void Describe(ClassBuilder<ContentMarker>& c) {
    c.Field("id", &ContentMarker::id).Method("Mark", &ContentMarker::Mark).Method("Pair", &ContentMarker::Pair);
  }
};

// Holds one field of each kind that the scenes below fill in: plain values, vector, colour, list,
// references to an object and to a component, bound event and template.
class ContentProbe : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector3 offset;
  Color tint;
  std::vector<int> steps;
  Ref<SceneObject> target;
  Ref<ContentMarker> marker;
  BoundEvent<> onUse;
  TemplateRef spawn;
  void Awake() override { ++g_awakes; }
  // The strings are the keys that a scene's "fields" uses, and the error messages repeat them.
  static void Describe(ClassBuilder<ContentProbe>& c) {
    c.Field("flag", &ContentProbe::flag)
        .Field("count", &ContentProbe::count)
        .Field("speed", &ContentProbe::speed)
        .Field("label", &ContentProbe::label)
        .Field("offset", &ContentProbe::offset)
        .Field("tint", &ContentProbe::tint)
        .Field("steps", &ContentProbe::steps)
        .Field("target", &ContentProbe::target)
        .Field("marker", &ContentProbe::marker)
        .Field("onUse", &ContentProbe::onUse)
        .Field("spawn", &ContentProbe::spawn);
  }
};

// Notes its steps, and whether its reference was already set when it woke.
class ContentRecorder : public Component {
 public:
  Ref<ContentMarker> other;
  void Awake() override {
    // The line is written inside Awake, so "sees nothing" would show that references were filled
    // in too late. Both names are those of the objects, which after a template is copied can be
    // new ones.
    g_journal.push_back("awake " + Name() + (other ? " sees " + other->Name() : " sees nothing"));
  }
  void Start() override { g_journal.push_back("start " + Name()); }
  static void Describe(ClassBuilder<ContentRecorder>& c) { c.Field("other", &ContentRecorder::other); }
};

void RegisterClasses() {
  // A static local is initialised once, so the classes go into the global registry a single time
  // however many tests call this.
  static const bool registered = [] {
    auto& registry = ClassRegistry::Global();
    registry.Add<ContentMarker>("ContentMarker");
    registry.Add<ContentRecorder>("ContentRecorder");
    // Add returns the class's entry, which allows a field with no member behind it to be appended
    // by hand.
    ClassInfo& probe = registry.Add<ContentProbe>("ContentProbe");
    // Passes the check and fails while setting: the only way to reach a late failure.
    probe.fields.push_back(
        FieldInfo{"failsWhenSet", "anything", [](Component&, const Value&, FieldContext& context, std::string& error) {
                    // Fields are gone through twice, first only to check and then to set.
                    // Answering true here lets the file pass the check, so that the refusal comes
                    // when objects may already exist.
                    if (context.IsCheckOnly()) return true;
                    error = "refused while setting";
                    return false;
                  }});
    return true;
  }();
  (void)registered;
}

class ContentLibraryTest : public testing::Test {
 protected:
  // Classes come first because scene text names them. The library is installed in the world before
  // a test asks the world for a template or a scene by path.
  void SetUp() override {
    RegisterClasses();
    static std::atomic<int> counter{0};
    // The process id separates parallel runs and the counter separates tests within one run, so no
    // test finds another's templates.
    _root = fs::temp_directory_path() / ("rilo-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(_root);
    fs::create_directories(_root / "templates");
    fs::create_directories(_root / "scenes");
    _library = std::make_unique<ContentLibrary>(_root);
    _library->Install(world);
    // Both are globals that outlive a test, so leftovers from the one before are dropped here.
    g_journal.clear();
    g_awakes = 0;
  }
  void TearDown() override { fs::remove_all(_root); }

  void Write(const std::string& relative, const std::string& text) {
    const fs::path file = _root / relative;
    // Makes subfolders as needed, so a template path such as "Shelf/Broken" works.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(file) << text;
  }
  // Takes the path in the form scenes use it, without folder or ending: "Props/Gem" becomes
  // templates/Props/Gem.json.
  void WriteTemplate(const std::string& path, const std::string& text) { Write("templates/" + path + ".json", text); }

  // The last argument is only the name that error messages carry; no file of that name is written.
  bool Load(const std::string& text) { return _library->LoadSceneText(world, text, "test.json"); }

  World world;
  fs::path _root;
  std::unique_ptr<ContentLibrary> _library;
};

// Passes null through, so that a missing object shows up as a failed check and not as a crash in
// the middle of a chain of calls.
template <class T>
T* ComponentOf(SceneObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// The path is relative to the object given and leaves out its name: "Panel/Deep" starts at a
// child. Paths in scene text start with the root's own name instead.
SceneObject* Child(SceneObject* object, const char* path) {
  Transform* found = object ? object->GetTransform().Find(path) : nullptr;
  return found ? &found->Object() : nullptr;
}

}  // namespace

TEST_F(ContentLibraryTest, SceneWithHierarchyFieldsAndReferencesLoads) {
  WriteTemplate("Pickup", R"({"objects": [{"name": "Pickup"}]})");
  // The first probe refers to "Marker" and "Canvas/Panel/Deep", which come later in the text than
  // the probe itself, so references can't be resolved while reading from top to bottom. The second
  // root called "Marker" has no component and tests which of two equal names is taken.
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "Canvas", "tag": "UI", "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"class": "ContentProbe", "fields": {
        "flag": true, "count": 7, "speed": 2.5, "label": "hi", "offset": [1, 2, 3], "tint": "#FF000080",
        "steps": [3, 1, 2], "target": "Canvas/Panel/Deep", "marker": "Marker", "spawn": "Pickup",
        "onUse": [{"target": "Marker", "method": "ContentMarker.Mark", "argument": 4},
                  {"target": "Canvas/Panel", "method": "SetActive", "argument": true}]}},
       {"class": "ContentProbe", "fields": {
        "onUse": [{"target": "Marker", "method": "ContentMarker.Pair", "arguments": ["Canvas/Panel/Deep", 6]}]}},
       {"class": "ContentProbe", "fields": {"target": null, "marker": null, "spawn": null}}],
     "children": [{"name": "Panel", "active": false, "children": [{"name": "Deep"}]}]},
    {"name": "Marker", "components": [{"class": "ContentMarker", "enabled": false}]},
    {"name": "Marker"}
  ]})"));

  const std::vector<SceneObject*> roots = world.Roots();
  ASSERT_EQ(roots.size(), 3u);
  SceneObject* canvas = roots[0];
  EXPECT_EQ(canvas->Name(), "Canvas");
  EXPECT_EQ(canvas->Tag(), "UI");
  EXPECT_EQ(canvas->Layer(), 5);
  EXPECT_EQ(canvas->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(canvas->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(canvas->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  SceneObject* panel = Child(canvas, "Panel");
  SceneObject* deep = Child(canvas, "Panel/Deep");
  ASSERT_TRUE(panel && deep);
  EXPECT_FALSE(panel->ActiveSelf());
  // The last root gives nothing but a name, so it shows the defaults for tag and scale.
  EXPECT_EQ(roots[2]->Tag(), "Untagged");
  EXPECT_EQ(roots[2]->GetTransform().LocalScale(), Vector3::One());

  auto* marker = ComponentOf<ContentMarker>(roots[1]);
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->Enabled());
  const auto probes = canvas->GetComponents<ContentProbe>();
  ASSERT_EQ(probes.size(), 3u);
  const ContentProbe& probe = *probes[0];
  EXPECT_TRUE(probe.flag);
  EXPECT_EQ(probe.count, 7);
  EXPECT_FLOAT_EQ(probe.speed, 2.5f);
  EXPECT_EQ(probe.label, "hi");
  EXPECT_EQ(probe.offset, (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(probe.tint.r, 1.0f);
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(probe.tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(probe.steps, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(probe.target.Get(), deep);
  EXPECT_EQ(probe.marker.Get(), marker);  // the first "Marker" wins
  EXPECT_EQ(probe.spawn.path, "Pickup");
  // The third probe sets these to null in the text, which is allowed and means no reference,
  // unlike a path that leads nowhere.
  EXPECT_TRUE(probes[2]->target.IsEmpty());
  EXPECT_TRUE(probes[2]->marker.IsEmpty());
  EXPECT_TRUE(probes[2]->spawn.IsEmpty());

  // Runs both bindings: Mark(4) on the marker and SetActive(true) on the panel, which was loaded
  // inactive. The marker component is disabled, and its method is called all the same.
  probes[0]->onUse.Invoke();
  EXPECT_EQ(marker->id, 4);
  EXPECT_TRUE(panel->ActiveSelf());
  probes[1]->onUse.Invoke();  // several arguments, one an object by its path
  // Pair has overwritten the 4 with its second argument.
  EXPECT_EQ(marker->id, 6);
  EXPECT_EQ(marker->partner.Get(), deep);
  // The field holds just a path, and the object is made only when the world is asked for it.
  SceneObject* spawned = world.Instantiate(probe.spawn);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Name(), "Pickup");
}

TEST_F(ContentLibraryTest, EveryCreationStepRunsBeforeAnyStartAndSeesItsReferences) {
  // The lamp's reference is written with the template's own root name, "Lamp/Bulb", while the
  // scene below names the copy "Porch".
  WriteTemplate("Lamp", R"({"objects": [{"name": "Lamp", "components": [{"class": "ContentRecorder",
    "fields": {"other": "Lamp/Bulb"}}], "children": [{"name": "Bulb", "components": [{"class": "ContentMarker"}]}]}]})");
  ASSERT_TRUE(Load(R"({"objects": [
    {"name": "First", "components": [{"class": "ContentRecorder", "fields": {"other": "Last"}}],
     "children": [{"name": "Inner", "components": [{"class": "ContentRecorder", "fields": {"other": "Last"}}]}]},
    {"template": "Lamp", "name": "Porch"},
    {"name": "Last", "components": [{"class": "ContentMarker"}]}
  ]})"));
  world.Frame(FRAME);
  // The order follows the file from top to bottom, with a child right after its parent. "Last"
  // comes after the others and is still seen by the first Awake, so all objects and references
  // must exist before any Awake runs.
  const std::vector<std::string> expected = {"awake First sees Last", "awake Inner sees Last", "awake Porch sees Bulb",
                                             "start First",           "start Inner",           "start Porch"};
  EXPECT_EQ(g_journal, expected);
}

// One faulty file and what its error must say.
struct BrokenCase {
  const char* what;
  // Either a whole file, recognised by its opening brace, or only the rest of the "Button" object,
  // to be joined to the common head.
  const char* scene;
  std::vector<const char*> expected;  // each must appear in the one error line
};

TEST_F(ContentLibraryTest, BrokenFilesAreRefusedWholeWithOneErrorNamingFileObjectAndField) {
  WriteTemplate("Loop", R"({"objects": [{"name": "Loop", "children": [{"template": "LoopBack"}]}]})");
  WriteTemplate("LoopBack", R"({"objects": [{"name": "Back", "children": [{"template": "Loop"}]}]})");
  WriteTemplate("Shelf/Broken", R"({"objects": [{"name": "Broken", "children": [{"name": "Tag",
    "components": [{"class": "ContentProbe", "fields": {"count": "many"}}]}]}]})");
  WriteTemplate("Plain", R"({"objects": [{"name": "Plain"}]})");
  WriteTemplate("Pair", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  WriteTemplate("Props/Gem", R"({"objects": [{"name": "Gem", "children": [{"name": "Core"}]}]})");
  WriteTemplate("Panel", R"({"objects": [{"name": "Panel", "children": [{"name": "Hints",
    "components": [{"class": "ContentProbe"}]}, {"name": "Ads"}, {"template": "Props/Gem"}]}]})");
  Write("secret.json", R"({"objects": [{"name": "Secret"}]})");

  // A valid object first in each file, so that a refusal has something to leave out.
  const std::string head = R"({"objects": [{"name": "Fine", "components": [{"class": "ContentMarker"}]},
    {"name": "Canvas", "children": [{"name": "Button", )";
  const BrokenCase cases[] = {
      {"bad JSON", R"({"objects": [{"name": "A",, }]})", {"test.json: line 1, column 27: syntax error"}},
      {"repeated key", R"({"objects": [{"name": "A", "name": "B"}]})", {"test.json", "repeated key \"name\""}},
      {"unknown class",
       R"("components": [{"class": "NoSuchClass"}]}]}]})",
       {"object 'Canvas/Button'", "field 'class'", "NoSuchClass"}},
      {"unknown field",
       R"("components": [{"class": "ContentProbe", "fields": {"speeed": 1}}]}]}]})",
       {"object 'Canvas/Button'", "field 'speeed'", "ContentProbe has no such field"}},
      {"wrong type",
       R"("components": [{"class": "ContentProbe", "fields": {"count": 1.5}}]}]}]})",
       {"object 'Canvas/Button'", "field 'count'", "expects an integer"}},
      {"wrong item type",
       R"("components": [{"class": "ContentProbe", "fields": {"steps": [1, "x"]}}]}]}]})",
       {"field 'steps'", "item 1"}},
      {"dangling path",
       R"("components": [{"class": "ContentProbe", "fields": {"target": "Canvas/Missing"}}]}]}]})",
       {"object 'Canvas/Button'", "field 'target'", "no object at 'Canvas/Missing'"}},
      {"missing required component",
       R"("components": [{"class": "ContentProbe", "fields": {"marker": "Canvas"}}]}]}]})",
       {"object 'Canvas/Button'", "field 'marker'", "no ContentMarker at 'Canvas'"}},
      {"unknown binding method",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "ContentMarker.Bogus"}]}}]}]}]})",
       {"object 'Canvas/Button'", "field 'onUse'", "Bogus"}},
      {"binding argument of the wrong type",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "ContentMarker.Mark", "argument": "four"}]}}]}]}]})",
       {"field 'onUse'", "binding 0", "ContentMarker.Mark(an integer)", "argument 1 expects an integer, got a string"}},
      {"binding with too many arguments",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "ContentMarker.Mark", "arguments": [1, 2]}]}}]}]}]})",
       {"field 'onUse'", "takes 1 argument, got 2"}},
      {"binding without the argument its method needs",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "Mark"}]}}]}]}]})",
       {"field 'onUse'", "takes 1 argument, got 0"}},
      {"binding argument naming no object",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "ContentMarker.Pair", "arguments": ["Canvas/Nowhere", 1]}]}}]}]}]})",
       {"field 'onUse'", "argument 1", "no object at 'Canvas/Nowhere'"}},
      {"SetActive without a boolean",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "SetActive", "argument": 1}]}}]}]}]})",
       {"field 'onUse'", "SetActive needs one boolean"}},
      {"binding with argument and arguments",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Fine", "method": "ContentMarker.Mark", "argument": 1, "arguments": [1]}]}}]}]}]})",
       {"field 'onUse'", "both \"argument\" and \"arguments\""}},
      {"binding to an absent class",
       R"("components": [{"class": "ContentProbe", "fields": {"onUse": [{"target": "Canvas", "method": "ContentMarker.Mark"}]}}]}]}]})",
       {"field 'onUse'", "no ContentMarker at 'Canvas'"}},
      {"unknown template",
       R"("children": [{"template": "Nope"}]}]}]})",
       {"object 'Canvas/Button/#0'", "field 'template'", "Nope"}},
      {"self-including template",
       R"("children": [{"template": "Loop", "name": "L"}]}]}]})",
       {"object 'Canvas/Button/L'", "field 'template'", "includes itself", "Loop -> LoopBack -> Loop"}},
      {"broken template",
       R"("children": [{"template": "Shelf/Broken"}]}]}]})",
       {"object 'Canvas/Button/#0'", "field 'template'",
        "templates/Shelf/Broken.json: object 'Broken/Tag': field 'count'"}},
      {"template with two roots",
       R"("children": [{"template": "Pair"}]}]}]})",
       {"field 'template'", "exactly one root"}},
      {"template path with ..",
       R"("children": [{"template": "../secret"}]}]}]})",
       {"object 'Canvas/Button/#0'", "field 'template'", "'..'"}},
      {"absolute template path", R"("children": [{"template": "/etc/passwd"}]}]}]})", {"field 'template'", "relative"}},
      {"template path with backslash",
       R"("children": [{"template": "Shelf\\Broken"}]}]}]})",
       {"field 'template'", "backslash"}},
      {"template field with ..",
       R"("components": [{"class": "ContentProbe", "fields": {"spawn": "../secret"}}]}]}]})",
       {"object 'Canvas/Button'", "field 'spawn'", "'..'"}},
      {"unknown object key", R"("colour": "red"}]}]})", {"object 'Canvas/Button'", "field 'colour'", "unknown key"}},
      {"unknown component key",
       R"("components": [{"class": "ContentMarker", "enable": false}]}]}]})",
       {"object 'Canvas/Button'", "field 'enable'", "unknown key"}},
      {"tag on a template's copy",
       R"("children": [{"template": "Plain", "tag": "X"}]}]}]})",
       {"object 'Canvas/Button/Plain'", "field 'tag'", "template's copy"}},
      {"layer out of range", R"("layer": 32}]}]})", {"object 'Canvas/Button'", "field 'layer'"}},
      {"missing name", R"("children": [{"tag": "X"}]}]}]})", {"object 'Canvas/Button/#0'", "field 'name'"}},
      {"generatedBy that is not a text", R"({"generatedBy": 3, "objects": []})", {"field 'generatedBy'"}},
      {"overrides on an object of its own",
       R"("overrides": [{"path": "", "active": false}]}]}]})",
       {"object 'Canvas/Button'", "field 'overrides'", "template's copy"}},
      {"override naming no object",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hintz", "active": false}]}]}]}]})",
       {"object 'Canvas/Button/P'", "field 'path'", "no object 'Hintz' in template 'Panel'"}},
      {"override naming no object inside a nested copy",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Gem/Shell", "active": false}]}]}]}]})",
       {"object 'Canvas/Button/P'", "field 'path'", "no object 'Gem/Shell'"}},
      {"override naming an absent class",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "class": "ContentMarker", "fields": {"id": 2}}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints'", "field 'class'", "no component of class 'ContentMarker'"}},
      {"override naming an unknown field",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "class": "ContentProbe", "fields": {"cuont": 2}}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints'", "field 'cuont'", "ContentProbe has no such field"}},
      {"override of the wrong type",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "class": "ContentProbe", "fields": {"count": "many"}}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints'", "field 'count'", "expects an integer"}},
      {"override with a dangling reference",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "class": "ContentProbe", "fields": {"target": "Panel/Nowhere"}}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints'", "field 'target'", "no object at 'Panel/Nowhere'"}},
      {"added object with a dangling reference",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "children": [{"name": "E", "components": [{"class": "ContentProbe", "fields": {"target": "Panel/Gone"}}]}]}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints/E'", "field 'target'", "no object at 'Panel/Gone'"}},
      {"override with an unknown key",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Ads", "activ": false}]}]}]}]})",
       {"object 'Canvas/Button/P'", "field 'activ'", "unknown key in override 0"}},
      {"override of a class without fields",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Hints", "class": "ContentProbe"}]}]}]}]})",
       {"object 'Canvas/Button/P/Hints'", "field 'class'", "sets neither"}},
      {"override that changes nothing",
       R"("children": [{"template": "Panel", "name": "P", "overrides": [{"path": "Ads", "active": false}, {"path": "Ads"}]}]}]}]})",
       {"object 'Canvas/Button/P/Ads'", "override 1 changes nothing"}},
      {"failure while setting",
       R"("components": [{"class": "ContentProbe", "fields": {"failsWhenSet": 1}}]}]}]})",
       {"test.json: object 'Canvas/Button': field 'failsWhenSet': refused while setting"}},
  };
  SceneObject& existing = world.CreateObject("Existing");
  for (const BrokenCase& broken : cases) {
    SCOPED_TRACE(broken.what);
    const std::string text = broken.scene[0] == '{' ? broken.scene : head + broken.scene;
    LogCapture log;
    EXPECT_FALSE(Load(text));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_EQ(message.rfind("test.json: ", 0), 0u) << message;
    for (const char* part : broken.expected) EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(world.AllObjects(), std::vector<SceneObject*>{&existing});
    world.Frame(FRAME);
    EXPECT_EQ(g_awakes, 0);
  }
}

TEST_F(ContentLibraryTest, EachTemplateCopyPointsInsideItself) {
  // The probe's path starts at the template's own root, "Gem", which is the only name the file
  // knows for itself.
  WriteTemplate("Props/Gem", R"({"objects": [{"name": "Gem", "children": [{"name": "Core",
    "components": [{"class": "ContentMarker"}]}, {"name": "Probe", "components": [{"class": "ContentProbe",
    "fields": {"marker": "Gem/Core"}}]}]}]})");
  WriteTemplate("Shelf", R"({"objects": [{"name": "Shelf", "position": [0, 1, 0], "children": [
    {"name": "Slot", "components": [{"class": "ContentMarker"}]},
    {"template": "Props/Gem", "name": "Left", "position": [-1, 0, 0]},
    {"name": "Button", "components": [{"class": "ContentProbe", "fields": {"target": "Shelf/Left",
      "marker": "Shelf/Slot", "onUse": [{"target": "Shelf/Slot", "method": "Mark", "argument": 9},
        {"target": "Shelf/Slot", "method": "ContentMarker.Pair", "arguments": ["Shelf/Left", 9]}]}}]}]}]})");

  // The position given here takes the place of the template root's own (0, 1, 0).
  SceneObject* a = world.Instantiate("Shelf", {5, 0, 0}, Quaternion::Identity());
  // A second copy of the same template: a reference resolved once and shared would make this one
  // point into the first.
  SceneObject* b = world.Instantiate("Shelf", {-5, 0, 0}, Quaternion::Identity());
  ASSERT_TRUE(a && b);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->GetTransform().Position(), (Vector3{5, 0, 0}));
  for (SceneObject* copy : {a, b}) {
    SCOPED_TRACE(copy->GetTransform().Position().x);
    auto* button = ComponentOf<ContentProbe>(Child(copy, "Button"));
    ASSERT_NE(button, nullptr);
    // Within the shelf's file the nested gem is reached by its new name, "Left".
    EXPECT_EQ(button->target.Get(), Child(copy, "Left"));
    EXPECT_EQ(button->marker.Get(), ComponentOf<ContentMarker>(Child(copy, "Slot")));
    // The nested copy was renamed "Left", yet its own paths still start at "Gem".
    auto* gemProbe = ComponentOf<ContentProbe>(Child(copy, "Left/Probe"));
    ASSERT_NE(gemProbe, nullptr);
    EXPECT_EQ(gemProbe->marker.Get(), ComponentOf<ContentMarker>(Child(copy, "Left/Core")));
    EXPECT_EQ(Child(copy, "Left")->GetTransform().LocalPosition(), (Vector3{-1, 0, 0}));
  }
  ComponentOf<ContentProbe>(Child(a, "Button"))->onUse.Invoke();
  EXPECT_EQ(ComponentOf<ContentMarker>(Child(a, "Slot"))->id, 9);
  // The first copy's event must not reach the second copy's slot, which still has its initial 0.
  EXPECT_EQ(ComponentOf<ContentMarker>(Child(b, "Slot"))->id, 0);
  // A binding's object argument names the object in its own copy too, not the first copy's.
  ComponentOf<ContentProbe>(Child(b, "Button"))->onUse.Invoke();
  EXPECT_EQ(ComponentOf<ContentMarker>(Child(b, "Slot"))->partner.Get(), Child(b, "Left"));

  // In a scene, the file's own paths reach into a copy by the copy's new name.
  ASSERT_TRUE(Load(R"({"objects": [
    {"template": "Shelf", "name": "ShelfA", "position": [0, 0, 3]},
    {"template": "Shelf", "name": "ShelfB", "active": false},
    {"name": "Pointer", "components": [{"class": "ContentProbe", "fields": {"marker": "ShelfB/Left/Core"}}]}]})"));
  // The two shelves instantiated above are roots 0 and 1, so the scene's three objects follow as
  // 2, 3 and 4.
  SceneObject* shelfA = world.Roots()[2];
  SceneObject* shelfB = world.Roots()[3];
  EXPECT_EQ(shelfA->Name(), "ShelfA");
  // The scene's position replaces the template's (0, 1, 0) as a whole; the y of 1 is not kept.
  EXPECT_EQ(shelfA->GetTransform().LocalPosition(), (Vector3{0, 0, 3}));
  EXPECT_FALSE(shelfB->ActiveSelf());
  // The path leads through a renamed shelf and a renamed gem, and the shelf being inactive doesn't
  // stop it from being found.
  EXPECT_EQ(ComponentOf<ContentProbe>(world.Roots()[4])->marker.Get(),
            ComponentOf<ContentMarker>(Child(shelfB, "Left/Core")));
  // The copy is called "ShelfA" now, but the path "Shelf/Slot" from inside its template still
  // finds its own slot.
  EXPECT_EQ(ComponentOf<ContentProbe>(Child(shelfA, "Button"))->marker.Get(),
            ComponentOf<ContentMarker>(Child(shelfA, "Slot")));
}

TEST_F(ContentLibraryTest, InstanceOverridesChangeOnlyTheirOwnCopy) {
  WriteTemplate("Props/Gem", R"({"objects": [{"name": "Gem", "children": [{"name": "Core",
    "components": [{"class": "ContentMarker"}]}, {"name": "Probe", "components": [{"class": "ContentProbe",
    "fields": {"marker": "Gem/Core"}}]}]}]})");
  WriteTemplate("Panel",
                R"({"objects": [{"name": "Panel", "components": [{"class": "ContentMarker", "fields": {"id": 1}}],
    "children": [
      {"name": "Hints", "components": [{"class": "ContentProbe", "fields": {"count": 1, "label": "template",
        "target": "Panel/Icon"}}]},
      {"name": "Icon", "components": [{"class": "ContentMarker"}]},
      {"name": "Ads"},
      {"template": "Props/Gem"}]}]})");
  // A template that overrides a copy inside itself, its references staying in the template.
  WriteTemplate("Wall", R"({"objects": [{"name": "Wall", "children": [
    {"template": "Panel", "name": "Board", "overrides": [
      {"path": "Hints", "class": "ContentProbe", "fields": {"count": 2, "marker": "Wall/Pin"}}]},
    {"name": "Pin", "components": [{"class": "ContentMarker"}]}]}]})");

  ASSERT_TRUE(Load(R"({"generatedBy": "tools/test.py", "objects": [
    {"name": "Scenery", "components": [{"class": "ContentMarker", "fields": {"id": 7}}]},
    {"name": "Panel"},
    {"template": "Panel", "name": "PanelA", "overrides": [
      {"path": "", "children": [{"name": "Footer"}]},
      {"path": "", "class": "ContentMarker", "fields": {"id": 3}},
      {"path": "Hints", "class": "ContentProbe", "fields": {"count": 5, "steps": [2], "target": "Scenery",
        "marker": "Panel/Icon"}},
      {"path": "Hints", "class": "ContentProbe", "enabled": false},
      {"path": "Ads", "active": false},
      {"path": "Gem/Probe", "class": "ContentProbe", "fields": {"label": "deep", "target": "Panel/Ads"}},
      {"path": "Hints", "children": [
        {"name": "Extra", "components": [{"class": "ContentProbe", "fields": {"target": "Panel", "marker": "Scenery"}}]},
        {"template": "Props/Gem", "name": "Spare", "overrides": [
          {"path": "Probe", "class": "ContentProbe", "fields": {"target": "Panel/Hints/Extra", "marker": "Scenery"}}]}]}]},
    {"template": "Panel", "name": "PanelB"},
    {"template": "Wall", "overrides": [{"path": "Board/Hints", "class": "ContentProbe", "fields": {"label": "scene"}}]},
    {"template": "Wall", "name": "Wall2"},
    {"name": "Pointer", "components": [{"class": "ContentProbe", "fields": {"target": "PanelA/Hints/Extra"}}]}]})"));

  const std::vector<SceneObject*> roots = world.Roots();
  ASSERT_EQ(roots.size(), 7u);
  SceneObject* scenery = roots[0];
  SceneObject* a = roots[2];
  SceneObject* b = roots[3];
  const auto probe = [](SceneObject* object, const char* path) {
    return ComponentOf<ContentProbe>(Child(object, path));
  };
  const auto marker = [](SceneObject* object, const char* path) {
    return ComponentOf<ContentMarker>(*path ? Child(object, path) : object);
  };

  EXPECT_EQ(marker(a, "")->id, 3);
  ContentProbe* hints = probe(a, "Hints");
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->count, 5);
  EXPECT_EQ(hints->label, "template");  // what the override leaves alone stays the template's
  EXPECT_EQ(hints->steps, std::vector<int>{2});
  EXPECT_EQ(hints->target.Get(), scenery);            // the scene's object
  EXPECT_EQ(hints->marker.Get(), marker(a, "Icon"));  // the copy's, by the template's own path
  EXPECT_FALSE(hints->Enabled());
  EXPECT_FALSE(Child(a, "Ads")->ActiveSelf());
  ContentProbe* deep = probe(a, "Gem/Probe");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->label, "deep");
  EXPECT_EQ(deep->target.Get(), Child(a, "Ads"));        // the outer copy's path, from inside a nested one
  EXPECT_EQ(deep->marker.Get(), marker(a, "Gem/Core"));  // the nested template's own field, as before
  ContentProbe* extra = probe(a, "Hints/Extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->target.Get(), a);  // the copy before the scene's own "Panel"
  EXPECT_EQ(extra->marker.Get(), marker(scenery, ""));
  ContentProbe* spare = probe(a, "Hints/Spare/Probe");
  ASSERT_NE(spare, nullptr);
  EXPECT_EQ(spare->target.Get(), Child(a, "Hints/Extra"));
  EXPECT_EQ(spare->marker.Get(), marker(scenery, ""));
  EXPECT_NE(Child(a, "Footer"), nullptr);
  EXPECT_EQ(ComponentOf<ContentProbe>(roots[6])->target.Get(), Child(a, "Hints/Extra"));

  // The other copy and the template itself are untouched.
  EXPECT_EQ(marker(b, "")->id, 1);
  ContentProbe* plain = probe(b, "Hints");
  EXPECT_EQ(plain->count, 1);
  EXPECT_TRUE(plain->steps.empty());
  EXPECT_EQ(plain->target.Get(), Child(b, "Icon"));
  EXPECT_TRUE(plain->Enabled());
  EXPECT_TRUE(Child(b, "Ads")->ActiveSelf());
  EXPECT_EQ(probe(b, "Gem/Probe")->label, "");
  EXPECT_EQ(Child(b, "Hints/Extra"), nullptr);
  EXPECT_EQ(Child(b, "Footer"), nullptr);

  // Overrides written in a template, then overridden again by the scene.
  for (SceneObject* wall : {roots[4], roots[5]}) {
    SCOPED_TRACE(wall->Name());
    ContentProbe* board = probe(wall, "Board/Hints");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->count, 2);
    EXPECT_EQ(board->label, wall == roots[4] ? "scene" : "template");
    EXPECT_EQ(board->marker.Get(), marker(wall, "Pin"));
    EXPECT_EQ(board->target.Get(), Child(wall, "Board/Icon"));
  }
  SceneObject* spawned = world.Instantiate("Wall", {}, Quaternion::Identity());
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(probe(spawned, "Board/Hints")->label, "template");
  EXPECT_EQ(probe(spawned, "Board/Hints")->marker.Get(), marker(spawned, "Pin"));
}

TEST_F(ContentLibraryTest, BackgroundLoadReportsRisingProgressOverSeveralFrames) {
  // Three hundred crates are enough work for the load to need several steps. Each id equals the
  // crate's number, so order and fields can be checked at the end.
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 300; ++i)
    scene += std::string(i ? ", " : "") + R"({"name": "Crate)" + std::to_string(i) +
             R"(", "components": [{"class": "ContentMarker", "fields": {"id": )" + std::to_string(i) + "}}]}";
  scene += "]}";
  Write("scenes/Yard.json", scene);
  Write("scenes/Broken.json", R"({"objects": [{"name": "A", "layer": -1}]})");
  world.Scenes().SetBuildList({{0, "Yard", "scenes/Yard.json"}, {1, "Broken", ""}});

  // Takes a job straight from the library and advances it by hand, without the world's scene
  // loading around it, to see the fraction after each step.
  auto job = _library->SceneJobs()({0, "Yard", "scenes/Yard.json"});
  std::vector<float> fractions;
  while (!job->Failed() && (fractions.empty() || fractions.back() < 1.0f)) fractions.push_back(job->Advance());
  EXPECT_GE(fractions.size(), 4u);
  // Strictly rising: a step that reports no progress fails the test as well as one that goes back.
  for (std::size_t i = 1; i < fractions.size(); ++i) EXPECT_LT(fractions[i - 1], fractions[i]);
  EXPECT_TRUE(world.AllObjects().empty());  // preparing creates nothing

  // Has to be gone once the load is done; the count of exactly 300 objects shows that the new
  // scene replaced it.
  world.CreateObject("OldScene");
  auto progress = world.Scenes().LoadSceneAsync(0);
  ASSERT_NE(progress, nullptr);
  std::vector<float> seen;
  // The limit turns a load that never finishes into a failed check and not an endless loop.
  for (int frame = 0; frame < 100 && !progress->isDone; ++frame) {
    world.Frame(FRAME);
    seen.push_back(progress->progress);
  }
  ASSERT_TRUE(progress->isDone);
  EXPECT_FALSE(progress->failed);
  EXPECT_GE(seen.size(), 4u);
  // Compared with the last value but one, because the final value is the 1.0 of a finished load
  // and would hide a progress that stood still until then.
  EXPECT_LT(seen.front(), seen[seen.size() - 2]);
  EXPECT_EQ(seen.back(), 1.0f);
  const std::vector<SceneObject*> objects = world.AllObjects();
  ASSERT_EQ(objects.size(), 300u);
  // Objects are kept in the order of the file, so the last one is the last crate.
  EXPECT_EQ(objects[299]->Name(), "Crate299");
  EXPECT_EQ(objects[299]->GetComponent<ContentMarker>()->id, 299);
  EXPECT_EQ(objects[0]->SceneIndex(), 0);

  // A refused scene leaves the current one in place.
  LogCapture log;
  // The broken file has a layer of -1, below the allowed range. It is refused while being
  // prepared, before the current scene is touched.
  auto refused = world.Scenes().LoadSceneAsync(1);
  for (int frame = 0; frame < 10 && !refused->isDone; ++frame) world.Frame(FRAME);
  EXPECT_TRUE(refused->failed);
  EXPECT_TRUE(log.Contains("scenes/Broken.json: object 'A': field 'layer'"));
  EXPECT_EQ(world.AllObjects().size(), 300u);
}
