// A run of a story scene with the player standing somewhere else than its start: a
// content folder that is the real one (linked) but for that scene's file, whose player
// is moved. For scenario tests that need the player at a thing without walking there.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "tests/scenario/ScenarioRunner.h"

namespace scenario {

inline const char* SceneFile(int scene) { return scene == 1 ? "Intro" : scene == 2 ? "PlayerRoom" : "RiloRoom"; }

// A content folder that is the real one but for the scene, whose player starts at `start`.
inline std::string ContentWithPlayerAt(const ScenarioFolder& folder, int scene, engine::Vector3 start) {
  namespace fs = std::filesystem;
  const fs::path source = fs::path(RILO_SOURCE_DIR) / "content";
  const fs::path content = folder.path / "content";
  fs::create_directories(content / "scenes");
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.path().filename() != "scenes")
      fs::create_directory_symlink(entry.path(), content / entry.path().filename());
  const std::string file = std::string(SceneFile(scene)) + ".json";
  for (const auto& entry : fs::directory_iterator(source / "scenes"))
    if (entry.path().filename() != file) fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
  nlohmann::json document = nlohmann::json::parse(ReadAll(source / "scenes" / file));
  for (auto& object : document["objects"])
    if (object.value("name", object.value("template", "")) == "Player")
      object["position"] = {start.x, start.y, start.z};
  std::ofstream(content / "scenes" / file) << document.dump();
  return "RILO_CONTENT_DIR=" + Quote(content.string()) + " ";
}

}  // namespace scenario
