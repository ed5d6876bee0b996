#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// Sixty of these make one second, and the frame counts in the routine tests are worked out from
// that.
constexpr double FRAME = 1.0 / 60.0;

// Writes each lifecycle step it receives into a shared journal.
class Recorder : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* step) {
    // Steps that arrive before a test has set the journal are dropped, which is why the tests
    // differ in whether they see "awake" and "enable".
    if (journal) journal->push_back(Name() + ":" + step);
  }
};

// Overrides no hook, so it has no per-frame work; it serves as a plain owner for routines and as
// the type to look up in the per-type lists.
class Quiet : public Component {};
class LoudQuiet : public Quiet {};
class Ticker : public Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

}  // namespace

TEST(World, CreationStepsOfABatchRunBeforeAnyStart) {
  World world;
  std::vector<std::string> journal;
  // The batch holds back Awake and OnEnable, which leaves time to set the journal after
  // AddComponent. Without it both steps would run inside AddComponent and go unrecorded.
  world.BeginCreationBatch();
  for (const char* name : {"a", "b"}) {
    auto* recorder = world.CreateObject(name).AddComponent<Recorder>();
    recorder->journal = &journal;
  }
  EXPECT_TRUE(journal.empty());
  world.EndCreationBatch();
  world.Frame(FRAME);
  // Steps go phase by phase over the whole batch, not object by object: b is awake before a is
  // enabled, so OnEnable and Start may rely on the other objects having run Awake.
  const std::vector<std::string> expected = {"a:awake", "b:awake", "a:enable", "b:enable",
                                             "a:start", "b:start", "a:update", "b:update"};
  EXPECT_EQ(journal, expected);
}

TEST(World, ComponentAddedDuringPlayStartsBeforeItsFirstUpdate) {
  World world;
  std::vector<std::string> journal;
  world.Frame(FRAME);
  SceneObject& object = world.CreateObject("late");
  // Unset journal during AddComponent: Awake runs at once, before the field is set.
  auto* recorder = object.AddComponent<Recorder>();
  recorder->journal = &journal;
  world.Frame(FRAME);
  // Awake and OnEnable went by while the journal was null. Start and the first Update then share
  // the next frame, in that order.
  const std::vector<std::string> expected = {"late:start", "late:update"};
  EXPECT_EQ(journal, expected);
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadEmpty) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  Ref<Ticker> ticker = child.AddComponent<Ticker>();
  Ref<SceneObject> childRef = &child;

  // Only the parent is named, yet the child and its Ticker go with it, as the empty refs after the
  // frame show.
  world.Destroy(&parent);
  EXPECT_TRUE(ticker) << "still there until the frame ends";
  EXPECT_EQ(world.Find("parent"), nullptr) << "but no longer found";
  world.Frame(FRAME);
  EXPECT_FALSE(ticker);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(ticker.Get(), nullptr);
  EXPECT_TRUE(world.AllObjects().empty());
}

TEST(World, ObjectsWithoutPerFrameWorkJoinNoList) {
  // HooksOf works at compile time from the type alone, so a component that overrides nothing costs
  // no per-frame call.
  static_assert(HooksOf<Quiet>() == 0);
  static_assert(HooksOf<Ticker>() == HOOK_UPDATE);
  World world;
  auto* ticker = world.CreateObject("t").AddComponent<Ticker>();
  world.Frame(FRAME);
  ticker->SetEnabled(false);
  world.Frame(FRAME);
  ticker->SetEnabled(true);
  world.Frame(FRAME);
  // Three frames ran and the component was disabled for the middle one, so two ticks remain.
  EXPECT_EQ(ticker->ticks, 2);
}

namespace {

std::vector<std::string> LiveQuiet(World& world) {
  std::vector<std::string> names;
  world.ForEachLive<Quiet>([&](Quiet& quiet) { names.push_back(quiet.Name()); });
  return names;
}

}  // namespace

