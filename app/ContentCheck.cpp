#include "app/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/FileReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics2d/Physics2DSystem.h"

namespace {

// Includes nest a few levels in real content; deeper means a template includes itself.
constexpr int MAX_INCLUDE_DEPTH = 16;
// Frames a scene loaded alone runs, so that its components start and report what they miss.
constexpr int FRAMES_ALONE = 2;
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// The player's aim: its reach from the eye, and the eye's height over the ground it stands on.
constexpr float ITEM_REACH = 1.5f;
constexpr float EYE_HEIGHT = 1.7f;

// What a field's text names, by the field (and the class that has it).
enum class NameKind { None, Phrase, Voice, Sprite, MiniGameSprite, Texture, Sound };

NameKind KindOf(const std::string& className, const std::string& field) {
  if (field == "voiceName") return NameKind::Voice;
  if (field == "phrase" || field == "Description" || field == "SpeechText" || field == "_titleTextKey" ||
      field == "_descriptionTextKey")
    return NameKind::Phrase;
  if (className == "CivilianController" && field == "Name") return NameKind::Phrase;
  if (className == "AudioManager" || (className == "AudioSource" && field == "clip")) return NameKind::Sound;
  if (field == "texture") return NameKind::Texture;
  std::string lower = field;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const bool picture = lower.find("sprite") != std::string::npos || lower.find("icon") != std::string::npos ||
                       (className == "TargetPointer" && field == "arrow");
  if (!picture) return NameKind::None;
  // The console games (classes within a game's own space) draw from their own folder.
  return className.find('.') != std::string::npos ? NameKind::MiniGameSprite : NameKind::Sprite;
}

bool IsFile(const std::filesystem::path& file) {
  std::error_code failure;
  return std::filesystem::is_regular_file(file, failure);
}

// A clip ships compressed; a WAV of the same name serves as well.
bool IsClip(const std::filesystem::path& folder, const std::string& name) {
  return IsFile(folder / (name + ".ogg")) || IsFile(folder / (name + ".wav"));
}

// Every .json under `folder`, as paths relative to it with '/', sorted.
std::vector<std::string> JsonFilesUnder(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  std::error_code failure;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
       !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure))
    if (it->is_regular_file() && it->path().extension() == ".json")
      files.push_back(std::filesystem::relative(it->path(), folder).generic_string());
  std::sort(files.begin(), files.end());
  return files;
}

std::string WithoutJson(const std::string& file) { return file.substr(0, file.size() - std::string(".json").size()); }

// How far into a thing its collider reaches from its centre, at the least: the aim meets its surface.
// How far `eye` is from the collider's surface: to the nearest point of a box (a bed is used
// from its edge, not its middle), else to the centre less the shape's least half size.
float DistanceTo(const engine::SceneObject& object, const engine::Collider& collider, engine::Vector3 eye) {
  const engine::ColliderShape shape = collider.Shape();
  const engine::Transform& transform = object.GetTransform();
  if (shape.kind == engine::ColliderShape::Kind::Box) {
    const engine::Vector3 local = transform.InverseTransformPoint(eye);
    const engine::Vector3 half = shape.size * 0.5f;
    const engine::Vector3 nearest{std::clamp(local.x, shape.center.x - half.x, shape.center.x + half.x),
                                  std::clamp(local.y, shape.center.y - half.y, shape.center.y + half.y),
                                  std::clamp(local.z, shape.center.z - half.z, shape.center.z + half.z)};
    return (transform.TransformPoint(nearest) - eye).Length();
  }
  const engine::Vector3 scale = transform.LossyScale();
  const float half = shape.radius * std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
  return (transform.TransformPoint(shape.center) - eye).Length() - half;
}

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
    path = up->Object().Name() + "/" + path;
  return path;
}

std::string Text(engine::Vector3 point) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", point.x, point.y, point.z);
  return text;
}

}  // namespace

ContentCheck::ContentCheck(std::filesystem::path folder, std::vector<std::filesystem::path> voices)
    : _folder(std::move(folder)), _voices(std::move(voices)) {}

std::vector<ContentFault> ContentCheck::Run() {
  _faults.clear();
  LoadLanguages();
  for (const std::string& scene : JsonFilesUnder(_folder / "scenes")) {
    LoadAlone("scenes/" + scene, false);
    Walk walk;
    WalkFile("scenes/" + scene, walk, 0);
    CheckTasks(walk);
  }
  for (const std::string& file : JsonFilesUnder(_folder / "templates")) {
    LoadAlone("templates/" + file, true);
    Walk walk;
    WalkFile("templates/" + file, walk, 0);
  }
  return _faults;
}

