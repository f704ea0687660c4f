/*
 * Turns the library's events and ad revenue records into Firebase log calls. Event names and
 * parameter keys pass the same naming test, but a bad name drops the whole event while a bad key
 * drops just that parameter. Values are converted to the SDK's few kinds on the way. Start-up runs
 * through one task shared by all instances and guarded by a static lock, and each caller waits for
 * it through its own cancellable wrapper.
 */
#include "integrator/integrations/firebase/FirebaseAnalyticsAdapter.h"

#include <cctype>
#include <limits>
#include <type_traits>

#include "integrator/ads/AdRevenueForwarding.h"
#include "integrator/core/Utf16.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Orvina::Integrator {

namespace {

// The length test keeps the loop inside value. The casts to unsigned char matter because tolower
// is undefined for negative char values, which bytes of non-ASCII text can be.
bool StartsWithIgnoringCase(std::string_view value, std::string_view prefix) {
    if (value.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}  // namespace

// The config is read only during this call: the adapter keeps one bool, so later changes to the
// config do not reach it. found is null when no settings asset could be loaded, and that null is
// passed on as it is.
std::shared_ptr<FirebaseAnalyticsAdapter> FirebaseAnalyticsAdapter::FromConfig(
    OrvinaIntegratorRuntimeConfig* config) {
    const auto found = OrvinaIntegratorRuntimeConfig::GivenOrDefault(config);
    return std::make_shared<FirebaseAnalyticsAdapter>(
        AdRevenueForwarding::SendsBannerAdRevenue(found.get()));
}

// ---- Start-up ---------------------------------------------------------------------------

Platform::Task<void> FirebaseAnalyticsAdapter::InitializeAsync(Platform::CancellationToken ct) {
    // A token that is already cancelled yields a failed task without starting the shared check.
    if (ct.IsCancellationRequested()) {
        return Platform::FromException<void>(std::make_exception_ptr(
            Platform::OperationCanceledError("The operation was canceled.")));
    }
    Platform::Task<void> shared;
    {
        // The lock makes the test and the start one step, so two first callers cannot both start a
        // check. The stored task is not cleared when it finishes, so later callers get the same
        // outcome.
        std::lock_guard lock(InitializeLock);
        if (!_initializeTask.IsValid())
            _initializeTask = InitializeFirebaseAsync();
        // Copied under the lock so that the waiting can happen outside it.
        shared = _initializeTask;
    }
    return WaitShared(std::move(shared), ct);
}

// Both arguments are taken by value because a coroutine keeps its by-value parameters in its own
// frame; references could dangle once InitializeAsync has returned. A failure of the shared task
// is rethrown here before the token is looked at.
Platform::Task<void> FirebaseAnalyticsAdapter::WaitShared(Platform::Task<void> shared,
                                                          Platform::CancellationToken ct) {
    co_await shared;
    ct.ThrowIfCancellationRequested();
}

Platform::Task<void> FirebaseAnalyticsAdapter::InitializeFirebaseAsync() {
    auto sdk = FirebaseSdk::Current();
    const DependencyStatus status = co_await sdk->CheckAndFixDependenciesAsync();
    if (status != DependencyStatus::Available) {
        const std::string message =
            "Зависимости Firebase недоступны: " + std::string(ToString(status)) +
            ". Firebase Analytics нельзя использовать до успешной инициализации.";
        Platform::Log::Error("[Orvina.Integrator] " + message);
        throw Platform::InvalidOperationError(message);
    }
    // Reached only with status Available; every other status has thrown above, which fails the
    // shared task for all who wait on it.
    sdk->DefaultInstance();
}

void FirebaseAnalyticsAdapter::ResetForTests() {
    std::lock_guard lock(InitializeLock);
    _initializeTask = {};
}

// ---- Events -----------------------------------------------------------------------------

bool FirebaseAnalyticsAdapter::IsValidAnalyticsName(const NullableString& value,
                                                    NullableString& reason) {
    // Cleared first because the steps below use an empty reason to mean that no rule has failed
    // yet. Rules run in order and the first failure wins: "1ad" fails on its first letter, "ad-1"
    // on the hyphen, "ad_1" passes.
    reason.reset();
    if (!value || IsBlank(*value)) {
        reason = "имя не заполнено";
    } else if (Utf16Length(*value) > MaxNameLength) {
        // Length is counted in UTF-16 units, not bytes: 40 Latin letters pass, 41 fail.
        reason = "имя длиннее 40 символов";
    } else if (!IsAsciiLetter(value->front())) {
        reason = "имя должно начинаться с латинской буквы";
    } else {
        // Starts at 1 because the first character was tested above. Non-ASCII text fails here too,
        // since its UTF-8 bytes lie outside the accepted ranges.
        for (std::size_t i = 1; i < value->size() && !reason; ++i) {
            const char c = (*value)[i];
            if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_')
                reason = "разрешены только латинские буквы, цифры и подчёркивание";
        }
        if (!reason) {
            // The underscore is part of each prefix and case is ignored: "GA_start" is refused,
            // "game_start" is accepted.
            for (std::string_view prefix : {"firebase_", "google_", "ga_"}) {
                if (StartsWithIgnoringCase(*value, prefix))
                    reason = "префиксы firebase_, google_ и ga_ зарезервированы";
            }
        }
    }
    return !reason;
}

std::vector<FirebaseParameter> FirebaseAnalyticsAdapter::BuildParameters(
    const ParameterMap* source) {
    std::vector<FirebaseParameter> parameters;
    if (!source || source->Empty())
        return parameters;
    parameters.reserve(std::min(source->Size(), MaxParameters));
    for (const auto& [key, value] : *source) {
        // The limit counts parameters kept, not entries seen, so a skipped key uses up no place.
        // The test comes before the key is checked, so the warning appears only when an entry is
        // left over after the 25th kept one.
        if (parameters.size() == MaxParameters) {
            Platform::Log::Warning(
                "[Orvina.Integrator] Firebase принимает не более 25 параметров события; "
                "остальные пропущены.");
            break;
        }
        NullableString reason;
        if (!IsValidAnalyticsName(key, reason)) {
            Platform::Log::Warning("[Orvina.Integrator] Параметр Firebase '" + key +
                                   "' пропущен: " + *reason);
            continue;
        }
        parameters.push_back(BuildParameter(key, value));
    }
    return parameters;
}

FirebaseParameter FirebaseAnalyticsAdapter::BuildParameter(const std::string& key,
                                                           const Value& value) {
    FirebaseParameter parameter{key, std::string()};
    // The order of the branches matters: bool and uint64_t are integral types too and must be
    // caught before the general integer branch.
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                parameter.Value = std::string();
            } else if constexpr (std::is_same_v<T, bool>) {
                parameter.Value = std::int64_t{v ? 1 : 0};
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                // Values above the signed maximum would change sign in a cast, so they go as text:
                // 9223372036854775808 becomes the string "9223372036854775808".
                if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    parameter.Value = static_cast<std::int64_t>(v);
                else
                    parameter.Value = std::to_string(v);
            } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, char>) {
                parameter.Value = static_cast<std::int64_t>(v);
            } else if constexpr (std::is_floating_point_v<T>) {
                parameter.Value = static_cast<double>(v);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                parameter.Value = v.ToDouble();
            } else if constexpr (std::is_same_v<T, std::shared_ptr<const ParameterMap>> ||
                                 std::is_same_v<T, std::shared_ptr<const MapList>>) {
                // The pointer is shared, so nested maps and lists are not copied, and their keys
                // are not tested against the naming rules here.
                parameter.Value = v;
            } else {
                parameter.Value = FormatInvariant(value, "");
            }
        },
        value.Get());
    return parameter;
}