TEST(World, PerTypeListsFollowEnablingActivationAndDestructionInCreationOrder) {
  using Names = std::vector<std::string>;
  World world;
  SceneObject& parent = world.CreateObject("a");
  auto* a = parent.AddComponent<Quiet>();
  SceneObject& b = world.CreateObject("b", &parent);
  b.AddComponent<LoudQuiet>();  // subclasses count
  world.CreateObject("t").AddComponent<Ticker>();
  EXPECT_EQ(LiveQuiet(world), (Names{"a", "b"}));  // a list made late still holds what came before

  auto* c = world.CreateObject("c").AddComponent<Quiet>();
  a->SetEnabled(false);
  EXPECT_EQ(LiveQuiet(world), (Names{"b", "c"}));
  a->SetEnabled(true);  // back in its place, not at the end
  EXPECT_EQ(LiveQuiet(world), (Names{"a", "b", "c"}));

  // b is a child of a, so switching off the parent takes both out of the list although b itself
  // was not touched. Below, switching off b leaves a in.
  parent.SetActive(false);
  EXPECT_EQ(LiveQuiet(world), (Names{"c"}));
  parent.SetActive(true);
  b.SetActive(false);
  EXPECT_EQ(LiveQuiet(world), (Names{"a", "c"}));
  b.SetActive(true);

  world.Destroy(c);  // gone from the list at once, though it goes at the end of the frame
  world.Destroy(&b);
  EXPECT_EQ(LiveQuiet(world), (Names{"a"}));
  world.Frame(FRAME);
  EXPECT_EQ(LiveQuiet(world), (Names{"a"}));
  // The one LoudQuiet sat on b, so the list of the subclass is empty while the list of its base
  // still holds a.
  EXPECT_EQ(world.Live<LoudQuiet>().size(), 0u);

  // Changes during a walk: a removal is skipped at once, an addition waits for the next walk.
  world.CreateObject("d").AddComponent<Quiet>();
  Names walked;
  // Only a and d are live when the walk begins. The visit to a disables d, which is then passed
  // over, and adds e, which this walk does not reach; the next one finds a and e.
  world.ForEachLive<Quiet>([&](Quiet& quiet) {
    walked.push_back(quiet.Name());
    if (quiet.Name() == "a") {
      world.Find("d")->GetComponent<Quiet>()->SetEnabled(false);
      world.CreateObject("e").AddComponent<Quiet>();
    }
  });
  EXPECT_EQ(walked, (Names{"a"}));
  EXPECT_EQ(LiveQuiet(world), (Names{"a", "e"}));
}

TEST(World, PerTypeListsSurviveManyRemovalsAtOnce) {
  World world;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 1000; ++i) {
    objects.push_back(&world.CreateObject(std::to_string(i)));
    objects.back()->AddComponent<Quiet>();
  }
  ASSERT_EQ(world.Live<Quiet>().size(), 1000u);
  // The multiples of three stay: 0, 3, up to 999, which is 334 of the 1000. Entry i must be the
  // object named 3 * i, so removing 666 neighbours may not disturb the order.
  for (int i = 0; i < 1000; ++i)
    if (i % 3 != 0) world.Destroy(objects[static_cast<std::size_t>(i)]);
  world.Frame(FRAME);
  const std::vector<Quiet*> left = world.Live<Quiet>();
  ASSERT_EQ(left.size(), 334u);
  for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i]->Name(), std::to_string(i * 3));
}

TEST(World, DeactivatingAParentStopsChildrenAndTheirRoutines) {
  World world;
  std::vector<std::string> journal;
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent);
  auto* recorder = child.AddComponent<Recorder>();
  recorder->journal = &journal;
  int resumed = 0;
  // The counter is passed as a parameter and not captured. A coroutine keeps its parameters in its
  // own frame, but captures live in the lambda object, a temporary that is gone once this
  // statement ends.
  recorder->StartRoutine([](int& count) -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++count;
    }
  }(resumed));
  world.Frame(FRAME);
  const int before = resumed;
  parent.SetActive(false);
  EXPECT_FALSE(recorder->IsActiveAndEnabled());
  world.Frame(FRAME);
  world.Frame(FRAME);
  EXPECT_EQ(resumed, before);
  // Deactivation ends the routine for good and does not merely pause it, so nothing is left to
  // resume if the parent is activated again.
  EXPECT_EQ(world.RoutineCount(), 0u);
  EXPECT_EQ(journal.back(), "c:disable");
}

