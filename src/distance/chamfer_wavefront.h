// A wavefront over a band of rows for the chamfer pass kernels. Each row of a pass is a chain:
// a pixel waits for its neighbour along the row, so one row at a time runs at the latency of
// that chain. A row needs of the row before it in pass order only the cells next to the pixels
// it computes, so several rows can run at once, each a little behind the one before it, and the
// chains of the band overlap.
//
// A row is cut into units (runs of pixels) numbered in pass order, the same cuts for every row
// of the band. Unit j of a row may read of the row before it units up to j + 1, and of the rows
// before that no more. At step t row r of the band does unit t - kWavefrontLag * r: the units
// that row r - 1 has done by then are the ones it did up to step t - 1 (through unit j + 1), so
// the units of one step are independent of each other.
#pragma once

#include <cstdint>

namespace ozk {

constexpr int32_t kWavefrontLag = 2;

// Runs the steps of a band of `rows` rows (1 .. kRows) cut into `units` units. `unit(r, j)` does
// unit j of row r on its own. A full band runs the steps in which every row does a unit of
// [midBegin, midEnd) through one call `middle(t0, t1)` of steps t0 .. t1 - 1 (in which row r
// does unit t - kWavefrontLag * r), where the rows can keep their chains in registers.
template <int32_t kRows, class Unit, class Middle>
void runWavefront(int32_t rows, int32_t units, int32_t midBegin, int32_t midEnd, Unit&& unit, Middle&& middle) {
    const int32_t steps = units + kWavefrontLag * (rows - 1);
    auto step = [&](int32_t t) {
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t j = t - kWavefrontLag * r;
            if (j >= 0 && j < units) unit(r, j);
        }
    };
    int32_t t = 0;
    if (rows == kRows) {
        const int32_t t0 = midBegin + kWavefrontLag * (kRows - 1), t1 = midEnd;
        if (t0 < t1) {
            for (; t < t0; ++t) step(t);
            middle(t0, t1);
            t = t1;
        }
    }
    for (; t < steps; ++t) step(t);
}

}  // namespace ozk