void ContentCheck::Fault(const std::string& file, const std::string& path, const std::string& what) {
  _faults.push_back({file, path, what});
}

bool ContentCheck::ReadJson(const std::string& file, nlohmann::json& document) {
  std::string text, error;
  if (!engine::FileReader::Read(_folder / file, engine::FileKind::Content, text, error)) {
    Fault(file, "", error);
    return false;
  }
  document = engine::ParseJsonText(text, error);
  if (document.is_discarded() || !document.is_object()) {
    Fault(file, "", "not a JSON object" + (error.empty() ? "" : " (it " + error + ")"));
    return false;
  }
  return true;
}

// Every phrase each language has, with its voice clip; a phrase one language lacks is a fault of that one.
void ContentCheck::LoadLanguages() {
  _phrases.clear();
  for (const std::string& file : JsonFilesUnder(_folder / "localization")) {
    const std::string code = file.substr(0, file.find('.'));
    nlohmann::json document;
    if (!ReadJson("localization/" + file, document)) continue;
    auto& phrases = _phrases[code];
    if (!document.contains("phrases") || !document["phrases"].is_object()) {
      Fault("localization/" + file, "", "has no \"phrases\" object");
      continue;
    }
    for (const auto& [name, phrase] : document["phrases"].items()) {
      const bool voiced = phrase.is_object() && phrase.contains("voice") && phrase["voice"].is_string();
      phrases[name] = voiced ? phrase["voice"].get<std::string>() : "";
    }
  }
  for (const auto& [code, phrases] : _phrases)
    for (const auto& [other, otherPhrases] : _phrases)
      for (const auto& [name, voice] : otherPhrases)
        if (!phrases.contains(name)) Fault("localization/" + code, name, "no text (" + other + " has one)");
}

// Loaded into a world of its own, as the game would, with nothing else beside it.
void ContentCheck::LoadAlone(const std::string& file, bool isTemplate) {
  engine::LogCapture capture;
  {
    engine::World world;
    engine::AnimSystem animation(world);
    engine::NavSystem navigation(world);
    engine::AudioSystem audio(world);
    engine::PhysicsSystem physics(world);
    engine::Physics2DSystem physics2d(world);
    world.AddSystem(&physics);
    world.AddSystem(&physics2d);
    engine::ContentLibrary content({});
    content.Install(world);
    if (isTemplate) {
      std::string error;
      if (!content.FindTemplate(WithoutJson(file.substr(std::string("templates/").size())), error))
        Fault(file, "", error);
    } else if (content.LoadSceneFile(world, file)) {
      for (int frame = 0; frame < FRAMES_ALONE; ++frame) world.Frame(FRAME_SECONDS);
      CheckReach(world, file, navigation);
    }
  }
  // The loader's own errors begin with the file already.
  for (const engine::LogEntry& entry : capture.Entries())
    if (entry.level == engine::LogLevel::Error)
      Fault(file, "", entry.message.starts_with(file + ": ") ? entry.message.substr(file.size() + 2) : entry.message);
}

// Every usable thing (an item, a keeper) must have a point of its use collider within the aim's
// reach of an eye above the walkable mesh: else no player can use it. Scenes without a mesh
// (the menu, the mini house's 2-D games) are not walked in.
void ContentCheck::CheckReach(engine::World& world, const std::string& file, engine::NavSystem& navigation) {
  const engine::NavMeshData* mesh = navigation.Mesh();
  if (!mesh) return;
  const engine::Vector3 extents{ITEM_REACH + 1, 3, ITEM_REACH + 1};
  for (engine::SceneObject* object : world.AllObjects()) {
    if (object->IsDestroying() || !object->ActiveInHierarchy()) continue;
    const bool usable = object->GetComponentByClass("ItemScript") || object->GetComponentByClass("Inventory");
    const engine::Collider* collider = object->GetComponent<engine::Collider>();
    if (!usable || !collider || collider->Shape().isTrigger || object->CompareTag("Player")) continue;
    const engine::Vector3 centre = object->GetTransform().TransformPoint(collider->Shape().center);
    engine::Vector3 ground;
    if (!mesh->Nearest(centre, extents, ground)) {
      Fault(file, PathOf(*object), "stands out of reach: no walkable ground near " + Text(centre));
      continue;
    }
    const engine::Vector3 eye = ground + engine::Vector3{0, EYE_HEIGHT, 0};
    const float distance = DistanceTo(*object, *collider, eye);
    if (distance > ITEM_REACH)
      Fault(file, PathOf(*object),
            "stands out of reach: " + std::to_string(distance) + " m from the nearest eye over walkable ground");
  }
}

