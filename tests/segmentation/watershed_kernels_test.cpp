// The watershed distance method's sweep kernels called one by one: row ranges cut into pieces,
// one-row ranges whose direction argument decides the sweep direction, the change count added to
// the named counter slot only, and marker steps in labels. Driven in the method's order over
// pieces, they must give the labels and costs of the export, which runs each sweep as one range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ozkcv.h"
#include "segmentation/watershed.h"
#include "support/scalar.h"

namespace {

using namespace ozk;

template <class T>
struct Kernels {
    WatershedFirstSweepKernel<T> first;
    WatershedLaterSweepKernel<T> back, sweep;
};
const Kernels<uint8_t> kKernels8[3] = {
    {watershedFirst4Kernel_8u_C1, watershedBack4Kernel_8u_C1, watershedSweep4Kernel_8u_C1},
    {watershedFirst8Kernel_8u_C1, watershedBack8Kernel_8u_C1, watershedSweep8Kernel_8u_C1},
    {watershedFirstFmKernel_8u_C1, watershedBackFmKernel_8u_C1, watershedSweepFmKernel_8u_C1},
};
const Kernels<uint16_t> kKernels16[3] = {
    {watershedFirst4Kernel_8u16u_C1, watershedBack4Kernel_8u16u_C1, watershedSweep4Kernel_8u16u_C1},
    {watershedFirst8Kernel_8u16u_C1, watershedBack8Kernel_8u16u_C1, watershedSweep8Kernel_8u16u_C1},
    {watershedFirstFmKernel_8u16u_C1, watershedBackFmKernel_8u16u_C1, watershedSweepFmKernel_8u16u_C1},
};

// Neighbour set (0: 4, 1: 8, 2: eikonal), norm and weights of one case.
struct SetCase {
    int set;
    int norm;
    int32_t wo, wd;
};
const SetCase kSets[] = {
    {0, ozkMetricCityBlock, 0, 0},
    {1, ozkMetricChessboard, 0, 0},
    {1, ozkMetricEuclid, 10, 14},
    {2, ozkMetricEikonal, 63, 0},
};

template <class T>
void sweepPieces() {
    ozktest::Rng rng(131);
    for (const SetCase& sc : kSets) {
        for (int rep = 0; rep < 12; ++rep) {
            const int w = rng.uniformInt(2, 21), h = rng.uniformInt(2, 9);
            const int ms = w + rng.uniformInt(0, 3);  // marker step in labels
            const int d = (w + 31) / 32 * 32;
            SCOPED_TRACE(testing::Message() << "set " << sc.set << " norm " << sc.norm << " " << w << "x" << h);
            std::vector<uint8_t> src(std::size_t(w) * h);
            for (auto& v : src) v = uint8_t(rng.uniformInt(0, 6) * 9);
            std::vector<T> mk(std::size_t(ms) * h, T(0));
            for (int k = 0; k < 1 + rep % 3; ++k) mk[std::size_t(rng.uniformInt(0, h - 1)) * ms + rng.uniformInt(0, w - 1)] = T(k + 1);

            // The export's result.
            std::vector<T> ref = mk;
            int32_t size = 0;
            if constexpr (sizeof(T) == 1)
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u_C1R({w, h}, &size));
            else
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershedGetBufferSize_8u16u_C1R({w, h}, &size));
            std::vector<uint8_t> buf(std::size_t(size) + 32);
            uint8_t* al = buf.data() + (32 - reinterpret_cast<uintptr_t>(buf.data()) % 32) % 32;
            const int ms8 = ms * int(sizeof(T));
            if constexpr (sizeof(T) == 1)
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u_C1IR(src.data(), w, ref.data(), ms8, {w, h},
                                                                         sc.norm, ozkWatershedByDistance, al));
            else
                ASSERT_EQ(ozkResultNoError, ozkiSegmentWatershed_8u16u_C1IR(src.data(), w, ref.data(), ms8, {w, h},
                                                                            sc.norm, ozkWatershedByDistance, al));
            std::vector<int32_t> refCost(std::size_t(d) * h);
            std::memcpy(refCost.data(), al, refCost.size() * 4);

            // The same by the kernels, over pieces.
            std::vector<int32_t> cost(std::size_t(d) * h);
            std::vector<uint8_t> state(std::size_t(d) * h, 9), pending(std::size_t(d) * (h + 2), 0), flags(std::size_t(h) + 2, 1);
            const int32_t off[10] = {0, 1, 1 - ms, -ms, -ms - 1, -1, ms - 1, ms, ms + 1, 0};
            // Row 0 as the driver makes it: seeds at their grey level, then one pass each way.
            for (int x = 0; x < w; ++x) {
                cost[std::size_t(x)] = mk[std::size_t(x)] != 0 ? int32_t(src[std::size_t(x)]) << 23 : 0x7FC00000;
                if (mk[std::size_t(x)] != 0) state[std::size_t(x)] = 0;
            }
            auto step = [&](int x, int from, uint8_t code, bool conditional) {
                const int32_t c = std::max(cost[std::size_t(from)] + sc.wo + 1, int32_t(src[std::size_t(x)]) << 23);
                if (conditional && !(c < cost[std::size_t(x)])) return;
                mk[std::size_t(x)] = mk[std::size_t(from)];
                cost[std::size_t(x)] = c;
                state[std::size_t(x)] = code;
            };
            for (int x = 1; x < w; ++x)
                if (state[std::size_t(x)] != 0) step(x, x - 1, 5, false);
            for (int x = w - 2; x >= 0; --x)
                if (state[std::size_t(x)] != 0) step(x, x + 1, 1, true);

