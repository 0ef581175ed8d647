#include "platform/render/RowBands.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {

// More bands than threads, so that a thread the system holds up costs only a band.
constexpr int bandsPerThread = 4;
// Beyond a few threads the copy to the screen, not the drawing, is what a frame waits on.
constexpr unsigned maxWorkers = 3;

}  // namespace

struct RowBands::Impl {
    std::mutex lock;
    std::condition_variable wake, done;
    std::vector<std::thread> threads;
    bool stopping = false;
    uint64_t job = 0;  // counts the calls; a worker takes part in each once
    // The current call.
    const std::function<void(int, int)>* band = nullptr;
    int y0 = 0, y1 = 0, count = 0;
    std::atomic<int> next{0};
    int finished = 0;  // bands drawn, under the lock
    int active = 0;    // workers in the current call, under the lock: the call waits for them

    // Draws bands of the current call until none is left; the number drawn.
    int drawBands() {
        int drawn = 0;
        for (int i = next++; i < count; i = next++) {
            const int rows = y1 - y0;
            band->operator()(y0 + static_cast<int>(static_cast<int64_t>(rows) * i / count),
                             y0 + static_cast<int>(static_cast<int64_t>(rows) * (i + 1) / count));
            ++drawn;
        }
        return drawn;
    }

    void work() {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            wake.wait(held, [&] { return stopping || job != seen; });
            if (stopping) return;
            seen = job;
            ++active;
            held.unlock();
            const int drawn = drawBands();
            held.lock();
            finished += drawn;
            if (--active == 0 && finished == count) done.notify_one();
        }
    }
};

RowBands& RowBands::shared() {
#if defined(__EMSCRIPTEN__)
    static RowBands bands(0);
#else
    static RowBands bands(static_cast<int>(std::min(std::max(std::thread::hardware_concurrency(), 1u) - 1, maxWorkers)));
#endif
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
    {
        std::lock_guard<std::mutex> held(m.lock);
        m.band = &band;
        m.y0 = y0;
        m.y1 = y1;
        m.count = std::min(y1 - y0, (workers() + 1) * bandsPerThread);
        m.next = 0;
        m.finished = 0;
        ++m.job;
    }
    m.wake.notify_all();
    const int drawn = m.drawBands();
    std::unique_lock<std::mutex> held(m.lock);
    m.finished += drawn;
    // Also for workers that came late and found nothing left: the next call may not change what
    // they read.
    m.done.wait(held, [&] { return m.finished == m.count && m.active == 0; });
    m.band = nullptr;
}

}  // namespace platform
