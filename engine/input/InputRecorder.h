// Writes every input a run receives (the platform's, a script's, the bot's) as an
// input script stamped by frame, one JSON line per event as it comes, so that
// --input-script plays the run again on the same frames; calls a script made are
// kept as its "invoke" lines. Positions are written as scripts take them, from the
// top-left corner. A run is only replayable with a fixed frame time.
#pragma once

#include <filesystem>
#include <fstream>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/input/InputListener.h"
#include "engine/input/InputScript.h"

namespace engine {

class InputRecorder : public InputListener {
 public:
  InputRecorder() = default;
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Starts the file afresh and listens to engine::Input and to `script`'s calls;
  // false with `error` when the file cannot be written.
  bool Start(const std::filesystem::path& file, InputScript& script, std::string& error);
  void Stop();

  void Fed(const FedInput& input) override;
  void Invoked(const ScriptEvent& event);
  int EventCount() const { return _events; }

 private:
  void Write(const nlohmann::ordered_json& event);
  std::ofstream _file;
  std::filesystem::path _path;
  InputScript* _script = nullptr;
  int _events = 0;
  bool _toldFailure = false;
};

}  // namespace engine
