#include "app/StopSignals.hpp"

#include <atomic>

namespace app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Lock-free, so the handler may touch it.
std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onStopSignal(int) {
    stopRequested.store(true, std::memory_order_relaxed);
}

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way go on: a scene file read half by a stop would look broken.
    action.sa_flags = SA_RESTART;
    bool nested = false;
    for (int i = 0; i < 3; ++i) {
        sigaction(kSignals[i], &action, &previous_[i]);
        nested = nested || previous_[i].sa_handler == onStopSignal;
    }
    // Inside another one (main's, then the game's own) a stop that already came must stay seen.
    if (!nested) stopRequested.store(false);
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::requested() {
    return stopRequested.load(std::memory_order_relaxed);
}

}  // namespace app
