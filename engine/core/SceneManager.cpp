/*
 * Looks up scenes in the build list and loads them at once, at the end of the frame, or step by
 * step in the background. Each way prepares a SceneLoadJob while the current scene stays, and only
 * a fully prepared job reaches Replace. EndOfFrame carries out the waiting request or, if there is
 * none, advances the background load by one step.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const SceneInfo* SceneManager::Find(int index) const {
  // Matches the scene's own index, not its position in the list; the first match wins.
  for (const SceneInfo& scene : _scenes)
    if (scene.index == index) return &scene;
  return nullptr;
}

const SceneInfo* SceneManager::Find(std::string_view name) const {
  for (const SceneInfo& scene : _scenes)
    if (scene.name == name) return &scene;
  return nullptr;
}

std::unique_ptr<SceneLoadJob> SceneManager::MakeJob(const SceneInfo& scene) {
  if (!_factory) {
    Log::Error("Scene ", scene.index, " (", scene.name, ") cannot be loaded: no content loader is set");
    return nullptr;
  }
  return _factory(scene);
}

bool SceneManager::LoadNow(int index) {
  const SceneInfo* scene = Find(index);
  if (!scene) {
    Log::Error("There is no scene ", index, " in the build list");
    return false;
  }
  // A copy, so that the rest of the load does not hang on a pointer into the list.
  const SceneInfo chosen = *scene;
  auto job = MakeJob(chosen);
  if (!job) {
    ++_failedLoads;
    return false;
  }
  // Blocks until the job is ready or has failed.
  while (!job->Failed() && job->Advance() < 1.0f) {
  }
  if (job->Failed()) {
    Log::Error("Scene ", chosen.index, " (", chosen.name, ") was not loaded; the current scene stays");
    ++_failedLoads;
    return false;
  }
  // Reached only when the new scene is ready, so a failed load leaves a background load in place.
  _background.reset();
  return Replace(chosen, *job);
}

bool SceneManager::LoadScene(int index) {
  if (!Find(index)) {
    Log::Error("There is no scene ", index, " in the build list");
    return false;
  }
  // Only noted here. A later request in the same frame replaces it: after 2 and then 5, only 5 is
  // loaded.
  _requested = index;
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const SceneInfo* scene = Find(name);
  if (!scene) {
    Log::Error("There is no scene named '", name, "' in the build list");
    return false;
  }
  _requested = scene->index;
  return true;
}

std::shared_ptr<const SceneLoadProgress> SceneManager::LoadSceneAsync(int index) {
  const SceneInfo* scene = Find(index);
  if (!scene) {
    Log::Error("There is no scene ", index, " in the build list");
    return nullptr;
  }
  auto job = MakeJob(*scene);
  if (!job) return nullptr;
  // Takes the place of an earlier background load. The progress is shared, so the caller can go on
  // reading it after the load is gone.
  _background = std::make_unique<Background>(Background{*scene, std::move(job), std::make_shared<SceneLoadProgress>()});
  return _background->progress;
}

bool SceneManager::Replace(const SceneInfo& scene, SceneLoadJob& job) {
  // From here there is no way back: if Activate fails, the old scene is already gone and the new
  // one is recorded as active.
  _world.UnloadScene();
  // A scene left while paused must not start paused: its waits would never end.
  _world.GetTime().timeScale = 1;
  _world.SetCurrentSceneIndex(scene.index);
  _active = scene;
  if (!job.Activate(_world)) {
    Log::Error("Scene ", scene.index, " (", scene.name, ") failed while its objects were created");
    ++_failedLoads;
    return false;
  }
  Log::Info("Scene loaded: ", scene.index, " (", scene.name, ")");
  return true;
}

void SceneManager::EndOfFrame() {
  if (_requested) {
    const int index = *_requested;
    // Cleared before loading, so a scene requested while this one is being created is kept for the
    // next call.
    _requested.reset();
    LoadNow(index);
    return;
  }
  if (!_background) return;
  Background& load = *_background;
  const float prepared = load.job->Advance();
  if (load.job->Failed()) {
    Log::Error("Scene ", load.scene.index, " (", load.scene.name, ") was not loaded; the current scene stays");
    load.progress->failed = true;
    // Set on failure too, so code waiting for isDone does not wait forever.
    load.progress->isDone = true;
    ++_failedLoads;
    _background.reset();
    return;
  }
  // Preparing fills the first 0.9, so a job that is half ready shows 0.45; the rest comes after
  // Replace.
  load.progress->progress = 0.9f * std::min(prepared, 1.0f);
  if (prepared < 1.0f) return;
  // The old scene goes now, and with it perhaps whoever started this load.
  std::unique_ptr<Background> finished = std::move(_background);
  // The load was moved out of _background first, so a new background load started during Replace
  // cannot destroy the job in use.
  const bool replaced = Replace(finished->scene, *finished->job);
  finished->progress->progress = 1.0f;
  finished->progress->failed = !replaced;
  finished->progress->isDone = true;
}

}  // namespace engine
