/*
 * Points the stderr descriptor itself at /dev/null and later back at a saved duplicate, which also
 * catches output written without stdio.
 */
#include "platform/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace Platform {

QuietStderr::QuietStderr() {
    // Text buffered earlier still reaches the real stderr.
    std::fflush(stderr);
    _saved = dup(STDERR_FILENO);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (_saved < 0 || sink < 0) {
        if (sink >= 0)
            close(sink);
        return;
    }
    dup2(sink, STDERR_FILENO);
    close(sink);
}

QuietStderr::~QuietStderr() {
    // -1 means dup failed and nothing was redirected.
    if (_saved < 0)
        return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
}

}  // namespace Platform
