#pragma once

#include "engine/core/Assets.h"
#include "integrator/settings/TextAssetSource.h"

namespace Orvina::Integrator {

// Shipped text assets through the runtime's asset store, which must outlive this source.
// The store may keep the text; the settings object is still built anew on every load.
class EngineTextAssetSource final : public ITextAssetSource {
public:
    explicit EngineTextAssetSource(Engine::AssetStore& store) : _store(&store) {}
    std::optional<std::string> LoadText(const std::string& name) override;

private:
    Engine::AssetStore* _store;
};

}  // namespace Orvina::Integrator
