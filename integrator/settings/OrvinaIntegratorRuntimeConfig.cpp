/*
 * Builds the integrator's settings from a JSON text asset and gives access to its three vendor
 * sections. LoadDefault asks the current asset source for the text and passes it to FromJson,
 * which throws on malformed input; LoadDefault turns that into a warning and a null result. The
 * asset source sits in one process-wide slot behind a mutex and can be swapped. The GivenOrDefault
 * functions let callers pass their own config or fall back to the asset.
 */
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "platform/JsonNumber.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {

// The UTF-8 length of a white-space character at text[i] (Unicode White_Space), or 0.
std::size_t WhiteSpaceLength(std::string_view text, std::size_t i) {
    static constexpr std::string_view Wide[] = {"\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",
                                                "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF",
                                                "\xE2\x81\x9F", "\xE3\x80\x80"};
    const char c = text[i];
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    const auto rest = text.substr(i);
    // U+2000..U+200A
    if (rest.size() >= 3 && rest[0] == '\xE2' && rest[1] == '\x80' &&
        static_cast<unsigned char>(rest[2]) >= 0x80 && static_cast<unsigned char>(rest[2]) <= 0x8A)
        return 3;
    for (std::string_view space : Wide) {
        if (rest.substr(0, space.size()) == space)
            return space.size();
    }
    return 0;
}

}  // namespace

