// Drawing in row bands on several threads: every row exactly once, call after call.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/RowBands.hpp"

namespace {

using platform::RowBands;

TEST(RowBandsTest, EveryRowIsDrawnOnceInEachCall) {
    for (const int workers : {0, 1, 3}) {
        RowBands bands(workers);
        constexpr size_t rows = 1000;
        // Many calls in a row: a worker that wakes late for one call must not draw in the next.
        for (int call = 0; call < 300; ++call) {
            const int y0 = call % 7, y1 = y0 + 1 + (call * 37) % 990;
            std::vector<int> drawn(rows, 0);
            bands.run(y0, y1, [&](int from, int to) {
                for (int y = from; y < to; ++y) ++drawn[y];
            });
            for (int y = 0; y < static_cast<int>(drawn.size()); ++y)
                ASSERT_EQ(drawn[y], y >= y0 && y < y1 ? 1 : 0)
                    << workers << " workers, call " << call << ", row " << y;
        }
        bands.run(5, 5, [](int, int) { FAIL() << "an empty range has no bands"; });
    }
}

}  // namespace
