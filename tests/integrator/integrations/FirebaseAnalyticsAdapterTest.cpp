/*
 * Checks what the Firebase analytics adapter passes to the SDK, what it drops and which line it
 * logs for that. Names and values are tested through static functions; events and ad revenue go
 * through an adapter and are read back from a test SDK. The dependency check is shared by all
 * adapters, so the fixture clears that state before and after each test and puts the previous SDK
 * back. Asynchronous starts finish only when the test drains the main thread dispatcher.
 */
#include <gtest/gtest.h>

#include <limits>

#include "integrator/events/AdEvents.h"
#include "integrator/integrations/firebase/FirebaseAnalyticsAdapter.h"
#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "sdk/firebase/FirebaseStandIn.h"
#include "tests/integrator/integrations/Harness.h"

namespace Orvina::Integrator {
namespace {

using Kind = FirebaseParameter::Kind;

// An event of any name and parameters.
class FreeEvent final : public Event {
public:
    FreeEvent(std::string name, ParameterMap parameters) : _name(std::move(name)) {
        MutableParameters() = std::move(parameters);
    }
    std::string_view Name() const override { return _name; }

private:
    std::string _name;
};

struct FirebaseFixture : ::testing::Test {
    // Members are built in declaration order, so Firebase already exists when it is installed
    // here. Moving Previous above it would hand over a pointer that is not yet constructed.
    FirebaseFixture() : Previous(FirebaseSdk::Use(Firebase)) {
        FirebaseAnalyticsAdapter::ResetForTests();
    }
    ~FirebaseFixture() override {
        // The shared state is cleared while the test SDK is still installed, then the earlier one
        // returns, so no later test inherits this check's result.
        FirebaseAnalyticsAdapter::ResetForTests();
        FirebaseSdk::Use(Previous);
    }
    std::vector<std::string> Names(const std::vector<FirebaseParameter>& parameters) {
        std::vector<std::string> names;
        for (const auto& p : parameters)
            names.push_back(p.Name);
        return names;
    }

