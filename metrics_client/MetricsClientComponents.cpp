/*
 * Binds the two component types to the names scene files use for them; renaming a string breaks
 * scenes that contain it.
 */
#include "metrics_client/MetricsClientComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "metrics_client/KelvaneClientComponent.h"
#include "metrics_client/KelvaneObjectEnable.h"

namespace KelvaneSdk {

void RegisterMetricsClientComponents(Engine::ComponentRegistry& registry) {
    registry.Register<KelvaneClientComponent>("KelvaneClient");
    registry.Register<KelvaneObjectEnable>("KelvaneObjectEnable");
}

}  // namespace KelvaneSdk
