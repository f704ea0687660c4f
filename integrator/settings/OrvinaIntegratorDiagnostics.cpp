/*
 * Forwards messages to the platform log; information lines are compiled out when NDEBUG is
 * defined, warnings stay.
 */
#include "integrator/settings/OrvinaIntegratorDiagnostics.h"

#include "platform/Log.h"

namespace Orvina::Integrator {

void OrvinaIntegratorDiagnostics::Log(std::string_view message) {
    if constexpr (IsDevelopmentBuild)
        Platform::Log::Info(message);
}

void OrvinaIntegratorDiagnostics::LogWarning(std::string_view message) {
    Platform::Log::Warning(message);
}

}  // namespace Orvina::Integrator