// The stand-in world that catches game code running with no world never becomes current.
TEST(World, TheStandInForNoWorldLeavesNoneRunning) {
  // This holds only if no world is alive in the process, so a test that leaked one would show up
  // here.
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  LogCapture log;
  World& standIn = World::Current();
  EXPECT_TRUE(log.Contains("No world is running"));
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  EXPECT_EQ(&World::Current(), &standIn);
  {
    World world;
    EXPECT_EQ(World::CurrentOrNull(), &world);
  }
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST(Routines, GameTimeWaitsStandStillAtTimeScaleZeroWhileRealTimeGoesOn) {
  World world;
  auto* owner = world.CreateObject("o").AddComponent<Quiet>();
  bool gameDone = false, realDone = false;
  owner->StartRoutine([](bool& done) -> Routine {
    co_await WaitForSeconds{0.5};
    done = true;
  }(gameDone));
  owner->StartRoutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime{0.5};
    done = true;
  }(realDone));
  Time::SetScale(0);
  // Sixty frames are one real second, well past the 0.5 s wait, while game time adds up to zero.
  for (int i = 0; i < 60; ++i) world.Frame(FRAME);
  EXPECT_FALSE(gameDone);
  EXPECT_TRUE(realDone);
  EXPECT_DOUBLE_EQ(world.GetTime().gameTime, 0.0);
  Time::SetScale(1);
  // Thirty frames come to 0.5 s, where rounding could decide whether the wait is over; the 31st
  // puts it clearly past, at about 0.517 s.
  for (int i = 0; i < 31; ++i) world.Frame(FRAME);
  EXPECT_TRUE(gameDone);
}

TEST(Routines, NestedRoutinesRunInOrderAndStopWithTheirObject) {
  World world;
  SceneObject& object = world.CreateObject("o");
  auto* owner = object.AddComponent<Quiet>();
  std::vector<int> steps;
  auto inner = [](std::vector<int>& out) -> Routine {
    out.push_back(2);
    co_await NextFrame{};
    out.push_back(3);
  };
  owner->StartRoutine([](std::vector<int>& out, auto makeInner) -> Routine {
    out.push_back(1);
    // Awaiting a routine runs it on the spot up to its own first wait, so 2 is written before
    // StartRoutine returns. When the inner one ends, the outer goes on in the same frame, which
    // puts 3 and 4 together.
    co_await makeInner(out);
    out.push_back(4);
    co_await WaitForSeconds{10};
    out.push_back(5);
  }(steps, inner));
  EXPECT_EQ(steps, (std::vector<int>{1, 2})) << "a routine runs at once up to its first wait";
  world.Frame(FRAME);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
  // The routine is in its ten-second wait here, so only the destruction of its object can bring
  // the count to zero.
  world.Destroy(&object);
  world.Frame(FRAME);
  EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST(Routines, FixedStepsFollowGameTime) {
  World world;
  auto* owner = world.CreateObject("o").AddComponent<Quiet>();
  int fixedSteps = 0;
  owner->StartRoutine([](int& count) -> Routine {
    for (;;) {
      co_await NextFixedStep{};
      ++count;
    }
  }(fixedSteps));
  // A frame of about 0.0167 s is shorter than a fixed step, so some frames run no step and the
  // leftover time has to carry over to reach fifty.
  for (int i = 0; i < 60; ++i) world.Frame(FRAME);
  EXPECT_EQ(fixedSteps, 50) << "one second holds fifty 0.02 s steps";
}

TEST(Events, CallbacksRunInSubscriptionOrderAndMayUnsubscribeWhileRaised) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before the first callback, which captures it by reference; the real id is known only
  // once the second Subscribe returns.
  SubscriptionId second = 0;
  event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // Runs while the event is being raised: the second callback has not been reached yet and is
    // skipped at once, and the third still gets its turn. On the next Invoke the id is already
    // gone, and unsubscribing it again does nothing.
    event.Unsubscribe(second);
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Subscribe([&](int) { calls.push_back("third"); });
  event.Invoke(7);
  event.Invoke(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third", "first 8", "third"}));
}

TEST(Events, OwnedSubscriptionEndsWithItsOwner) {
  World world;
  Event<> event;
  SceneObject& object = world.CreateObject("listener");
  auto* owner = object.AddComponent<Quiet>();
  int calls = 0;
  // Naming an owner ties the callback to that component's life, so nobody has to keep the id and
  // unsubscribe.
  event.Subscribe(owner, [&] { ++calls; });
  event.Invoke();
  world.Destroy(&object);
  world.Frame(FRAME);
  event.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.Count(), 0u);
}