// Empty text counts as blank. The index moves by whole characters, so a space followed by a
// no-break space advances 1, then 2, and ends exactly at size 3.
bool IsBlank(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = WhiteSpaceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Creates all three sections up front; the accessors below cover a config built without them.
OrvinaIntegratorRuntimeConfig::OrvinaIntegratorRuntimeConfig()
    : _appLovin(std::make_unique<AppLovinSettings>()),
      _appMetrica(std::make_unique<AppMetricaSettings>()),
      _adjust(std::make_unique<AdjustSettings>()) {}

// Creates a missing section on first use, so callers need no null test. The reference points into
// this config and must not be used after the config is gone.
OrvinaIntegratorRuntimeConfig::AppLovinSettings& OrvinaIntegratorRuntimeConfig::AppLovin() {
    if (!_appLovin)
        _appLovin = std::make_unique<AppLovinSettings>();
    return *_appLovin;
}

OrvinaIntegratorRuntimeConfig::AppMetricaSettings& OrvinaIntegratorRuntimeConfig::AppMetrica() {
    if (!_appMetrica)
        _appMetrica = std::make_unique<AppMetricaSettings>();
    return *_appMetrica;
}

OrvinaIntegratorRuntimeConfig::AdjustSettings& OrvinaIntegratorRuntimeConfig::Adjust() {
    if (!_adjust)
        _adjust = std::make_unique<AdjustSettings>();
    return *_adjust;
}

// settings is set even when the result is false, so a caller can still read a section that is not
// valid.
bool OrvinaIntegratorRuntimeConfig::TryGetAppLovin(AppLovinSettings*& settings) {
    settings = &AppLovin();
    return settings->IsValid();
}

bool OrvinaIntegratorRuntimeConfig::TryGetAppMetrica(AppMetricaSettings*& settings) {
    settings = &AppMetrica();
    return settings->IsValid();
}

bool OrvinaIntegratorRuntimeConfig::TryGetAdjust(AdjustSettings*& settings) {
    settings = &Adjust();
    return settings->IsValid();
}

namespace {

using Json = nlohmann::json;

// Calls apply with the field's value when the section has it; null counts as absent.
template <class T, class Apply>
void ReadField(const Json& section, const char* name, Apply apply) {
    // When the field is absent, apply is not called and the section keeps its own default. A value
    // of the wrong type, such as a number where text is expected, makes get throw, which fails the
    // whole load.
    const auto it = section.find(name);
    if (it != section.end() && !it->is_null())
        apply(it->template get<T>());
}

// The pointer returned refers into root and is valid only while root lives. A section that is
// present but not an object is an error, not an absence.
const Json* FindSection(const Json& root, const char* name) {
    const auto it = root.find(name);
    if (it == root.end() || it->is_null())
        return nullptr;
    if (!it->is_object())
        throw std::invalid_argument(std::string("section ") + name + " is not an object");
    return &*it;
}

}  // namespace

std::shared_ptr<OrvinaIntegratorRuntimeConfig> OrvinaIntegratorRuntimeConfig::FromJson(
    std::string_view json) {
    // Throws on text that is not valid JSON. Unknown sections and fields are simply never looked
    // up, so they cause no error.
    const Json root = Json::parse(json);
    if (!root.is_object())
        throw std::invalid_argument("the settings asset is not a JSON object");
    auto config = std::shared_ptr<OrvinaIntegratorRuntimeConfig>(
        new OrvinaIntegratorRuntimeConfig(AbsentSections{}));

    if (const Json* section = FindSection(root, "_appLovin")) {
        auto& s = config->AppLovin();
        ReadField<std::string>(*section, "_interstitialAdUnitId",
                               [&](std::string v) { s.SetInterstitialAdUnitId(std::move(v)); });
        ReadField<std::string>(*section, "_rewardedAdUnitId",
                               [&](std::string v) { s.SetRewardedAdUnitId(std::move(v)); });
        ReadField<std::string>(*section, "_bannerAdUnitId",
                               [&](std::string v) { s.SetBannerAdUnitId(std::move(v)); });
        ReadField<std::string>(*section, "_bannerPlacement",
                               [&](std::string v) { s.SetBannerPlacement(std::move(v)); });
        ReadField<Json>(*section, "_bannerBackgroundColor", [&](const Json& v) {
            if (!v.is_object())
                throw std::invalid_argument("_bannerBackgroundColor is not an object");
            Color color;
            for (auto [key, channel] : {std::pair{"r", &color.r}, std::pair{"g", &color.g},
                                        std::pair{"b", &color.b}, std::pair{"a", &color.a}}) {
                // A channel that is not given keeps the value Color starts with: an object holding
                // only "r" changes red alone. Unlike the fields, a null channel is not treated as
                // absent and goes to the number check.
                if (const auto it = v.find(key); it != v.end())
                    *channel = Platform::CheckedNumber<float>(*it);
            }
            s.SetBannerBackgroundColor(color);
        });
        ReadField<bool>(*section, "_sendBannerAdRevenueToAdjustAndFirebase",
                        [&](bool v) { s.SetSendBannerAdRevenueToAdjustAndFirebase(v); });
    }
    if (const Json* section = FindSection(root, "_appMetrica")) {
        auto& s = config->AppMetrica();
        ReadField<std::string>(*section, "_apiKey",
                               [&](std::string v) { s.SetApiKey(std::move(v)); });
    }
    if (const Json* section = FindSection(root, "_adjust")) {
        auto& s = config->Adjust();
        ReadField<std::string>(*section, "_appToken",
                               [&](std::string v) { s.SetAppToken(std::move(v)); });
        ReadField<std::string>(*section, "_revenueEventToken",
                               [&](std::string v) { s.SetRevenueEventToken(std::move(v)); });
        ReadField<bool>(*section, "_sandbox", [&](bool v) { s.SetSandbox(v); });
        ReadField<bool>(*section, "_sendAdRevenue", [&](bool v) { s.SetSendAdRevenue(v); });
    }
    return config;
}

namespace {

struct AssetSourceSlot {
    std::mutex Mutex;
    std::shared_ptr<ITextAssetSource> Source;
};

// A function-local static is built on first use, under the language's own thread-safe
// initialisation, so the slot is ready even for callers that run during static start-up.
AssetSourceSlot& Slot() {
    static AssetSourceSlot slot;
    return slot;
}

// The default folder source is made only if nothing was set before the first load, and then stays
// in the slot. Returning a shared pointer keeps the source alive for a load in progress while
// another thread swaps it.
std::shared_ptr<ITextAssetSource> CurrentSource() {
    auto& slot = Slot();
    std::lock_guard lock(slot.Mutex);
    if (!slot.Source)
        slot.Source =
            std::make_shared<FolderTextAssetSource>(FolderTextAssetSource::DefaultFolder());
    return slot.Source;
}

}  // namespace

// Returns the previous source so that a caller can put it back later; it is null if none was set
// or created yet. Passing null makes the next load create the default folder source again.
std::shared_ptr<ITextAssetSource> OrvinaIntegratorRuntimeConfig::SetAssetSource(
    std::shared_ptr<ITextAssetSource> source) {
    auto& slot = Slot();
    std::lock_guard lock(slot.Mutex);
    return std::exchange(slot.Source, std::move(source));
}

std::shared_ptr<OrvinaIntegratorRuntimeConfig> OrvinaIntegratorRuntimeConfig::LoadDefault() {
    const std::string name(DefaultResourcesPath);
    // The slot's lock is already released here, so a slow load does not block SetAssetSource.
    const auto text = CurrentSource()->LoadText(name);
    // A missing asset gives null without a log line; only a malformed one is warned about.
    if (!text)
        return nullptr;
    try {
        return FromJson(*text);
    } catch (const std::exception& error) {
        OrvinaIntegratorDiagnostics::LogWarning("[Orvina.Integrator] Settings asset " + name +
                                                " is malformed and is ignored: " + error.what());
        return nullptr;
    }
}

std::shared_ptr<OrvinaIntegratorRuntimeConfig> OrvinaIntegratorRuntimeConfig::GivenOrDefault(
    OrvinaIntegratorRuntimeConfig* config) {
    // Shares the caller's pointer with an empty owner, so the result neither owns nor deletes
    // config. The caller must keep config alive for as long as the result is used.
    if (config)
        return std::shared_ptr<OrvinaIntegratorRuntimeConfig>(
            std::shared_ptr<OrvinaIntegratorRuntimeConfig>(), config);
    return LoadDefault();
}

std::shared_ptr<OrvinaIntegratorRuntimeConfig> OrvinaIntegratorRuntimeConfig::GivenOrDefaultFor(
    std::string_view vendor, OrvinaIntegratorRuntimeConfig* config) {
    auto found = GivenOrDefault(config);
    // Only logs; null is still returned, so callers must test the result.
    if (!found) {
        Platform::Log::Error("[Orvina.Integrator] " + std::string(vendor) +
                             " runtime config not found. Create "
                             "Assets/Resources/OrvinaIntegratorRuntimeConfig.asset.");
    }
    return found;
}

}  // namespace Orvina::Integrator