    Platform::ManualClock Clock;
    // Clock, Dispatcher and Scope depend on each other in this order, and the reverse order of
    // destruction ends the scope before its dispatcher.
    Platform::MainThreadDispatcher Dispatcher{Clock};
    Platform::MainThreadDispatcher::Scope Scope{Dispatcher};
    std::shared_ptr<Sdk::FirebaseStandIn> Firebase = std::make_shared<Sdk::FirebaseStandIn>();
    std::shared_ptr<FirebaseSdk> Previous;
    Platform::LogCapture Log;
};

TEST(FirebaseNamingTest, NameRules) {
    const std::string blank = "имя не заполнено";
    const std::string tooLong = "имя длиннее 40 символов";
    const std::string letterFirst = "имя должно начинаться с латинской буквы";
    const std::string characters = "разрешены только латинские буквы, цифры и подчёркивание";
    const std::string reserved = "префиксы firebase_, google_ и ga_ зарезервированы";
    struct Case {
        NullableString Name;
        NullableString Reason;
    };
    // The order of the rules shows in names that break several: "1" and forty letters make 41
    // characters and are reported as too long, not for the digit. Names are not trimmed, so "
    // name" fails on its first character. Reserved prefixes match in any case but need the
    // underscore, which is why "google" and "ga" pass.
    const Case cases[] = {
        {"video_ads_started", std::nullopt},
        {std::string(40, 'a'), std::nullopt},
        {"1" + std::string(40, 'a'), tooLong},  // length is tested before the first letter
        {std::nullopt, blank},
        {"", blank},
        {"   ", blank},
        {" name", letterFirst},
        {"9lives", letterFirst},
        {"_x", letterFirst},
        {"\xC3\xA9t\xC3\xA9", letterFirst},  // "été"
        {"caf\xC3\xA9", characters},
        {"ad-type", characters},
        {"ad type", characters},
        {"GA_session", reserved},
        {"FIREBASE_x", reserved},
        {"google_ads", reserved},
        {"gaming", std::nullopt},
        {"google", std::nullopt},
        {"ga", std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts with an old text, so a valid name has to clear the reason and not just leave it
        // alone.
        NullableString reason = "stale";
        EXPECT_EQ(FirebaseAnalyticsAdapter::IsValidAnalyticsName(c.Name, reason), !c.Reason)
            << TextOrEmpty(c.Name);
        EXPECT_EQ(reason, c.Reason) << TextOrEmpty(c.Name);
    }
}

TEST(FirebaseValueTest, ValuesMapOntoTheSdkKinds) {
    // Shared pointers compare by address, so the map case below passes only if the very same map
    // is handed on, not a copy.
    auto map = std::make_shared<const ParameterMap>(ParameterMap{{"k", 1}});
    struct Case {
        const char* Name;
        Value Given;
        Kind Sent;
    };
    // Flags become 1 or 0, and an absent value becomes an empty text. Unsigned numbers are sent as
    // integers up to 2^63 - 1; 2^63 itself would turn negative, so it goes out as text. The
    // decimal of 125 with scale 3 is sent as the double 0.125.
    const Case cases[] = {
        {"none", Value(), std::string()},
        {"true", Value(true), std::int64_t{1}},
        {"false", Value(false), std::int64_t{0}},
        {"int8", Value(std::int8_t{-8}), std::int64_t{-8}},
        {"uint32 above int32", Value(std::uint32_t{4000000000u}), std::int64_t{4000000000}},
        {"int64", Value(std::int64_t{-1} << 40), std::int64_t{-1} << 40},
        {"uint64 max signed", Value(std::uint64_t{9223372036854775807ull}),
         std::int64_t{9223372036854775807ll}},
        {"uint64 2^63", Value(std::uint64_t{9223372036854775808ull}),
         std::string("9223372036854775808")},
        {"float", Value(0.5f), 0.5},
        {"double", Value(0.25), 0.25},
        {"decimal", Value(Decimal::FromParts(125, 0, false, 3)), 0.125},
        {"text", Value("refuel"), std::string("refuel")},
        {"char", Value('x'), std::string("x")},
        {"ad type", Value(AdType::Rewarded), std::string("Rewarded")},
        {"map", Value(map), map},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirebaseAnalyticsAdapter::BuildParameter("p", c.Given).Value, c.Sent) << c.Name;
    auto list =
        FirebaseAnalyticsAdapter::BuildParameter("p", Value(MapList{ParameterMap{{"a", 1}}}));
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const MapList>>(list.Value));
}

using FirebaseParametersTest = FirebaseFixture;

// A key of a prefix and a number (appended, not concatenated, which a release build of
// GCC 12 warns about).
std::string Key(const char* prefix, int number) {
    std::string key(prefix);
    key.append(std::to_string(number));
    return key;
}

// The hyphen makes the extra keys invalid. Keys(25, 10) yields k0 to k23, then bad-0 to bad-9,
// then k24, so the last valid key comes behind all the rejected ones.
ParameterMap Keys(int valid, int invalidBeforeLast = 0, int invalidAfter = 0) {
    ParameterMap map;
    for (int i = 0; i < valid; ++i) {
        if (i == valid - 1) {
            for (int j = 0; j < invalidBeforeLast; ++j)
                map.Set(Key("bad-", j), j);
        }
        map.Set(Key("k", i), i);
    }
    for (int j = 0; j < invalidAfter; ++j)
        map.Set(Key("after-", j), j);
    return map;
}

TEST_F(FirebaseParametersTest, AtMost25AcceptedParametersWithTheirWarnings) {
    const std::string limitLine =
        "[Orvina.Integrator] Firebase принимает не более 25 параметров события; остальные "
        "пропущены.";
    struct Case {
        const char* Name;
        ParameterMap Source;
        std::size_t Sent;
        std::size_t KeyWarnings;
        bool LimitWarning;
    };
    // Only accepted parameters use up the 25 places, so ten bad keys cost ten warnings but no
    // place. Once 25 are in, a further key is not examined: an invalid one brings the limit
    // warning and none of its own.
    const Case cases[] = {
        {"30 valid keys", Keys(30), 25, 0, true},
        {"exactly 25", Keys(25), 25, 0, false},
        {"25 valid, then an invalid key", Keys(25, 0, 1), 25, 0, true},
        {"10 invalid before the last of 25", Keys(25, 10), 25, 10, false},
        {"empty", ParameterMap{}, 0, 0, false},
    };
    for (const auto& c : cases) {
        Log.Clear();
        auto parameters = FirebaseAnalyticsAdapter::BuildParameters(&c.Source);
        EXPECT_EQ(parameters.size(), c.Sent) << c.Name;
        // Source order decides who gets a place: of 30 keys, k0 to k24 are kept and k25 to k29 are
        // left out.
        if (c.Sent > 0) {
            EXPECT_EQ(parameters.front().Name, "k0") << c.Name;
            EXPECT_EQ(parameters.back().Name, "k24") << c.Name;
        }
        auto warnings = Log.Texts(Platform::LogLevel::Warning);
        EXPECT_EQ(warnings.size(), c.KeyWarnings + (c.LimitWarning ? 1 : 0)) << c.Name;
        EXPECT_EQ(Log.Contains(limitLine), c.LimitWarning) << c.Name;
    }
    EXPECT_TRUE(FirebaseAnalyticsAdapter::BuildParameters(nullptr).empty());

    ParameterMap oneBad{{"ok", 1}, {"ga_x", 2}};
    Log.Clear();
    FirebaseAnalyticsAdapter::BuildParameters(&oneBad);
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{"[Orvina.Integrator] Параметр Firebase 'ga_x' пропущен: "
                                       "префиксы firebase_, google_ и ga_ зарезервированы"});
}

using FirebaseAnalyticsAdapterTest = FirebaseFixture;

TEST_F(FirebaseAnalyticsAdapterTest, EventsGoToTheSdkUnlessTheirNameIsInvalid) {
    FirebaseAnalyticsAdapter adapter(true);
    adapter.SendEvent(AdStartedEvent(AdType::Rewarded, NullableString("refuel")));
    // An invalid event name drops the whole event, even though its parameter is valid.
    adapter.SendEvent(FreeEvent("bad name", {{"x", 1}}));
    auto events = Firebase->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "video_ads_started");
    EXPECT_EQ(events[0].Parameters,
              (std::vector<FirebaseParameter>{{"ad_type", std::string("Rewarded")},
                                              {"placement", std::string("refuel")}}));
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Warning),
              std::vector<std::string>{"[Orvina.Integrator] Событие Firebase 'bad name' не "
                                       "отправлено: разрешены только латинские буквы, цифры и "
                                       "подчёркивание"});
}

