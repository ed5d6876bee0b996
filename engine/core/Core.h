// The whole engine core in one include, for game code and tests.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
