/*
 * Fetches an asset's text by name, or nothing when the store returns no asset.
 */
#include "integrator/settings/EngineTextAssetSource.h"

namespace Orvina::Integrator {

std::optional<std::string> EngineTextAssetSource::LoadText(const std::string& name) {
    const auto asset = _store->LoadText(name);
    if (!asset)
        return std::nullopt;
    return asset->Text;
}

}  // namespace Orvina::Integrator
