// The app's answer to the phone's lifecycle, through SDL's own queue: the way to the
// background saves the progress to the file; low memory lets go of what is read again.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/LifecycleHandler.h"
#include "engine/core/AppLifecycle.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SyntheticAppEvents.h"

using namespace engine;

namespace {

class LifecycleHandlerTest : public testing::Test {
 protected:
  LifecycleHandlerTest() : content(std::filesystem::path(RILO_SOURCE_DIR) / "content") {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() / ("rilo-lifecycle-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    store.Open(folder / "settings.db");
  }
  ~LifecycleHandlerTest() override {
    store.Close();
    AppLifecycle::Reset();
    Input::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Frame() {
    Input::BeginFrame(1.0f / 60);
    AppLifecycle::BeginFrame();
    sdl.BeginFrame();
  }
  bool Committed(const std::string& key) const {
    for (const SettingsStore::Entry& entry : store.CommittedEntries())
      if (entry.key == key) return true;
    return false;
  }

  std::filesystem::path folder;
  SettingsStore store;
  World world;
  ContentLibrary content;
  SyntheticAppEvents system;
  SdlInput sdl;
};

}  // namespace

TEST_F(LifecycleHandlerTest, TheWayToTheBackgroundSavesTheProgress) {
  ASSERT_TRUE(system.IsReady());
  LifecycleHandler handler(store, world, content);
  store.SetInt("Money", 120);
  ASSERT_FALSE(Committed("Money"));
  ASSERT_TRUE(system.SendBackground());
  Frame();
  EXPECT_TRUE(Committed("Money")) << "in the file before the system may end the app";

  // Back and away again: each trip saves what changed since.
  ASSERT_TRUE(system.SendForeground());
  Frame();
  store.SetInt("Energy", 7);
  ASSERT_TRUE(system.SendBackground());
  Frame();
  EXPECT_TRUE(Committed("Energy"));
}

namespace {

struct EmptyTemplate : ObjectTemplate {
  const std::string& Path() const override { return path; }
  SceneObject* Instantiate(World& into, SceneObject*) const override { return &into.CreateObject("Empty"); }
  std::string path = "Empty";
};

}  // namespace

TEST_F(LifecycleHandlerTest, LowMemoryLetsGoOfTheTemplatesThatAreReadAgain) {
  ASSERT_TRUE(system.IsReady());
  int reads = 0;
  world.Templates().SetSource([&](const std::string&, std::string&) -> std::shared_ptr<const ObjectTemplate> {
    ++reads;
    return std::make_shared<EmptyTemplate>();
  });
  LifecycleHandler handler(store, world, content);
  ASSERT_NE(world.Templates().Find("Empty"), nullptr);
  ASSERT_NE(world.Templates().Find("Empty"), nullptr);
  EXPECT_EQ(reads, 1);
  ASSERT_TRUE(system.SendLowMemory());
  Frame();
  EXPECT_NE(world.Templates().Find("Empty"), nullptr) << "read again on demand";
  EXPECT_EQ(reads, 2);
}
