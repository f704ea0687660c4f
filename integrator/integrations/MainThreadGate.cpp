/*
 * Runs work at once or queues it for the main thread; when queued, Run may return before the work
 * has run.
 */
#include "integrator/integrations/MainThreadGate.h"

#include "platform/MainThreadDispatcher.h"

namespace Orvina::Integrator {

void MainThreadGate::Run(std::function<void()> work) {
    auto* dispatcher = Platform::MainThreadDispatcher::Current();
    if (dispatcher && !dispatcher->IsMainThread()) {
        dispatcher->Post(std::move(work));
        return;
    }
    work();
}

}  // namespace Orvina::Integrator
