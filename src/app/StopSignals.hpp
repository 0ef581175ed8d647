#pragma once
#include <csignal>

namespace app {

// The endings the system asks for: SIGTERM and SIGINT (a service manager, Ctrl+C) and SIGHUP (the
// terminal or session closing). While installed, they only raise a flag that the frame loop reads, so
// the game ends its last frame, flushes the save and exits 0 as for a closed window. The previous
// handlers come back when this goes away. Made as the very first thing of the process, so that a stop
// during start-up is no different; one made inside another keeps a stop that already came.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // One of the signals arrived since this was made.
    static bool requested();

private:
    struct sigaction previous_[3];
};

}  // namespace app
