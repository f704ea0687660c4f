#pragma once

namespace Platform {

// While alive, the process's standard error goes nowhere: for calls into system libraries
// that print their own diagnostics (sound and display probing) where one line of ours says
// it better. Keep the scope to that call; other threads' output is lost meanwhile too.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

}  // namespace Platform
