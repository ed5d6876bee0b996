// The run's end state as one JSON object, for --dump-objects: every object with
// its components and their registered fields (state included) as they stand now.
#pragma once

#include <string>

#include "engine/core/World.h"

// {"objects": [{"path", "active", "position", "components": [{"class", "enabled",
// "fields": {...}}]}], "gameTime": s}, on one line.
std::string DumpObjects(const engine::World& world);
