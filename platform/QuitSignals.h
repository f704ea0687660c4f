#pragma once

#include <csignal>

namespace Platform {

// While alive, SIGTERM and SIGINT no longer end the process at once: they are noted, and
// the loop that asks Received quits in its own way (saving what a quit saves). The
// previous handlers come back when it goes. One at a time per process.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool Received() const;

private:
    struct sigaction _previousTerm {};
    struct sigaction _previousInt {};
};

}  // namespace Platform
