#pragma once

#include <string>

#include "platform/DeviceInfo.h"

namespace KelvaneSdk {

// The device description sent with every configuration request.
namespace DeviceDescription {

// "phone" or "tablet" by screen diagonal (7 inches) for a hand-held device, "handheld"
// when its density is unknown, else the device kind in lower case.
std::string DeviceType(const Platform::DeviceFacts& device);
// The compact JSON body.
std::string Build(const Platform::DeviceFacts& device);

}  // namespace DeviceDescription
}  // namespace KelvaneSdk
