/*
 * Checks how the integrator's settings are read from JSON text, when a section counts as valid,
 * and what a failed load leaves in the log. A test source supplies the text, a scope installs it
 * in the slot that LoadDefault reads from, and a log capture counts the warnings. That slot is
 * static and outlives each test, so whoever swaps the source has to put the former one back. The
 * final test covers the diagnostics helpers alone.
 */
#include <gtest/gtest.h>

#include "integrator/settings/EngineTextAssetSource.h"
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"
#include "integrator/settings/OrvinaIntegratorRuntimeConfig.h"
#include "platform/Log.h"

namespace Orvina::Integrator {
namespace {

using Config = OrvinaIntegratorRuntimeConfig;

// Serves one asset text (or none) and puts the previous source back afterwards.
class FixedSource final : public ITextAssetSource {
public:
    explicit FixedSource(std::optional<std::string> text) : _text(std::move(text)) {}
    // The name does not affect the answer; it is recorded so that a test can check which asset was
    // asked for and how often. The text is returned as a copy, so each call serves the same
    // content.
    std::optional<std::string> LoadText(const std::string& name) override {
        Names.push_back(name);
        return _text;
    }
    std::vector<std::string> Names;

private:
    std::optional<std::string> _text;
};

// Installs a source for its own lifetime. SetAssetSource returns the source it replaces, and the
// destructor sets that again even when a failed ASSERT leaves the test early.
struct SourceScope {
    explicit SourceScope(std::shared_ptr<ITextAssetSource> source)
        : Previous(Config::SetAssetSource(std::move(source))) {}
    ~SourceScope() { Config::SetAssetSource(Previous); }
    std::shared_ptr<ITextAssetSource> Previous;
};

TEST(RuntimeConfigTest, MissingSectionsAndFieldsReadAsDefaults) {
    auto config = Config::FromJson(R"({"_appLovin": {"_rewardedAdUnitId": "r"}})");
    // The JSON has no Adjust section, yet the accessor still gives a usable one.
    auto& adjust = config->Adjust();
    EXPECT_FALSE(adjust.HasAppToken());
    EXPECT_EQ(&adjust, &config->Adjust());  // created once, then kept
    EXPECT_TRUE(config->AppLovin().SendBannerAdRevenueToAdjustAndFirebase());
    EXPECT_EQ(config->AppLovin().BannerBackgroundColor(), (Config::Color{0, 0, 0, 1}));
    EXPECT_EQ(config->AppLovin().RewardedAdUnitId(), "r");
}

TEST(RuntimeConfigTest, Validity) {
    Config config;
    Config::AppLovinSettings* appLovin = nullptr;
    // The section is handed out even when the answer is false, which is why the pointer can be
    // written through on the next line.
    EXPECT_FALSE(config.TryGetAppLovin(appLovin));
    appLovin->SetInterstitialAdUnitId("i");
    // White space alone does not count as an ad unit id.
    appLovin->SetRewardedAdUnitId(" \t ");
    EXPECT_FALSE(config.TryGetAppLovin(appLovin));
    appLovin->SetRewardedAdUnitId("r");
    EXPECT_TRUE(config.TryGetAppLovin(appLovin));  // no banner unit needed

    Config::AdjustSettings* adjust = nullptr;
    // The last entry is UTF-8 for U+00A0 and U+3000, so blankness covers more than ASCII white
    // space.
    for (const char* blank : {"", "   ", "\t\r\n", "\xC2\xA0\xE3\x80\x80"}) {
        config.Adjust().SetAppToken(blank);
        EXPECT_FALSE(config.Adjust().HasAppToken()) << blank;
    }
    config.Adjust().SetAppToken("token");
    EXPECT_TRUE(config.Adjust().HasAppToken());
    // An app token alone is not enough; the section also needs the revenue event token.
    EXPECT_FALSE(config.TryGetAdjust(adjust));
    config.Adjust().SetRevenueEventToken("rev");
    EXPECT_TRUE(config.TryGetAdjust(adjust));

    Config::AppMetricaSettings* appMetrica = nullptr;
    EXPECT_FALSE(config.TryGetAppMetrica(appMetrica));
}

TEST(RuntimeConfigTest, LoadDefaultReadsTheNamedAssetEachTime) {
    auto source =
        std::make_shared<FixedSource>(R"({"_adjust": {"_appToken": "abc", "_sandbox": true}})");
    SourceScope scope(source);
    auto first = Config::LoadDefault();
    auto second = Config::LoadDefault();
    ASSERT_TRUE(first && second);
    // Compares pointers: each load builds a new object, so changes made to one config do not show
    // in the next.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Adjust().AppToken(), "abc");
    EXPECT_TRUE(first->Adjust().Sandbox());
    EXPECT_EQ(source->Names, (std::vector<std::string>(2, "OrvinaIntegratorRuntimeConfig")));
}

// Both cases give null, but a missing asset is silent while a malformed one logs exactly one
// warning.
TEST(RuntimeConfigTest, MissingOrMalformedAssetIsNull) {
    {
        SourceScope scope(std::make_shared<FixedSource>(std::nullopt));
        Platform::LogCapture capture;
        EXPECT_EQ(Config::LoadDefault(), nullptr);
        EXPECT_TRUE(capture.Lines().empty());
    }
    // In order: cut-off text, a root that is no object, a string for a flag, a number for a
    // section, and a colour component that fits a double but is beyond the largest float, about
    // 3.4e38.
    for (const char* bad : {"{", "[]", R"({"_adjust": {"_sandbox": "yes"}})", R"({"_appLovin": 3})",
                            R"({"_appLovin": {"_bannerBackgroundColor": {"r": 1e308}}})"}) {
        SourceScope scope(std::make_shared<FixedSource>(bad));
        // Made anew for each text, so one case's warning is not counted in the next.
        Platform::LogCapture capture;
        EXPECT_EQ(Config::LoadDefault(), nullptr) << bad;
        EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning).size(), 1u) << bad;
    }
}

// The desktop build ships test ad units of our stand-in SDK and no Adjust token.
TEST(RuntimeConfigTest, ShippedAssetLoadsWithTestAdUnitsOnly) {
    Engine::AssetStore store(GRAVLEN_ASSETS_DIR);
    // The same folder is read directly and through the engine's asset store, and both ways must
    // give the same result.
    const std::shared_ptr<ITextAssetSource> sources[] = {
        std::make_shared<FolderTextAssetSource>(GRAVLEN_ASSETS_DIR),
        std::make_shared<EngineTextAssetSource>(store)};
    for (const auto& source : sources) {
        SourceScope scope(source);
        auto config = Config::LoadDefault();
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->AppLovin().IsValid());
        EXPECT_TRUE(config->AppLovin().InterstitialAdUnitId().starts_with("test-"));
        EXPECT_TRUE(config->AppLovin().RewardedAdUnitId().starts_with("test-"));
        EXPECT_FALSE(config->Adjust().HasAppToken());
    }
}

TEST(DiagnosticsTest, WarningIsWrittenUnchanged) {
    Platform::LogCapture capture;
    OrvinaIntegratorDiagnostics::LogWarning("[Orvina.Integrator] x");
    ORVINA_INTEGRATOR_LOG("[Orvina.Integrator] y");
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Warning),
              (std::vector<std::string>{"[Orvina.Integrator] x"}));
    // The macro's line is expected only in development builds; other builds must log nothing for
    // it.
    EXPECT_EQ(capture.Texts(Platform::LogLevel::Info).size(), IsDevelopmentBuild ? 1u : 0u);
}

}  // namespace
}  // namespace Orvina::Integrator