TEST_F(FirebaseAnalyticsAdapterTest, AdImpressionCarriesTheRecordAsItIs) {
    FirebaseAnalyticsAdapter adapter(true);
    // 125 with scale 4 is 0.0125. The missing placement is sent as an empty text and the parameter
    // is not left out.
    adapter.SendAdRevenue(AdRevenueInfo(Decimal::FromParts(125, 0, false, 4), "USD", std::nullopt,
                                        "applovin_max_sdk", "Network-X", "unit 1", AdType::Banner));
    auto events = Firebase->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "ad_impression");
    EXPECT_EQ(events[0].Parameters,
              (std::vector<FirebaseParameter>{{"ad_platform", std::string("applovin_max_sdk")},
                                              {"ad_source", std::string("Network-X")},
                                              {"ad_format", std::string("Banner")},
                                              {"ad_unit_name", std::string("unit 1")},
                                              {"currency", std::string("USD")},
                                              {"value", 0.0125},
                                              {"placement", std::string()}}));
    // "Network-X" and "unit 1" would break the name rules, but those apply to names and not to
    // values, so nothing is logged.
    EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(FirebaseAnalyticsAdapterTest, BannerImpressionsOffWriteOneLinePerInstance) {
    // Each adapter gets two banner records around a rewarded one. Both adapters together send two
    // events and write two lines, so the notice is remembered per adapter and not for the whole
    // process.
    for (int instance = 0; instance < 2; ++instance) {
        FirebaseAnalyticsAdapter adapter(false);
        for (AdType type : {AdType::Banner, AdType::Rewarded, AdType::Banner}) {
            adapter.SendAdRevenue(
                AdRevenueInfo(Decimal(1), "USD", NullableString("p"), "a", "b", "c", type));
        }
    }
    auto events = Firebase->Events();
    ASSERT_EQ(events.size(), 2u);  // the rewarded ones
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Info),
              std::vector<std::string>(2,
                                       "[Orvina.Integrator] Banner ad revenue to Firebase is "
                                       "off in settings, banner impressions are not logged as "
                                       "ad_impression."));
}

