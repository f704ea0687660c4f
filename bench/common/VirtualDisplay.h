#pragma once

#include <sys/types.h>

#include <string>

namespace Bench {

// A virtual display (Xvfb) for figures of the window build on a machine without one: while
// DISPLAY is unset, the first free display number from 100 up is started and set as DISPLAY
// for this process and its children; it stops with this object. A display that is already
// set is used as it is.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& screen = "2560x1600x24");
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether a display is set, ours or the caller's.
    bool Usable() const;

private:
    pid_t _server = -1;
};

}  // namespace Bench
