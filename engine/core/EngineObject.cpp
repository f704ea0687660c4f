/*
 * Gives each engine object its own id from an atomic counter.
 */
#include <atomic>

#include "engine/core/Handle.h"

namespace Engine {

namespace {
std::atomic<std::uint64_t> NextInstanceId{1};
}

EngineObject::EngineObject()
    : _instanceId(NextInstanceId.fetch_add(1)), _lifetime(std::make_shared<char>(0)) {}

}  // namespace Engine
