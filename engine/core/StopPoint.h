// Named places where a test stops the game hard, as a power cut or a kill -9 would, to see
// what the saved progress holds at that moment: with RILO_STOP_AT=<name> in the environment
// the process kills itself on reaching the point of that name. Without it, nothing happens.
#pragma once

#include <string_view>

namespace engine {

// The environment is read at every call: these points sit on rare player actions, and a test
// that forks a child sets the variable in the child only.
void StopPoint(std::string_view name);

}  // namespace engine
