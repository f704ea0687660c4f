/*
 * Calls AutoLoader once, at Start, on the first Loader found, or logs a warning when there is
 * none.
 */
#include "game/src/tutorial/TutorialLoader.h"

#include "game/src/cargo/Loader.h"
#include "platform/Log.h"

namespace Gravlen {

void TutorialLoader::Start() {
    if (auto* loader = FindFirstObjectByType<Loader>())
        loader->AutoLoader();
    else
        Platform::Log::Warning("[Tutorial] no crane in this scene for the loading demo");
}

}  // namespace Gravlen
