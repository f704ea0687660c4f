/*
 * Ties an object's active state to one boolean configuration key, listening from Awake until
 * OnDestroy.
 */
#include "metrics_client/KelvaneObjectEnable.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "metrics_client/Kelvane.h"
#include "metrics_client/KelvaneConfig.h"

namespace KelvaneSdk {

void KelvaneObjectEnable::Awake() {
    Kelvane::WatchConfig(ConfigCallback::Of<&KelvaneObjectEnable::OnConfigChanged>(*this));
}

void KelvaneObjectEnable::OnDestroy() {
    // Names the same method and object as Awake, so the two calls describe one listener.
    Kelvane::UnwatchConfig(ConfigCallback::Of<&KelvaneObjectEnable::OnConfigChanged>(*this));
}

void KelvaneObjectEnable::OnConfigChanged(const KelvaneConfig& config) {
    bool value = false;
    // A missing or non-boolean key hides the object, just as false does.
    Object().SetActive(config.TryGetBool(ConfigKey, value) && value);
}

void KelvaneObjectEnable::Read(Engine::FieldReader& fields) {
    fields.Field("ConfigKey", ConfigKey);
}

}  // namespace KelvaneSdk