            const Kernels<T>* table;
            if constexpr (sizeof(T) == 1)
                table = kKernels8;
            else
                table = kKernels16;
            const Kernels<T>& k = table[sc.set];
            const int cut = rng.uniformInt(1, h - 1);
            k.first(7, src.data(), w, mk.data(), ms, state.data(), cost.data(), d, w, h, 1, cut, sc.wo, sc.wd);
            if (cut < h - 1)
                k.first(7, src.data(), w, mk.data(), ms, state.data(), cost.data(), d, w, h, cut + 1, h - 1, sc.wo, sc.wd);
            int32_t counters[3] = {100, 1, 200};
            uint8_t* fl = flags.data() + 1;
            // Back sweep one row at a time, each a one-row range named backward.
            for (int y = h - 2; y >= 0; --y)
                k.back(1, src.data(), w, mk.data(), ms, state.data(), pending.data(), cost.data(), d, w, h, y, y, sc.wo,
                       sc.wd, fl, off, counters, -1);
            int loops = 0;
            do {
                for (int y = 1; y < h; ++y)
                    k.sweep(1, src.data(), w, mk.data(), ms, state.data(), pending.data(), cost.data(), d, w, h, y, y,
                            sc.wo, sc.wd, fl, off, counters, 1);
                counters[1] = 0;
                // Backward: the top part as one range, the rest row by row.
                const int mid = (h - 2) / 2;
                for (int y = h - 2; y > mid; --y)
                    k.sweep(1, src.data(), w, mk.data(), ms, state.data(), pending.data(), cost.data(), d, w, h, y, y,
                            sc.wo, sc.wd, fl, off, counters, -1);
                k.sweep(1, src.data(), w, mk.data(), ms, state.data(), pending.data(), cost.data(), d, w, h, mid, 0,
                        sc.wo, sc.wd, fl, off, counters, -1);
                ASSERT_LT(++loops, 1000);
            } while (counters[1] != 0);
            EXPECT_EQ(counters[0], 100);
            EXPECT_EQ(counters[2], 200);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(cost[std::size_t(y) * d + x], refCost[std::size_t(y) * d + x]) << x << "," << y;
                    ASSERT_EQ(mk[std::size_t(y) * ms + x], ref[std::size_t(y) * ms + x]) << x << "," << y;
                }
        }
    }
}

TEST(WatershedKernels, PiecesGiveTheMethodsResult) {
    sweepPieces<uint8_t>();
    sweepPieces<uint16_t>();
}

// A one-row range runs in the direction the argument names: row 1 of three takes its label from
// the seed above it in a forward sweep and from the seed below it in a backward one; the changed
// row counts once in the named slot, flags its neighbours and clears its own flag.
TEST(WatershedKernels, OneRowRangeFollowsTheDirection) {
    const int w = 3, h = 3, d = 32;
    const std::vector<uint8_t> src(std::size_t(w) * h, 0);
    const int32_t off[10] = {0, 1, 1 - w, -w, -w - 1, -1, w - 1, w, w + 1, 0};
    for (int direction : {1, -1}) {
        for (bool repeated : {false, true}) {
            std::vector<uint8_t> mk = {5, 0, 0, 0, 0, 0, 6, 0, 0};
            std::vector<int32_t> cost(std::size_t(d) * h, 0x7FC00000);
            std::vector<uint8_t> state(std::size_t(d) * h, 9), pending(std::size_t(d) * (h + 2), 0), flags(h + 2, 0);
            for (int y : {0, 2}) cost[std::size_t(y) * d] = 0, state[std::size_t(y) * d] = 0;
            flags[2] = 1;  // row 1
            for (int x = 0; x < w; ++x) pending[std::size_t(2) * d + x] = 1;
            int32_t counters[2] = {0, 0};
            const auto kernel = repeated ? watershedSweep4Kernel_8u_C1 : watershedBack4Kernel_8u_C1;
            kernel(1, src.data(), w, mk.data(), w, state.data(), pending.data(), cost.data(), d, w, h, 1, 1, 0, 0,
                   flags.data() + 1, off, counters, direction);
            const uint8_t want = direction > 0 ? 5 : 6;
            EXPECT_EQ((std::vector<uint8_t>{want, want, want}), std::vector<uint8_t>(mk.begin() + 3, mk.begin() + 6))
                << direction << " " << repeated;
            EXPECT_EQ(cost[std::size_t(d)], 1);
            EXPECT_EQ(state[std::size_t(d)], direction > 0 ? 3 : 7);
            EXPECT_EQ(counters[0], 0);
            EXPECT_EQ(counters[1], 1);
            EXPECT_EQ((std::vector<uint8_t>{0, 1, 0, 1, 0}), flags);
        }
    }
}

}  // namespace
