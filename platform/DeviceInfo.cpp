/*
 * Gathers facts about the machine, the language and the time zone from the operating system.
 * FromSystem drives it: it takes one locale string from the environment and derives both the
 * culture name and the English language name from it through SplitLocale. The time zone text joins
 * the current UTC offset with the best name found. Sources that can't be read leave a default, an
 * empty string or a fallback instead of raising an error.
 */
#include "DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

namespace Platform {

namespace {

// ISO 639 codes to English language names; "in" and "iw" are the old codes of Indonesian
// and Hebrew that some systems still report.
constexpr std::array<std::pair<std::string_view, std::string_view>, 49> LanguageNames{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},     {"de", "German"},
    {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"ms", "Malay"},      {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
}};
// LanguageNameFromLocale uses a binary search, so a new entry has to go in at its sorted place or
// the build stops here.
static_assert(std::is_sorted(LanguageNames.begin(), LanguageNames.end()), "looked up by halving");

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string EnvOrEmpty(const char* name) {
    // getenv returns null for an unset variable, which must not reach the std::string constructor.
    // Unset and empty look the same to the callers.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The locale of messages, by the POSIX order of precedence.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty is passed over, and the next one is tried.
        if (std::string value = EnvOrEmpty(name); !value.empty())
            return value;
    }
    return "C";
}

// "de_DE.UTF-8@euro" -> ("de", "DE"); the part after the language may be a region or a script.
std::pair<std::string, std::string> SplitLocale(const std::string& locale) {
    // Drops the encoding and modifier first, so that a "-" in "UTF-8" is not taken for a
    // separator: "C.UTF-8" becomes "C".
    std::string core = locale.substr(0, locale.find_first_of(".@"));
    std::size_t separator = core.find_first_of("_-");
    if (separator == std::string::npos)
        return {Lower(core), ""};
    std::string rest = core.substr(separator + 1);
    // Only the second part is kept, in its own case: "zh_Hant_TW" gives ("zh", "Hant").
    return {Lower(core.substr(0, separator)), rest.substr(0, rest.find_first_of("_-"))};
}

std::string CultureNameFromLocale(const std::string& locale) {
    auto [language, region] = SplitLocale(locale);
    if (language.empty() || language == "c" || language == "posix")
        return "";  // the invariant culture
    // "de_DE.UTF-8" becomes "de-DE", and a bare "de" stays "de".
    return region.empty() ? language : language + "-" + region;
}

std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // If the file can't be opened, line stays empty, which callers treat as no answer.
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

std::string TimeZoneName() {
    // The environment variable wins over the system setting. POSIX allows a leading colon, which
    // is not part of the name: ":Europe/Berlin" gives "Europe/Berlin".
    if (std::string tz = EnvOrEmpty("TZ"); !tz.empty())
        return tz[0] == ':' ? tz.substr(1) : tz;
    std::error_code error;
    // The error_code overload doesn't throw for a missing file or one that is not a link; it sets
    // error, and the code falls through to /etc/timezone.
    auto target = std::filesystem::read_symlink("/etc/localtime", error).string();
    // The name follows the 9 characters of "zoneinfo/", wherever the zone directory is: a target
    // ending in "zoneinfo/Europe/Berlin" gives "Europe/Berlin".
    if (auto at = target.find("zoneinfo/"); !error && at != std::string::npos)
        return target.substr(at + 9);
    return ReadFirstLine("/etc/timezone");
}

std::string LocalTimeZoneDisplay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC at this moment, daylight saving included, so the text for one zone can
    // change over the year.
    long offset = local.tm_gmtoff;
    // The sign is taken apart from the number, because half an hour west, -1800, has 0 whole hours
    // and would lose it. For -12600 the parts are 3 and 210 % 60 = 30, giving "(UTC-03:30)".
    char sign = offset < 0 ? '-' : '+';
    offset = offset < 0 ? -offset : offset;
    char text[48];
    std::snprintf(text, sizeof text, "(UTC%c%02ld:%02ld)", sign, offset / 3600, offset / 60 % 60);
    std::string name = TimeZoneName();
    // The last resort is the zone's abbreviation, such as "CET".
    if (name.empty() && local.tm_zone)
        name = local.tm_zone;
    return name.empty() ? std::string(text) : std::string(text) + " " + name;
}

}  // namespace

std::string LanguageNameFromLocale(const std::string& locale) {
    auto [language, qualifier] = SplitLocale(locale);
    // Chinese is named by its writing: from the script if given, else from the region. With
    // neither known, it is plain "Chinese". Other languages ignore the qualifier, so "pt_BR" is
    // "Portuguese".
    if (language == "zh") {
        std::string q = Lower(qualifier);
        if (q == "hans" || q == "cn" || q == "sg")
            return "Chinese Simplified";
        if (q == "hant" || q == "tw" || q == "hk" || q == "mo")
            return "Chinese Traditional";
        return "Chinese";
    }
    auto it = std::lower_bound(
        LanguageNames.begin(), LanguageNames.end(), language,
        [](const auto& entry, const std::string& code) { return entry.first < code; });
    // lower_bound finds the first code not below the one sought, so equality must be tested: "ga"
    // lands on "he" and is "Unknown".
    if (it != LanguageNames.end() && it->first == language)
        return std::string(it->second);
    return "Unknown";
}

DeviceFacts DeviceFacts::FromSystem() {
    DeviceFacts facts;
    // __VERSION__ is fixed when the program is built, so this describes the compiler and not the
    // device.
    facts.RuntimeVersion = std::string("C++ ") + __VERSION__;
    utsname system{};
    // On failure the platform name keeps its default, and the system and model stay empty.
    if (uname(&system) == 0) {
        facts.PlatformName = system.sysname;
        facts.OperatingSystem = std::string(system.sysname) + " " + system.release;
        facts.DeviceModel = system.machine;
    }
    // The firmware's product name is preferred to the bare architecture, such as "x86_64", set
    // above; it must come second to replace it.
    if (std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
        !product.empty())
        facts.DeviceModel = product;
    facts.Kind = DeviceKind::Desktop;

    std::string locale = SystemLocale();
    facts.CultureName = CultureNameFromLocale(locale);
    facts.SystemLanguage = LanguageNameFromLocale(locale);
    // Must come after the locale lookup to override it. The value is taken as it is, without a
    // check against the known names, and the culture name is left alone.
    if (std::string language = EnvOrEmpty("GRAVLEN_LANGUAGE"); !language.empty())
        facts.SystemLanguage = language;
    facts.TimeZoneDisplay = LocalTimeZoneDisplay();
#ifdef NDEBUG
    // Decided at build time by NDEBUG, the macro that also turns off assert.
    facts.IsDevelopmentBuild = false;
#else
    facts.IsDevelopmentBuild = true;
#endif
    return facts;
}

}  // namespace Platform
