#include "platform/render/RowBands.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sched.h>
#endif

namespace platform {

namespace {

// More bands than threads, so that a thread the system holds up costs only a band.
constexpr int bandsPerThread = 4;
// Beyond a few threads the memory, not the drawing, is what the bands wait on.
constexpr unsigned maxWorkers = 3;
// A frame's calls come a fraction of a millisecond apart: a worker waits this long awake for the
// next one before it sleeps, since waking a thread costs about as much as a band.
constexpr auto stayAwake = std::chrono::microseconds(200);

inline void pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits awake for what other threads are about to finish; should one of them have lost its core,
// lets it have this one.
template <class Done>
void waitFor(Done done) {
    for (int spins = 0; !done(); ++spins)
        if (spins < 4096)
            pause();
        else
            std::this_thread::yield();
}

}  // namespace

struct RowBands::Impl {
    std::mutex lock;  // joining a call, starting one, sleeping
    std::condition_variable wake;
    std::vector<std::thread> threads;
    bool stopping = false;
    std::atomic<uint64_t> job{0};  // counts the calls; a worker takes part in each once
    int sleepers = 0;
    // The current call, written under the lock while no worker is in one.
    const std::function<void(int, int)>* band = nullptr;
    int y0 = 0, y1 = 0, count = 0;
    std::atomic<int> next{0};
    std::atomic<int> finished{0};  // bands drawn
    std::atomic<int> active{0};    // workers in the current call

    // Draws bands of the current call until none is left; the number drawn.
    int drawBands() {
        int drawn = 0;
        for (int i = next++; i < count; i = next++) {
            const int rows = y1 - y0;
            (*band)(y0 + static_cast<int>(static_cast<int64_t>(rows) * i / count),
                    y0 + static_cast<int>(static_cast<int64_t>(rows) * (i + 1) / count));
            ++drawn;
        }
        return drawn;
    }

    void work() {
        uint64_t seen = 0;
        for (;;) {
            const auto awake = std::chrono::steady_clock::now();
            for (int spins = 0; job.load(std::memory_order_acquire) == seen; ++spins) {
                pause();
                if ((spins & 63) == 63 && std::chrono::steady_clock::now() - awake > stayAwake) break;
            }
            std::unique_lock<std::mutex> held(lock);
            if (job.load(std::memory_order_relaxed) == seen && !stopping) {
                ++sleepers;
                wake.wait(held, [&] { return stopping || job.load(std::memory_order_relaxed) != seen; });
                --sleepers;
            }
            if (stopping) return;
            seen = job.load(std::memory_order_relaxed);
            active.fetch_add(1, std::memory_order_relaxed);
            held.unlock();
            finished.fetch_add(drawBands(), std::memory_order_release);
            active.fetch_sub(1, std::memory_order_release);
        }
    }
};

namespace {

// The cores this process may run on (fewer than the machine's when it is pinned to some); one
// where there are no threads.
unsigned usableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;
#else
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
#endif
}

}  // namespace

RowBands& RowBands::shared() {
    static RowBands bands(static_cast<int>(std::min(usableCores() - 1, maxWorkers)));
    return bands;
}

RowBands::RowBands(int workers) : impl_(std::make_unique<Impl>()) {
    try {
        for (int i = 0; i < workers; ++i) impl_->threads.emplace_back([this] { impl_->work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones there are (or the caller alone) draw.
    }
}

RowBands::~RowBands() {
    {
        std::lock_guard<std::mutex> held(impl_->lock);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    for (auto& t : impl_->threads) t.join();
}

int RowBands::workers() const {
    return static_cast<int>(impl_->threads.size());
}

void RowBands::run(int y0, int y1, const std::function<void(int, int)>& band) {
    if (y0 >= y1) return;
    Impl& m = *impl_;
    if (m.threads.empty()) {
        band(y0, y1);
        return;
    }
    bool sleepers = false;
    {
        std::lock_guard<std::mutex> held(m.lock);
        // A worker that joined the last call late, to find nothing left, still reads it.
        waitFor([&m] { return m.active.load(std::memory_order_acquire) == 0; });
        m.band = &band;
        m.y0 = y0;
        m.y1 = y1;
        m.count = std::min(y1 - y0, (workers() + 1) * bandsPerThread);
        m.next = 0;
        m.finished.store(0, std::memory_order_relaxed);
        m.job.fetch_add(1, std::memory_order_release);
        sleepers = m.sleepers > 0;
    }
    if (sleepers) m.wake.notify_all();
    const int drawn = m.drawBands();
    m.finished.fetch_add(drawn, std::memory_order_relaxed);
    // The bands left are being drawn: waiting awake costs less than being woken.
    waitFor([&m] {
        return m.finished.load(std::memory_order_acquire) == m.count &&
               m.active.load(std::memory_order_acquire) == 0;
    });
}

}  // namespace platform
