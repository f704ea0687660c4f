/*
 * Turns the facts about a device into a flat JSON object of underscore-prefixed keys, with a
 * coarse device class worked out from the screen size.
 */
#include "metrics_client/DeviceDescription.h"

#include <cmath>

#include "metrics_client/JsonBuilder.h"

namespace KelvaneSdk::DeviceDescription {

std::string DeviceType(const Platform::DeviceFacts& device) {
    switch (device.Kind) {
        case Platform::DeviceKind::Handheld: {
            const float density = device.ScreenDpi;
            // Without a density the size in inches can't be computed, and dividing by zero must be
            // avoided.
            if (density <= 0.0f)
                return "handheld";
            const float width = static_cast<float>(device.ScreenWidth) / density;
            const float height = static_cast<float>(device.ScreenHeight) / density;
            // Pixels over density give inches, and Pythagoras gives the diagonal. At 400 dpi, 1080
            // x 2400 is 2.7 x 6.0, about 6.6 inches, so "phone"; at 320 dpi, 1600 x 2560 is 5 x 8,
            // about 9.4, so "tablet".
            return std::sqrt(width * width + height * height) >= 7.0f ? "tablet" : "phone";
        }
        case Platform::DeviceKind::Console:
            return "console";
        case Platform::DeviceKind::Desktop:
            return "desktop";
        case Platform::DeviceKind::Unknown:
            break;
    }
    return "unknown";
}

std::string Build(const Platform::DeviceFacts& device) {
    JsonBuilder b;
    b.BeginObject();
    b.WriteKey("_sdk");
    b.WriteValue(1);
    b.WriteKey("_unityPlatform");
    b.WriteValue(device.PlatformName);
    b.WriteKey("_unityVersion");
    b.WriteValue(device.RuntimeVersion);
    b.WriteKey("_app");
    b.WriteValue(device.PackageId);
    b.WriteKey("_version");
    b.WriteValue(device.AppVersion);
    b.WriteKey("_os");
    b.WriteValue(device.OperatingSystem);
    b.WriteKey("_deviceModel");
    b.WriteValue(device.DeviceModel);
    b.WriteKey("_deviceType");
    b.WriteValue(DeviceType(device));
    b.WriteKey("_lang");
    b.WriteValue(device.CultureName);
    b.WriteKey("_tz");
    b.WriteValue(device.TimeZoneDisplay);
    // Other builds leave the key out altogether instead of sending false.
    if (device.IsDevelopmentBuild) {
        b.WriteKey("_dev");
        b.WriteValue(true);
    }
    b.EndObject();
    return b.ToString();
}

}  // namespace KelvaneSdk::DeviceDescription
