// Marks the scene's service root; it has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class Kernel : public engine::Component {};
