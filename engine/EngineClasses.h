// Registers every component class of the engine layer, once.
#pragma once

namespace engine {

void RegisterEngineClasses();

}  // namespace engine
