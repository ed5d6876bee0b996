// Timed input read from a file of JSON lines, for scenarios and play-testing.
// Each line is one event; "at" counts seconds of frame time from the start of
// the run, so a script goes on while the game is paused:
//   {"at": 2.0, "invoke": "SceneLoader.NewGame", "args": []}
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/core/World.h"

namespace engine {

struct ScriptEvent {
  double at = 0;
  int line = 0;
  std::string invoke;  // "Class.Method"
  ValueList arguments;
};

class InputScript : public EngineSystem {
 public:
  // Reads the whole script; false with `error` naming the file and line when it does not fit.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(std::string_view text, std::string_view source, std::string& error);

  void BeginFrame() override;
  bool Finished() const { return _next >= _events.size(); }
  const std::vector<ScriptEvent>& Events() const { return _events; }

 private:
  void Fire(const ScriptEvent& event);
  std::vector<ScriptEvent> _events;  // by time, then by line
  std::size_t _next = 0;
  std::string _source;
};

// The first component of the named class (or a subclass) on an active object.
Component* FindFirstByClass(World& world, std::string_view className);

}  // namespace engine
