#pragma once

#include <memory>

#include "engine/core/System.h"
#include "engine/render/GameWindow.h"

namespace Engine {

// Puts the device services where game code finds them:
// GetWorld().GetSystem<DeviceSystem>()->Services().
class DeviceSystem final : public IEngineSystem {
public:
    explicit DeviceSystem(std::unique_ptr<IDeviceServices> services)
        : _owned(std::move(services)), _services(_owned.get()) {}
    // Services owned elsewhere (the host's window), which must outlive the world.
    explicit DeviceSystem(IDeviceServices& services) : _services(&services) {}

    IDeviceServices& Services() const { return *_services; }

private:
    std::unique_ptr<IDeviceServices> _owned;
    IDeviceServices* _services;
};

}  // namespace Engine
