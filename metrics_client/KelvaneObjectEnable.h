#pragma once

#include <string>

#include "engine/core/Component.h"

namespace KelvaneSdk {

class KelvaneConfig;

// Shows its object while the configuration's boolean ConfigKey is true, hides it otherwise.
// Stays registered while hidden, so a later configuration can show it again.
class KelvaneObjectEnable final : public Engine::Component {
public:
    std::string ConfigKey;

    void OnConfigChanged(const KelvaneConfig& config);
    void Read(Engine::FieldReader& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace KelvaneSdk
