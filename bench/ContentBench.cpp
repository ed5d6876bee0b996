// Content loading at the size of a large level: a 5,000-object scene read,
// checked and created, and a 5,000-object template copied. Each object has a
// transform and two components, one holding a reference.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int ROWS = 100;
constexpr int PER_ROW = 50;  // the row itself and 49 children
// 100 rows of 50 make 5,000. The scene and the template must each create exactly this many, and
// both benchmarks compare the world's object count with it after a pass.
constexpr int OBJECTS = ROWS * PER_ROW;

class BenchMover : public Component {
 public:
  float speed = 0;
  Vector3 direction;
  // The names given here are the keys that Object() writes under "fields", so a rename has to be
  // made in both places.
  static void Describe(ClassBuilder<BenchMover>& c) {
    c.Field("speed", &BenchMover::speed).Field("direction", &BenchMover::direction);
  }
};

class BenchLink : public Component {
 public:
  // Written in the JSON as the path of the row object, so loading has a reference to resolve for
  // each object.
  Ref<SceneObject> row;
  int slot = 0;
  static void Describe(ClassBuilder<BenchLink>& c) { c.Field("row", &BenchLink::row).Field("slot", &BenchLink::slot); }
};

// Leaves the object's own closing brace off: the text ends after the components array, so the
// caller can add "children" or just close it. Names go in without escaping, so they must hold no
// quotes or backslashes.
std::string Object(const std::string& name, const std::string& rowPath, int slot) {
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(slot) + R"(, 0, 1], "components": [)" +
         R"({"class": "BenchMover", "fields": {"speed": 1.5, "direction": [0, 0, 1]}}, )" +
         R"({"class": "BenchLink", "fields": {"row": ")" + rowPath + R"(", "slot": )" + std::to_string(slot) + "}}]";
}

// `prefix` is the path of the rows' parent, empty for a scene's roots.
std::string Rows(const std::string& prefix, int rows) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    const std::string name = "Row" + std::to_string(r);
    // With an empty prefix the first row's path is "Row0"; with "Block" it is "Block/Row0".
    const std::string rowPath = prefix.empty() ? name : prefix + "/" + name;
    // The row takes slot 0 and its children slots 1 to 49, which gives 50 objects a row.
    text += (r ? ", " : "") + Object(name, rowPath, 0) + R"(, "children": [)";
    for (int c = 1; c < PER_ROW; ++c)
      text += (c > 1 ? ", " : "") + Object("Item" + std::to_string(c), rowPath, c) + "}";
    text += "]}";
  }
  return text;
}

// Written once per run, removed at exit.
struct Fixture {
  // The process id in the name keeps runs at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("rilo-content-bench-" + std::to_string(getpid()));
  std::unique_ptr<ContentLibrary> library;

  // Registers the classes before anything is loaded, because the generated files refer to them by
  // name.
  Fixture() {
    ClassRegistry::Global().Add<BenchMover>("BenchMover");
    ClassRegistry::Global().Add<BenchLink>("BenchLink");
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the library can read the file.
    std::ofstream(root / "scenes" / "Big.json") << R"({"objects": [)" << Rows("", ROWS) << "]}";
    // The template's root counts as one row's head, so it holds ROWS - 1 full rows and 49 more objects.
    std::string block =
        R"({"objects": [)" + Object("Block", "Block", 0) + R"(, "children": [)" + Rows("Block", ROWS - 1);
    // Brings the template to its full count: 1 root + 99 * 50 in rows + 49 here = 5,000. The comma
    // always comes first because the rows stand before these objects.
    for (int c = 1; c < PER_ROW; ++c) block += ", " + Object("Extra" + std::to_string(c), "Block", c) + "}";
    // Closes, in turn, the children, the root object, the list of objects and the document.
    block += "]}]}";
    std::ofstream(root / "templates" / "Block.json") << block;
    library = std::make_unique<ContentLibrary>(root);
  }
  ~Fixture() { fs::remove_all(root); }
};

// The fixture is built on the first call, so both benchmarks share one set of files, and it is
// destroyed at normal program exit.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void SetPerObjectCounters(benchmark::State& state) {
  // The rate flag divides this total by the measured time and the invert flag turns that over into
  // seconds per object: 100 passes are 500,000 objects, and over 2 s that is 250,000 a second, or
  // 4 microseconds each.
  const auto objects = static_cast<double>(state.iterations()) * OBJECTS;
  state.SetItemsProcessed(static_cast<std::int64_t>(objects));
  state.counters["time_per_object"] =
      benchmark::Counter(objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ContentLoadSceneFile(benchmark::State& state) {
  Fixture& fixture = Shared();
  for (auto _ : state) {
    // Making the world, and later counting and destroying it, happens with the clock stopped, so
    // just the load is measured.
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    if (!fixture.library->LoadSceneFile(*world, "scenes/Big.json")) {
      // SkipWithError does not leave the loop by itself, hence the return.
      state.SkipWithError("the generated scene was refused");
      return;
    }
    state.PauseTiming();
    if (world->AllObjects().size() != OBJECTS) state.SkipWithError("wrong object count");
    world.reset();
    state.ResumeTiming();
  }
  SetPerObjectCounters(state);
}
BENCHMARK(ContentLoadSceneFile)->Unit(benchmark::kMillisecond);

void ContentInstantiateTemplate(benchmark::State& state) {
  Fixture& fixture = Shared();
  std::string error;
  // The template stays held for the whole run, so the loop measures copying alone, without reading
  // or parsing.
  auto block = fixture.library->FindTemplate("Block", error);  // read and checked once, outside the loop
  if (!block) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    if (!block->Instantiate(*world, nullptr)) {
      state.SkipWithError("the template was refused");
      return;
    }
    state.PauseTiming();
    if (world->AllObjects().size() != OBJECTS) state.SkipWithError("wrong object count");
    world.reset();
    state.ResumeTiming();
  }
  SetPerObjectCounters(state);
}
BENCHMARK(ContentInstantiateTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