TEST(Transforms, WorldPoseFollowsTheParentChain) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  parent.GetTransform().SetPosition({1, 0, 0});
  parent.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), a quarter
  // turn about y makes it (2, 0, 0), and the parent's position moves it to (3, 0, 0).
  const Vector3 position = child.GetTransform().Position();
  EXPECT_NEAR(position.x, 3, 1e-5);
  EXPECT_NEAR(position.z, 0, 1e-5);
  const Vector3 back = child.GetTransform().InverseTransformPoint(position);
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.z, 0, 1e-5);
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 90, 1e-3);
  EXPECT_EQ(parent.GetTransform().Find("child"), &child.GetTransform());
  EXPECT_EQ(world.Find("parent/child"), &child);
  EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform())) << "no cycles";
}

// The world pose is cached: every way a pose can change must reach the objects below
// it, however often they were read before.
TEST(Transforms, CachedWorldPoseFollowsEveryChangeAboveIt) {
  struct Case {
    const char* change;
    std::function<void(Transform& root, Transform& middle, Transform& other)> apply;
  };
  const Case cases[] = {
      {"root moved",
       [](Transform& root, Transform&, Transform&) {
         root.SetPosition({4, 5, 6});
       }},
      {"root turned",
       [](Transform& root, Transform&, Transform&) {
         root.SetLocalEulerAngles({0, 90, 0});
       }},
      {"root scaled",
       [](Transform& root, Transform&, Transform&) {
         root.SetLocalScale({3, 1, 2});
       }},
      {"middle moved twice",
       [](Transform&, Transform& middle, Transform&) {
         middle.SetLocalPosition({0, 7, 0});
         middle.SetLocalPosition({0, 8, 0});
       }},
      {"middle reparented, pose kept",
       [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, true); }},
      {"middle reparented, local pose kept",
       [](Transform&, Transform& middle, Transform& other) { middle.SetParent(&other, false); }},
      {"middle made a root", [](Transform&, Transform& middle, Transform&) { middle.SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& middle = world.CreateObject("middle", &root);
    SceneObject& leaf = world.CreateObject("leaf", &middle);
    SceneObject& other = world.CreateObject("other");
    root.GetTransform().SetPosition({1, 0, 0});
    middle.GetTransform().SetLocalPosition({0, 2, 0});
    middle.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    other.GetTransform().SetPosition({-5, 0, 2});
    other.GetTransform().SetLocalEulerAngles({0, 45, 0});
    (void)leaf.GetTransform().Position();  // cached before the change
    c.apply(root.GetTransform(), middle.GetTransform(), other.GetTransform());

    // What the chain of local poses gives, walked by hand.
    Vector3 expected = leaf.GetTransform().LocalPosition();
    Quaternion rotation = leaf.GetTransform().LocalRotation();
    for (const Transform* node = leaf.GetTransform().Parent(); node; node = node->Parent()) {
      expected = node->LocalPosition() + node->LocalRotation() * Vector3::Scale(node->LocalScale(), expected);
      rotation = node->LocalRotation() * rotation;
    }
    const Vector3 position = leaf.GetTransform().Position();
    EXPECT_NEAR(position.x, expected.x, 1e-5) << c.change;
    EXPECT_NEAR(position.y, expected.y, 1e-5) << c.change;
    EXPECT_NEAR(position.z, expected.z, 1e-5) << c.change;
    EXPECT_NEAR(Quaternion::Angle(leaf.GetTransform().Rotation(), rotation), 0, 1e-2) << c.change;
    EXPECT_GT(leaf.GetTransform().LastMoved(), 0u) << c.change;
  }
}

TEST(Transforms, LastMovedCountsOnlyTheObjectAndItsAncestors) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  SceneObject& stranger = world.CreateObject("stranger");
  const std::uint64_t before = child.GetTransform().LastMoved();
  stranger.GetTransform().SetPosition({1, 2, 3});
  EXPECT_EQ(child.GetTransform().LastMoved(), before);
  parent.GetTransform().SetPosition({1, 0, 0});
  EXPECT_EQ(child.GetTransform().LastMoved(), world.TransformChanges());
  EXPECT_GT(child.GetTransform().LastMoved(), stranger.GetTransform().LastMoved());
}

