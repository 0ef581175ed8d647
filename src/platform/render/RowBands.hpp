#pragma once
#include <functional>
#include <memory>

namespace platform {

// Runs one piece of drawing over a range of target rows, split into bands that a few kept worker
// threads and the caller take in turn. Bands never share a row, so what each draws is what one
// thread drawing them all would. Where no thread can be had (or only one core), the caller draws
// every band itself.
class RowBands {
public:
    // The one set of workers the drawing shares, made on first use.
    static RowBands& shared();
    // `workers`: threads besides the caller (0: the caller alone).
    explicit RowBands(int workers);
    ~RowBands();
    RowBands(const RowBands&) = delete;
    RowBands& operator=(const RowBands&) = delete;

    // Calls `band(from, to)` over [y0, y1) in bands and returns once all are drawn. One call at a
    // time: drawing happens on one thread.
    void run(int y0, int y1, const std::function<void(int, int)>& band);
    int workers() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
