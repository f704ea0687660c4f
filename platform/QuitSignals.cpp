#include "QuitSignals.h"

namespace Platform {

namespace {

// A signal handler may only touch a lock-free atomic flag; it is the process's own.
volatile std::sig_atomic_t QuitReceived = 0;

void NoteQuit(int) {
    QuitReceived = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    QuitReceived = 0;
    struct sigaction action {};
    action.sa_handler = NoteQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &_previousTerm);
    sigaction(SIGINT, &action, &_previousInt);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGTERM, &_previousTerm, nullptr);
    sigaction(SIGINT, &_previousInt, nullptr);
}

bool QuitSignals::Received() const {
    return QuitReceived != 0;
}

}  // namespace Platform