void FirebaseAnalyticsAdapter::SendEvent(const Event& event) {
    const std::string name(event.Name());
    NullableString reason;
    if (!IsValidAnalyticsName(name, reason)) {
        Platform::Log::Warning("[Orvina.Integrator] Событие Firebase '" + name +
                               "' не отправлено: " + *reason);
        return;
    }
    FirebaseSdk::Current()->LogEvent(name, BuildParameters(&event.Parameters()));
}

void FirebaseAnalyticsAdapter::SendAdRevenue(const AdRevenueInfo& adRevenueInfo) {
    if (!AdRevenueForwarding::ShouldForward(adRevenueInfo.AdType, _sendBannerAdRevenue)) {
        // The flag belongs to the instance, so each adapter explains the skipped impressions once
        // rather than on every one.
        if (!_bannerAdRevenueSkipLogged) {
            _bannerAdRevenueSkipLogged = true;
            Platform::Log::Info(
                "[Orvina.Integrator] Banner ad revenue to Firebase is off in settings, banner "
                "impressions are not logged as ad_impression.");
        }
        return;
    }
    // The record's own fields go as they are, past the naming rules and the limit.
    const std::vector<FirebaseParameter> parameters{
        {"ad_platform", adRevenueInfo.AdPlatform},
        {"ad_source", adRevenueInfo.AdSource},
        {"ad_format", ToString(adRevenueInfo.AdType)},
        {"ad_unit_name", adRevenueInfo.AdUnitName},
        {"currency", adRevenueInfo.Currency},
        {"value", adRevenueInfo.Revenue.ToDouble()},
        {"placement", TextOrEmpty(adRevenueInfo.Placement)},
    };
    FirebaseSdk::Current()->LogEvent("ad_impression", parameters);
}

}  // namespace Orvina::Integrator