TEST_F(FirebaseAnalyticsAdapterTest, FromConfigTakesTheBannerSwitch) {
    auto config = std::make_shared<OrvinaIntegratorRuntimeConfig>();
    config->AppLovin().SetSendBannerAdRevenueToAdjustAndFirebase(false);
    FirebaseAnalyticsAdapter::FromConfig(config.get())
        ->SendAdRevenue(AdRevenueInfo(Decimal(1), "USD", {}, "a", "b", "c", AdType::Banner));
    // Without an asset there are no settings, and the banner switch then counts as on.
    Testing::AssetScope none(std::nullopt);
    FirebaseAnalyticsAdapter::FromConfig(nullptr)->SendAdRevenue(
        AdRevenueInfo(Decimal(1), "USD", {}, "a", "b", "c", AdType::Banner));
    EXPECT_EQ(Firebase->Events().size(), 1u);  // only the one without settings
}

TEST_F(FirebaseAnalyticsAdapterTest, OneSharedDependencyCheck) {
    // Keeps the check open until CompleteChecks, so both adapters can join it while it is running.
    Firebase->HoldChecks(true);
    FirebaseAnalyticsAdapter first(true), second(true);
    Platform::CancellationSource cancelled;
    cancelled.Cancel();
    auto early = first.InitializeAsync(cancelled.Token());
    EXPECT_TRUE(early.IsCanceled());
    EXPECT_EQ(Firebase->CheckCount(), 0);  // a cancelled first call starts nothing

    Platform::CancellationSource source;
    auto a = first.InitializeAsync({});
    // The second adapter joins the check that the first one started; the count below stays at 1.
    auto b = second.InitializeAsync(source.Token());
    EXPECT_EQ(Firebase->CheckCount(), 1);
    source.Cancel();  // does not interrupt the shared wait
    // Cancelling one caller neither ends its wait at once nor disturbs the check that the other
    // one depends on.
    EXPECT_FALSE(b.IsCompleted());
    Firebase->CompleteChecks();
    // Finishing one queued step can queue another, so draining goes on until nothing is left.
    while (Dispatcher.PendingCount() > 0)
        Dispatcher.Drain();
    EXPECT_TRUE(a.IsCompletedSuccessfully());
    // The check itself succeeded, but this caller's token was cancelled meanwhile, so its own task
    // ends as cancelled.
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_TRUE(Firebase->HasDefaultInstance());
    // A new adapter finds the finished check and completes at once, without any draining.
    EXPECT_TRUE(FirebaseAnalyticsAdapter(true).InitializeAsync({}).IsCompletedSuccessfully());
    EXPECT_EQ(Firebase->CheckCount(), 1);
}

TEST_F(FirebaseAnalyticsAdapterTest, AFailedCheckFailsEveryLaterStartButNotTheEvents) {
    Firebase->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    FirebaseAnalyticsAdapter adapter(true);
    const std::string message =
        "Зависимости Firebase недоступны: UnavailableMissing. Firebase Analytics нельзя "
        "использовать до успешной инициализации.";
    // The second call fails with the remembered result: the SDK is checked once and the error is
    // logged once, yet both callers receive the full message.
    for (int call = 0; call < 2; ++call) {
        auto task = adapter.InitializeAsync({});
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const Platform::InvalidOperationError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    EXPECT_EQ(Log.Texts(Platform::LogLevel::Error),
              std::vector<std::string>{"[Orvina.Integrator] " + message});
    EXPECT_EQ(Firebase->CheckCount(), 1);
    EXPECT_FALSE(Firebase->HasDefaultInstance());
    // Sending does not depend on a successful start, so the event still reaches the SDK.
    adapter.SendEvent(AdStartedEvent(AdType::Rewarded, NullableString("refuel")));
    EXPECT_EQ(Firebase->Events().size(), 1u);
}

}  // namespace
}  // namespace Orvina::Integrator