TEST(Transforms, EulerAnglesRoundTrip) {
  // Angles come back within 0 to 360, so 350 must not return as -10. The x values keep clear of 90
  // degrees, where y and z can no longer be told apart.
  const Vector3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 180, 90}};
  for (const Vector3& degrees : cases) {
    const Vector3 back = Quaternion::Euler(degrees).EulerAngles();
    EXPECT_NEAR(back.x, degrees.x, 1e-2);
    EXPECT_NEAR(back.y, degrees.y, 1e-2);
    EXPECT_NEAR(back.z, degrees.z, 1e-2);
  }
}

namespace {
// Prepares in three slices, then creates one object named after the scene.
class CountingJob : public SceneLoadJob {
 public:
  explicit CountingJob(SceneInfo scene) : _scene(std::move(scene)) {}
  // Returns 1/3, 2/3 and then 1, the value that says preparation is done.
  float Advance() override { return static_cast<float>(++_slices) / 3.0f; }
  bool Failed() const override { return false; }
  bool Activate(World& world) override {
    world.CreateObject(_scene.name);
    return true;
  }

 private:
  SceneInfo _scene;
  int _slices = 0;
};
}  // namespace

TEST(Scenes, BackgroundLoadReportsProgressThenReplacesTheSceneKeepingSurvivors) {
  World world;
  world.Scenes().SetBuildList({{0, "menu", ""}, {1, "intro", ""}});
  world.Scenes().SetJobFactory([](const SceneInfo& scene) { return std::make_unique<CountingJob>(scene); });
  LogCapture log;
  ASSERT_TRUE(world.Scenes().LoadNow(0));
  SceneObject& survivor = world.CreateObject("services");
  world.KeepAcrossLoads(survivor);

  auto progress = world.Scenes().LoadSceneAsync(1);
  ASSERT_TRUE(progress);
  std::vector<float> seen;
  while (!progress->isDone) {
    seen.push_back(progress->progress);
    world.Frame(FRAME);
  }
  EXPECT_EQ(seen.front(), 0.0f);
  // The job had reported 2/3, and 0.6 is nine tenths of that: the caller sees 1 only once the new
  // scene is in place.
  EXPECT_NEAR(seen.back(), 0.6f, 1e-5);
  EXPECT_FLOAT_EQ(progress->progress, 1.0f);
  EXPECT_EQ(world.Find("menu"), nullptr);
  EXPECT_NE(world.Find("intro"), nullptr);
  EXPECT_NE(world.Find("services"), nullptr);
  EXPECT_EQ(world.Scenes().ActiveSceneIndex(), 1);
  EXPECT_TRUE(log.Contains("Scene loaded: 0 (menu)"));
  EXPECT_TRUE(log.Contains("Scene loaded: 1 (intro)"));
}

TEST(Scenes, EveryLoadStartsTheSceneAtTimeScaleOne) {
  World world;
  world.Scenes().SetBuildList({{0, "menu", ""}, {1, "intro", ""}});
  world.Scenes().SetJobFactory([](const SceneInfo& scene) { return std::make_unique<CountingJob>(scene); });
  const std::vector<std::pair<const char*, std::function<void()>>> loads = {
      {"at the end of the frame", [&] { world.Scenes().LoadScene(1); }},
      {"at once", [&] { world.Scenes().LoadNow(0); }},
      {"in the background", [&] { world.Scenes().LoadSceneAsync(1); }},
  };
  for (const auto& [name, load] : loads) {
    SCOPED_TRACE(name);
    // Set to zero before each load, so this also shows that a load gets through its frames while
    // game time stands still.
    world.GetTime().timeScale = 0;  // paused, or a game-over panel
    load();
    // The background load needs a frame for each of its three slices; the other two ways are done
    // sooner.
    for (int i = 0; i < 4; ++i) world.Frame(FRAME);
    EXPECT_EQ(world.GetTime().timeScale, 1);
  }
  world.GetTime().timeScale = 0.5;
  LogCapture log;
  // Scene 7 is not in the build list, and the load must be refused before the time scale is
  // touched.
  EXPECT_FALSE(world.Scenes().LoadNow(7));
  EXPECT_EQ(world.GetTime().timeScale, 0.5) << "a refused load changes nothing";
}

TEST(Scenes, UnknownSceneIsRefused) {
  World world;
  LogCapture log;
  EXPECT_FALSE(world.Scenes().LoadScene(9));
  EXPECT_TRUE(log.Contains("There is no scene 9"));
}
