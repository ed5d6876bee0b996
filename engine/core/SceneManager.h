// The build list of scenes and their loading: at once (at the end of the
// frame) or in the background over several frames with a progress value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

struct SceneInfo {
  int index = 0;
  std::string name;
  std::string file;  // the scene's content file
};

// One scene being prepared. The content layer implements it.
class SceneLoadJob {
 public:
  virtual ~SceneLoadJob() = default;
  // Does a slice of the preparation; returns the fraction prepared so far (1 when ready).
  virtual float Advance() = 0;
  // The preparation failed; the error has been logged.
  virtual bool Failed() const = 0;
  // Creates the prepared objects; on failure logs, creates nothing and returns false.
  virtual bool Activate(World& world) = 0;
};

using SceneJobFactory = std::function<std::unique_ptr<SceneLoadJob>(const SceneInfo&)>;

// What a background load reports while it runs.
struct SceneLoadProgress {
  float progress = 0;  // 0..0.9 while preparing, 1 once the scene has replaced the old one
  bool isDone = false;
  bool failed = false;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : _world(world) {}

  void SetBuildList(std::vector<SceneInfo> scenes) { _scenes = std::move(scenes); }
  const std::vector<SceneInfo>& BuildList() const { return _scenes; }
  void SetJobFactory(SceneJobFactory factory) { _factory = std::move(factory); }

  const SceneInfo* Find(int index) const;
  const SceneInfo* Find(std::string_view name) const;

  // Every load that replaces the scene starts it at time scale 1.
  // Replaces the loaded scenes now. Returns false (keeping the old scene) on failure.
  bool LoadNow(int index);
  // Requests a load at the end of this frame; false (with an error) for an unknown scene.
  bool LoadScene(int index);
  bool LoadScene(std::string_view name);
  // Starts preparing the scene over the coming frames; nullptr for an unknown scene.
  std::shared_ptr<const SceneLoadProgress> LoadSceneAsync(int index);

  int ActiveSceneIndex() const { return _active ? _active->index : -1; }
  std::string ActiveSceneName() const { return _active ? _active->name : std::string(); }
  bool IsLoading() const { return _background != nullptr || _requested.has_value(); }
  // Loads refused since the world began (a broken content file, a failed activation).
  int FailedLoads() const { return _failedLoads; }

  // The world calls this at the end of every frame.
  void EndOfFrame();

 private:
  struct Background {
    SceneInfo scene;
    std::unique_ptr<SceneLoadJob> job;
    std::shared_ptr<SceneLoadProgress> progress;
  };

  bool Replace(const SceneInfo& scene, SceneLoadJob& job);
  std::unique_ptr<SceneLoadJob> MakeJob(const SceneInfo& scene);

  World& _world;
  std::vector<SceneInfo> _scenes;
  SceneJobFactory _factory;
  std::optional<SceneInfo> _active;
  std::optional<int> _requested;
  std::unique_ptr<Background> _background;
  int _failedLoads = 0;
};

}  // namespace engine
