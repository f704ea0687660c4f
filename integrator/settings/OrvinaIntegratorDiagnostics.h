#pragma once

#include <string_view>

namespace Orvina::Integrator {

// Development builds are those compiled without NDEBUG.
#ifdef NDEBUG
inline constexpr bool IsDevelopmentBuild = false;
#else
inline constexpr bool IsDevelopmentBuild = true;
#endif

// The library's two log functions; callers write the "[Orvina.Integrator] " prefix
// themselves.
class OrvinaIntegratorDiagnostics {
public:
    OrvinaIntegratorDiagnostics() = delete;

    // One information line, in development builds only. Use ORVINA_INTEGRATOR_LOG so that a
    // release build does not even build the message.
    static void Log(std::string_view message);
    // One warning line, in every build.
    static void LogWarning(std::string_view message);
};

}  // namespace Orvina::Integrator

#ifdef NDEBUG
#define ORVINA_INTEGRATOR_LOG(message) ((void)0)
#else
#define ORVINA_INTEGRATOR_LOG(message) \
    ::Orvina::Integrator::OrvinaIntegratorDiagnostics::Log(message)
#endif
