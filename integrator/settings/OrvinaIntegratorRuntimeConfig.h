#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "integrator/settings/TextAssetSource.h"

namespace Orvina::Integrator {

// True for absent, empty or white-space-only text.
bool IsBlank(std::string_view text);

// The vendor settings that ship with the application (ad unit ids, SDK tokens, switches),
// stored as the JSON asset "OrvinaIntegratorRuntimeConfig".
class OrvinaIntegratorRuntimeConfig {
public:
    static constexpr std::string_view DefaultAssetName = "OrvinaIntegratorRuntimeConfig";
    static constexpr std::string_view DefaultResourcesPath = "OrvinaIntegratorRuntimeConfig";

    struct Color {
        float r = 0.0f;
        float g = 0.0f;
        float b = 0.0f;
        float a = 1.0f;
        friend bool operator==(const Color&, const Color&) = default;
    };

    class AppLovinSettings {
    public:
        const std::string& InterstitialAdUnitId() const { return _interstitialAdUnitId; }
        void SetInterstitialAdUnitId(std::string value) {
            _interstitialAdUnitId = std::move(value);
        }
        const std::string& RewardedAdUnitId() const { return _rewardedAdUnitId; }
        void SetRewardedAdUnitId(std::string value) { _rewardedAdUnitId = std::move(value); }
        const std::string& BannerAdUnitId() const { return _bannerAdUnitId; }
        void SetBannerAdUnitId(std::string value) { _bannerAdUnitId = std::move(value); }
        const std::string& BannerPlacement() const { return _bannerPlacement; }
        void SetBannerPlacement(std::string value) { _bannerPlacement = std::move(value); }
        const Color& BannerBackgroundColor() const { return _bannerBackgroundColor; }
        void SetBannerBackgroundColor(Color value) { _bannerBackgroundColor = value; }
        bool SendBannerAdRevenueToAdjustAndFirebase() const {
            return _sendBannerAdRevenueToAdjustAndFirebase;
        }
        void SetSendBannerAdRevenueToAdjustAndFirebase(bool value) {
            _sendBannerAdRevenueToAdjustAndFirebase = value;
        }
        // The banner unit is optional.
        bool IsValid() const {
            return !IsBlank(_interstitialAdUnitId) && !IsBlank(_rewardedAdUnitId);
        }

    private:
        std::string _interstitialAdUnitId;
        std::string _rewardedAdUnitId;
        std::string _bannerAdUnitId;
        std::string _bannerPlacement;
        Color _bannerBackgroundColor;
        bool _sendBannerAdRevenueToAdjustAndFirebase = true;
    };

    class AppMetricaSettings {
    public:
        const std::string& ApiKey() const { return _apiKey; }
        void SetApiKey(std::string value) { _apiKey = std::move(value); }
        bool IsValid() const { return !IsBlank(_apiKey); }

    private:
        std::string _apiKey;
    };

    class AdjustSettings {
    public:
        const std::string& AppToken() const { return _appToken; }
        void SetAppToken(std::string value) { _appToken = std::move(value); }
        const std::string& RevenueEventToken() const { return _revenueEventToken; }
        void SetRevenueEventToken(std::string value) { _revenueEventToken = std::move(value); }
        bool Sandbox() const { return _sandbox; }
        void SetSandbox(bool value) { _sandbox = value; }
        bool SendAdRevenue() const { return _sendAdRevenue; }
        void SetSendAdRevenue(bool value) { _sendAdRevenue = value; }
        bool HasAppToken() const { return !IsBlank(_appToken); }
        bool HasRevenueEventToken() const { return !IsBlank(_revenueEventToken); }
        bool IsValid() const { return HasAppToken() && HasRevenueEventToken(); }

    private:
        std::string _appToken;
        std::string _revenueEventToken;
        bool _sandbox = false;
        bool _sendAdRevenue = false;
    };

    // Every section with its defaults.
    OrvinaIntegratorRuntimeConfig();

    // A section that the asset was stored without is created with its defaults on first
    // read and kept, so later reads see the same section.
    AppLovinSettings& AppLovin();
    AppMetricaSettings& AppMetrica();
    AdjustSettings& Adjust();

    // Put the section into settings and tell whether it is valid.
    bool TryGetAppLovin(AppLovinSettings*& settings);
    bool TryGetAppMetrica(AppMetricaSettings*& settings);
    bool TryGetAdjust(AdjustSettings*& settings);

    // Reads the asset's JSON; a missing section stays absent, a missing field keeps its
    // default. Throws std::exception on malformed text or a field of the wrong kind.
    static std::shared_ptr<OrvinaIntegratorRuntimeConfig> FromJson(std::string_view json);

    // Loads the shipped asset anew on every call; null when there is none. A malformed asset
    // counts as missing, after a warning.
    static std::shared_ptr<OrvinaIntegratorRuntimeConfig> LoadDefault();
    // config itself when given (not owned: the caller keeps it alive), else LoadDefault().
    static std::shared_ptr<OrvinaIntegratorRuntimeConfig> GivenOrDefault(
        OrvinaIntegratorRuntimeConfig* config);
    // GivenOrDefault; when that finds none, first the error line that vendor's settings are
    // not found and where the asset belongs.
    static std::shared_ptr<OrvinaIntegratorRuntimeConfig> GivenOrDefaultFor(
        std::string_view vendor, OrvinaIntegratorRuntimeConfig* config);

    // Where LoadDefault reads assets; null restores the shipped assets folder. Returns the
    // previous source.
    static std::shared_ptr<ITextAssetSource> SetAssetSource(
        std::shared_ptr<ITextAssetSource> source);

private:
    struct AbsentSections {};
    explicit OrvinaIntegratorRuntimeConfig(AbsentSections) {}

    std::unique_ptr<AppLovinSettings> _appLovin;
    std::unique_ptr<AppMetricaSettings> _appMetrica;
    std::unique_ptr<AdjustSettings> _adjust;
};

}  // namespace Orvina::Integrator
