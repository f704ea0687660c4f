#pragma once

#include "engine/core/Component.h"
#include "game/src/startup/ServiceSettings.h"
#include "metrics_client/ConfigCallback.h"

namespace Gravlen {

// Starts the metrics client and watches its remote configuration, of which the game uses
// nothing yet. Persistent; one per run.
class KelvaneManager : public Engine::Component {
public:
    // Kelvane.Initialize with the settings' address and credentials at level Info. Both
    // start-up objects call it; the second call only makes the client say so.
    static void InitializeKelvane(const ServiceSettings& InSettings);
    // The one configuration callback of the process.
    static const KelvaneSdk::ConfigCallback& ConfigChanged();

protected:
    void Start() override;
};

}  // namespace Gravlen
