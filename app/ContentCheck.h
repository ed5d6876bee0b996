// The content checked whole, for `rilo --check-content` and its test: every scene
// and every template loaded alone, then every name a field gives checked against
// what the game keeps: phrases in each language, their voice clips, sprites,
// textures, sounds, task ids and the tasks they lead on to, the tasks that triggers
// name, that each task's objective is named by something in its scene, and that each
// usable thing lies within the aim's reach of the walkable mesh (where a scene has one). Each
// fault names its file and the path of the object in it.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine {
class NavSystem;
class World;
}  // namespace engine

struct ContentFault {
  std::string file;  // "scenes/PlayerRoom.json", relative to the content folder
  std::string path;  // the object's path in the file, and the field: "Room/Cabinet: CabinetScript.itemInCabinet"
  std::string what;
};

class ContentCheck {
 public:
  // `folder` is the content folder on disk; `voices` where the voice clips were made (may be empty).
  ContentCheck(std::filesystem::path folder, std::vector<std::filesystem::path> voices);
  // Runs every check; the faults, in the order found (none: the content is whole).
  std::vector<ContentFault> Run();

 private:
  struct Task {
    int id = 0;
    int next = 0;
    std::string objective;
    std::string file;
  };
  // What one file's walk collects beside its faults.
  struct Walk {
    std::string file;
    std::vector<std::string> taskTemplates;                 // TaskManager.Tasks
    std::vector<std::pair<std::string, int>> triggerTasks;  // an object path and the task id it names
    std::multiset<std::string> names;                       // every string a field gives, included templates' too
  };

  void LoadLanguages();
  void LoadAlone(const std::string& file, bool isTemplate);
  void CheckReach(engine::World& world, const std::string& file, engine::NavSystem& navigation);
  void WalkFile(const std::string& file, Walk& walk, int depth);
  void WalkObject(const nlohmann::json& object, const std::string& parent, Walk& walk, int depth);
  // A template copy's overrides: their fields as the object's own, the objects they add as children.
  void WalkOverrides(const nlohmann::json& overrides, const std::string& path, Walk& walk, int depth);
  void WalkFields(const nlohmann::json& component, const std::string& path, Walk& walk);
  std::string TemplateRootName(const std::string& templatePath);
  void CheckField(const std::string& where, const std::string& className, const std::string& field,
                  const nlohmann::json& value, Walk& walk);
  void CheckName(const std::string& where, const std::string& className, const std::string& field,
                 const std::string& value, Walk& walk);
  void CheckTasks(const Walk& scene);
  bool ReadJson(const std::string& file, nlohmann::json& document);
  void Fault(const std::string& file, const std::string& path, const std::string& what);

  std::filesystem::path _folder;
  std::vector<std::filesystem::path> _voices;
  std::map<std::string, std::map<std::string, std::string>> _phrases;  // language -> phrase -> voice clip
  std::map<int, Task> _tasks;                                          // every scene's, by id
  std::vector<ContentFault> _faults;
  std::string _currentFile;
};
