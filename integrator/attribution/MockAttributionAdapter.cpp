#include "integrator/attribution/MockAttributionAdapter.h"

#include <string>

#include "platform/Log.h"

namespace Orvina::Integrator {

void MockAttributionAdapter::SendAttributionEvent(const AttributionEvent& event) {
    // Find gives null for a missing key, which is then logged as empty text.
    const Value* adId = event.Parameters().Find("adId");
    Platform::Log::Info("[MockAttribution] SendAttributionEvent: adId=" +
                        (adId ? FormatInvariant(*adId, "") : std::string()));
}

Platform::Task<AttributionProviderResult> UnavailableAttributionProvider::GetAttributionAsync(
    std::chrono::milliseconds, Platform::CancellationToken ct) {
    // Checked first, so a cancelled caller sees Cancelled and not Unavailable.
    if (ct.IsCancellationRequested())
        return Platform::FromResult(AttributionProviderResult::Cancelled(""));
    return Platform::FromResult(
        AttributionProviderResult::Unavailable(std::string(DefaultMessage)));
}

}  // namespace Orvina::Integrator
