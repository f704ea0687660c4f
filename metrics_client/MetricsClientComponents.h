#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace KelvaneSdk {

// Lets scene files name "KelvaneClient" and "KelvaneObjectEnable".
void RegisterMetricsClientComponents(Engine::ComponentRegistry& registry);

}  // namespace KelvaneSdk