void ContentCheck::WalkFile(const std::string& file, Walk& walk, int depth) {
  nlohmann::json document;
  if (!ReadJson(file, document)) return;
  if (depth == 0) walk.file = file;
  const std::string outer = _currentFile;
  _currentFile = file;
  if (document.contains("objects") && document["objects"].is_array())
    for (const nlohmann::json& object : document["objects"]) WalkObject(object, "", walk, depth);
  _currentFile = outer;
}

void ContentCheck::WalkObject(const nlohmann::json& object, const std::string& parent, Walk& walk, int depth) {
  if (!object.is_object()) return;
  std::string name = object.contains("name") && object["name"].is_string() ? object["name"].get<std::string>() : "";
  if (name.empty() && object.contains("template") && object["template"].is_string())
    name = TemplateRootName(object["template"].get<std::string>());
  const std::string path = parent.empty() ? name : parent + "/" + name;
  if (object.contains("template") && object["template"].is_string()) {
    // An included template is checked as a file of its own; its names still count for the scene.
    if (depth < MAX_INCLUDE_DEPTH) {
      const std::string included = "templates/" + object["template"].get<std::string>() + ".json";
      if (IsFile(_folder / included)) {
        Walk inner;
        std::vector<ContentFault> kept = _faults;
        WalkFile(included, inner, depth + 1);
        _faults = std::move(kept);  // its own faults are told when it is walked alone
        walk.names.insert(inner.names.begin(), inner.names.end());
      }
    }
  }
  if (object.contains("components") && object["components"].is_array())
    for (const nlohmann::json& component : object["components"]) WalkFields(component, path, walk);
  if (object.contains("children") && object["children"].is_array())
    for (const nlohmann::json& child : object["children"]) WalkObject(child, path, walk, depth);
  if (object.contains("overrides")) WalkOverrides(object["overrides"], path, walk, depth);
}

// A copy without a name of its own takes its template root's, as the loader names it.
std::string ContentCheck::TemplateRootName(const std::string& templatePath) {
  const std::string file = "templates/" + templatePath + ".json";
  nlohmann::json document;
  if (!IsFile(_folder / file) || !ReadJson(file, document)) return "";
  const nlohmann::json& objects = document.value("objects", nlohmann::json::array());
  if (!objects.is_array() || objects.empty() || !objects[0].is_object()) return "";
  return objects[0].value("name", "");
}

void ContentCheck::WalkOverrides(const nlohmann::json& overrides, const std::string& path, Walk& walk, int depth) {
  if (!overrides.is_array()) return;
  for (const nlohmann::json& entry : overrides) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string()) continue;
    const std::string inside = entry["path"].get<std::string>();
    const std::string at = inside.empty() ? path : path + "/" + inside;
    WalkFields(entry, at, walk);
    if (entry.contains("children") && entry["children"].is_array())
      for (const nlohmann::json& child : entry["children"]) WalkObject(child, at, walk, depth);
  }
}

void ContentCheck::WalkFields(const nlohmann::json& component, const std::string& path, Walk& walk) {
  if (!component.is_object() || !component.contains("class") || !component["class"].is_string()) return;
  const std::string className = component["class"].get<std::string>();
  if (!component.contains("fields") || !component["fields"].is_object()) return;
  for (const auto& [field, value] : component["fields"].items()) {
    if (className == "TaskManager" && field == "Tasks" && value.is_array())
      for (const nlohmann::json& task : value)
        if (task.is_string()) walk.taskTemplates.push_back(task.get<std::string>());
    if (className == "TaskTriggerArea" && field == "_taskId" && value.is_number_integer())
      walk.triggerTasks.emplace_back(path, value.get<int>());
    CheckField(path + ": " + className + "." + field, className, field, value, walk);
  }
}

