// Internal view of the running native engine, for its tests and tools.
#pragma once

#include "engine/Position.h"

namespace engine {

// The current position, or nullptr before start-up and after "quit".
const EnginePosition* CurrentPosition();
bool IsSearching();

}  // namespace engine
