#pragma once

#include <string>

namespace Platform {

enum class DeviceKind { Unknown, Handheld, Console, Desktop };

// Facts about the device and the app. Tests build their own; the desktop fills them from
// the OS (and the window layer fills the screen).
struct DeviceFacts {
    std::string PlatformName = "Linux";
    std::string RuntimeVersion;
    std::string PackageId = "com.gravlen.trucks";
    std::string AppVersion = "1.0.0";
    std::string OperatingSystem;
    std::string DeviceModel;
    DeviceKind Kind = DeviceKind::Desktop;
    float ScreenDpi = 96.0f;
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
    std::string CultureName = "en-US";       // "de-DE"
    std::string TimeZoneDisplay;             // "(UTC+01:00) Europe/Berlin"
    std::string SystemLanguage = "English";  // English language name: "German", "Belarusian"
    bool IsDevelopmentBuild = false;

    // Reads the OS: uname, the locale ($LC_ALL, $LC_MESSAGES, $LANG), /etc/localtime.
    // $GRAVLEN_LANGUAGE (a language name such as "Japanese") overrides the system language.
    static DeviceFacts FromSystem();
};

// The English language name of a locale code such as "de_DE.UTF-8" ("German"); "Unknown"
// for one not known.
std::string LanguageNameFromLocale(const std::string& locale);

}  // namespace Platform