void ContentCheck::CheckField(const std::string& where, const std::string& className, const std::string& field,
                              const nlohmann::json& value, Walk& walk) {
  if (value.is_string()) {
    CheckName(where, className, field, value.get<std::string>(), walk);
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value) CheckField(where, className, field, item, walk);
  } else if (value.is_object()) {
    // A nested value (a speech, a binding) keeps its class: its fields are the class's own kinds.
    for (const auto& [inner, item] : value.items()) CheckField(where + "." + inner, className, inner, item, walk);
  }
}

void ContentCheck::CheckName(const std::string& where, const std::string& className, const std::string& field,
                             const std::string& value, Walk& walk) {
  walk.names.insert(value);
  const NameKind kind = KindOf(className, field);
  // A path to an object is the loader's to check.
  if (kind == NameKind::None || value.empty() || value.find('/') != std::string::npos) return;
  const std::string& file = _currentFile;
  switch (kind) {
    case NameKind::Phrase:
    case NameKind::Voice:
      for (const auto& [code, phrases] : _phrases) {
        const auto found = phrases.find(value);
        if (found == phrases.end()) {
          Fault(file, where, "phrase '" + value + "' has no text in " + code);
        } else if (kind == NameKind::Voice && found->second.empty()) {
          Fault(file, where, "phrase '" + value + "' has no voice clip in " + code);
        } else if (kind == NameKind::Voice && !_voices.empty()) {
          const bool made = std::any_of(_voices.begin(), _voices.end(), [&](const std::filesystem::path& folder) {
            return IsClip(folder, found->second);
          });
          if (!made) Fault(file, where, "voice clip '" + found->second + "' (" + code + ") was not made");
        }
      }
      break;
    case NameKind::Sprite:
      if (!IsFile(_folder / "sprites" / (value + ".png"))) Fault(file, where, "no sprite sprites/" + value + ".png");
      break;
    case NameKind::MiniGameSprite:
      if (!IsFile(_folder / "textures/minigames" / (value + ".png")))
        Fault(file, where, "no picture textures/minigames/" + value + ".png");
      break;
    case NameKind::Texture: {
      std::filesystem::path texture = _folder / "textures" / value;
      if (!texture.has_extension()) texture += ".png";
      if (!IsFile(texture)) Fault(file, where, "no texture textures/" + value);
      break;
    }
    case NameKind::Sound:
      if (!IsClip(_folder / "audio", value)) Fault(file, where, "no sound audio/" + value + " (.ogg or .wav)");
      break;
    case NameKind::None:
      break;
  }
}

// A scene's tasks: ids unique, each next task one of the scene's, each trigger's task too, and
// each objective named by something in the scene that can report it.
void ContentCheck::CheckTasks(const Walk& scene) {
  std::map<int, Task> tasks;
  for (const std::string& path : scene.taskTemplates) {
    const std::string file = "templates/" + path + ".json";
    nlohmann::json document;
    if (!IsFile(_folder / file)) continue;  // the load alone names a missing template
    if (!ReadJson(file, document)) continue;
    for (const nlohmann::json& object : document.value("objects", nlohmann::json::array()))
      for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        if (!component.is_object() || component.value("class", "") != "TaskItem") continue;
        const nlohmann::json fields = component.value("fields", nlohmann::json::object());
        Task task{fields.value("ID", 0), fields.value("NextTaskIDToAssign", 0), fields.value("ObjectiveName", ""),
                  file};
        if (const auto found = tasks.find(task.id); found != tasks.end())
          Fault(scene.file, "TaskManager.Tasks",
                "task id " + std::to_string(task.id) + " is both " + found->second.file + " and " + file);
        tasks[task.id] = task;
      }
  }
  for (const auto& [id, task] : tasks) {
    if (task.next != 0 && !tasks.contains(task.next))
      Fault(task.file, "TaskItem.NextTaskIDToAssign",
            "task " + std::to_string(task.next) + " is not one of " + scene.file + "'s tasks");
    if (!task.objective.empty() && !scene.names.contains(task.objective))
      Fault(task.file, "TaskItem.ObjectiveName",
            "nothing in " + scene.file + " reports the objective '" + task.objective + "'");
  }
  for (const auto& [path, id] : scene.triggerTasks)
    if (!tasks.contains(id))
      Fault(scene.file, path + ": TaskTriggerArea._taskId",
            "task " + std::to_string(id) + " is not one of the scene's");
}
