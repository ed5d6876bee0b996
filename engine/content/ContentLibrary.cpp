#include "engine/content/ContentLibrary.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/content/ContentFormat.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/SceneFile.h"
#include "engine/core/ContentSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Templates including templates: each copy's objects sit that much deeper in the scene.
constexpr std::size_t MAX_TEMPLATE_NESTING = 8;

class ContentLibrary::Impl final : public TemplateProvider {
 public:
  explicit Impl(std::filesystem::path contentRoot) : root(std::move(contentRoot)) {}

  std::shared_ptr<const PreparedTemplate> Include(const std::string& path, std::string& error) override {
    if (!CheckTemplatePath(path, error)) return nullptr;
    if (auto cached = _cache.find(path); cached != _cache.end()) return cached->second;
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) {
      std::string chain;
      for (auto it = std::find(_loading.begin(), _loading.end(), path); it != _loading.end(); ++it)
        chain += *it + " -> ";
      error = "template '" + path + "' includes itself (" + chain + path + ")";
      return nullptr;
    }
    if (_loading.size() >= MAX_TEMPLATE_NESTING) {
      error = "template '" + path + "' is included " + std::to_string(_loading.size()) + " templates deep; at most " +
              std::to_string(MAX_TEMPLATE_NESTING) + " may nest";
      return nullptr;
    }
    const std::string label = "templates/" + path + ".json";
    const std::filesystem::path file = root / "templates" / (path + ".json");
    if (!ContentSource::Main().Exists(file)) {
      error = "no template '" + path + "' (" + label + " does not exist)";
      return nullptr;
    }
    SceneFile source(label, *this);
    source.SetPath(file);
    source.RequireOneRoot();
    _loading.push_back(path);
    const bool ready = source.Prepare();
    _loading.pop_back();
    if (!ready) {
      error = "template '" + path + "': " + source.Error();
      return nullptr;
    }
    auto prepared = std::make_shared<PreparedTemplate>();
    prepared->path = path;
    prepared->label = label;
    prepared->document = source.Document();
    prepared->root = std::move(source.Roots().front());
    prepared->objectCount = source.BuiltObjects();
    _cache[path] = prepared;
    return prepared;
  }

  // Used for fields that merely name a template. Any other path is read and checked in full here,
  // so a bad one is found before something tries to spawn it.
  bool CanInstantiate(const std::string& path, std::string& error) override {
    if (!CheckTemplatePath(path, error)) return false;
    // A template may name itself (to spawn copies later); it does not contain them.
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) return true;
    return Include(path, error) != nullptr;
  }

  // Templates and scenes already handed out hold their own shared pointers and keep the old
  // description.
  void Clear() { _cache.clear(); }

  std::filesystem::path root;
  int objectsPerSlice = 200;

 private:
  std::map<std::string, std::shared_ptr<const PreparedTemplate>, std::less<>> _cache;
  std::vector<std::string> _loading;  // templates being checked, outermost first
};

namespace {

class ContentTemplate final : public ObjectTemplate {
 public:
  explicit ContentTemplate(std::shared_ptr<const PreparedTemplate> prepared) : _prepared(std::move(prepared)) {}
  const std::string& Path() const override { return _prepared->path; }
  SceneObject* Instantiate(World& world, SceneObject* parent) const override {
    ObjectBuilder builder(world);
    return builder.CreateTemplate(*_prepared, parent);
  }

 private:
  std::shared_ptr<const PreparedTemplate> _prepared;
};

// _templates must stay declared before _file: _file's initializer dereferences it, and members are
// destroyed in reverse order, so the provider outlives the file that refers to it.
class ContentSceneJob final : public SceneLoadJob {
 public:
  ContentSceneJob(std::shared_ptr<TemplateProvider> templates, int objectsPerSlice, std::string label,
                  std::filesystem::path file)
      : _templates(std::move(templates)), _objectsPerSlice(objectsPerSlice), _file(std::move(label), *_templates) {
    _file.SetPath(std::move(file));
  }

  // A failure reports 1 so that the caller stops waiting. The early return keeps later calls from
  // logging the same error again.
  float Advance() override {
    if (_file.Failed()) return 1.0f;
    const float done = _file.Advance(_objectsPerSlice);
    if (_file.Failed()) Log::Error(_file.Error());
    return done;
  }

  bool Failed() const override { return _file.Failed(); }

  bool Activate(World& world) override {
    if (!_file.Ready()) {
      Log::Error(_file.Label(), ": cannot be created before it has been read and checked");
      return false;
    }
    ObjectBuilder builder(world);
    return builder.CreateFile(_file.Roots(), _file.Label(), nullptr);
  }

 private:
  std::shared_ptr<TemplateProvider> _templates;  // the library, kept while the job lives
  int _objectsPerSlice;
  SceneFile _file;
};

bool CreateScene(World& world, SceneFile& file, SceneObject* parent) {
  if (!file.Prepare()) {
    Log::Error(file.Error());
    return false;
  }
  ObjectBuilder builder(world);
  return builder.CreateFile(file.Roots(), file.Label(), parent);
}

}  // namespace

ContentLibrary::ContentLibrary(std::filesystem::path root) : _impl(std::make_shared<Impl>(std::move(root))) {}

ContentLibrary::~ContentLibrary() = default;

const std::filesystem::path& ContentLibrary::Root() const { return _impl->root; }

// Jobs copy the count when they are made, so a change affects later loads and not one already
// running.
void ContentLibrary::SetObjectsPerSlice(int count) { _impl->objectsPerSlice = std::max(count, 1); }

SceneJobFactory ContentLibrary::SceneJobs() const {
  return [library = _impl](const SceneInfo& scene) -> std::unique_ptr<SceneLoadJob> {
    // A scene named Menu with no file gets the label scenes/Menu.json, which serves both as the
    // path under the root and as the name in errors.
    const std::string label = scene.file.empty() ? "scenes/" + scene.name + ".json" : scene.file;
    const std::filesystem::path file = library->root / label;
    return std::make_unique<ContentSceneJob>(library, library->objectsPerSlice, label, file);
  };
}

TemplateSource ContentLibrary::Templates() const {
  return [library = _impl](const std::string& path, std::string& error) -> std::shared_ptr<const ObjectTemplate> {
    auto prepared = library->Include(path, error);
    if (!prepared) return nullptr;
    return std::make_shared<ContentTemplate>(std::move(prepared));
  };
}

void ContentLibrary::Install(World& world) const {
  world.Scenes().SetJobFactory(SceneJobs());
  world.Templates().SetSource(Templates());
}

bool ContentLibrary::LoadSceneFile(World& world, const std::filesystem::path& file, SceneObject* parent) const {
  // Errors name the file as the caller wrote it, while the path that is opened may have the root
  // put in front.
  SceneFile scene(file.string(), *_impl);
  scene.SetPath(file.is_absolute() ? file : _impl->root / file);
  return CreateScene(world, scene, parent);
}

bool ContentLibrary::LoadSceneText(World& world, std::string_view text, const std::string& nameForErrors,
                                   SceneObject* parent) const {
  SceneFile scene(nameForErrors, *_impl);
  scene.SetText(std::string(text));
  return CreateScene(world, scene, parent);
}

std::shared_ptr<const ObjectTemplate> ContentLibrary::FindTemplate(const std::string& path, std::string& error) const {
  return Templates()(path, error);
}

void ContentLibrary::ClearCache() { _impl->Clear(); }

}  // namespace engine
