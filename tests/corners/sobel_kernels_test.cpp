// The four derivative kernel tables, every slot against a tap model: Sobel x / y (3x3 and 5x5),
// Scharr, Prewitt and the two diagonal differences, on ROIs inside guarded planes (only the r
// pixels around the area are readable), widths through every group and tail, the 32f kernels in
// place as well, scratch of exactly the documented size against a guard page.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "corners/sobel_border.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

// Taps of slot k as column weights (rows y - r .. y + r) times row weights (columns x - r .. x + r);
// slots 6 and 7 are the diagonal differences.
struct Taps {
    int r;
    std::vector<int> col, row;
};
Taps tapsOf(int slot, bool five) {
    switch (slot) {
        case 0: return five ? Taps{2, {1, 4, 6, 4, 1}, {1, 2, 0, -2, -1}} : Taps{1, {1, 2, 1}, {1, 0, -1}};
        case 1: return five ? Taps{2, {-1, -2, 0, 2, 1}, {1, 4, 6, 4, 1}} : Taps{1, {-1, 0, 1}, {1, 2, 1}};
        case 2: return {1, {3, 10, 3}, {-1, 0, 1}};
        case 3: return {1, {-1, 0, 1}, {3, 10, 3}};
        case 4: return {1, {1, 1, 1}, {1, 0, -1}};
        case 5: return {1, {-1, 0, 1}, {1, 1, 1}};
        default: return {1, {}, {}};
    }
}

template <class S>
int model(const GuardedImage<S>& s, int slot, bool five, int x, int y) {
    if (slot == 6) return int(s.at(x, y)) - int(s.at(x - 1, y - 1));
    if (slot == 7) return int(s.at(x, y)) - int(s.at(x + 1, y - 1));
    const Taps t = tapsOf(slot, five);
    int sum = 0;
    for (int j = -t.r; j <= t.r; ++j)
        for (int i = -t.r; i <= t.r; ++i) sum += t.col[j + t.r] * t.row[i + t.r] * int(s.at(x + i, y + j));
    return sum;
}

// Scratch floats a 32f kernel of the slot is given for a row of w pixels: rows of 4w bytes rounded
// up to 32, two for the 3x3 kernels and four for the 5x5 ones; one row of w + 2 floats for the
// diagonal differences.
std::size_t scratchFloats(int slot, int r, int w) {
    const std::size_t row = (std::size_t(w) + 7) / 8 * 8;
    if (slot <= 5) return 2 * std::size_t(r) * row;
    return std::size_t(w) + 2;
}

const int kWidths[] = {1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 23, 33};
const int kHeights[] = {1, 2, 5};

// Every slot of one table over every width and height against the model; run(slot, src, dst,
// w, h, mask, scratch) calls the entry. The 32f kernels also run in place.
template <class S, class D, class Run>
void checkTable(const char* name, ozktest::Rng& rng, Run run) {
    constexpr bool k32f = sizeof(S) == 4;
    for (int slot = 0; slot < 8; ++slot) {
        for (bool five : {false, true}) {
            if (five && slot > 1) continue;
            const int r = five ? 2 : 1, mask = five ? ozkFixedMask5x5 : ozkFixedMask3x3;
            for (int w : kWidths)
                for (int h : kHeights) {
                    SCOPED_TRACE(testing::Message() << name << " slot " << slot << " mask " << mask << " " << w << "x" << h);
                    // Random values, or 255 on one side of a vertical edge so the largest magnitudes show up.
                    GuardedImage<S> src(w, h, 1, r, r, k32f ? 0 : w % 2);
                    const int pattern = rng.uniformInt(0, 2);
                    src.fillAll([&](int x, int, int) {
                        return S(pattern == 0 ? rng.uniformInt(0, 255) : (x < w / 2) == (pattern == 1) ? 255 : 0);
                    });
                    GuardedImage<D> dst(w, h, 1, 1 + w % 3, 1);
                    GuardedBuffer scratch(scratchFloats(slot, r, w) * 4);
                    run(slot, src.roi(), src.step(), dst.roi(), dst.step(), w, h, mask, scratch.as<float>());
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) ASSERT_EQ(D(model(src, slot, five, x, y)), dst.at(x, y)) << x << "," << y;
                    ASSERT_TRUE(dst.outsideUnchanged());
                    ASSERT_TRUE(src.outsideUnchanged());
                    if constexpr (k32f) {
                        // In place: the same values, nothing around the area written.
                        GuardedImage<S> img(w, h, 1, r, r);
                        img.fillAll([&](int x, int y, int) { return src.at(x, y); });
                        run(slot, img.roi(), img.step(), img.roi(), img.step(), w, h, mask, scratch.as<float>());
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x)
                                ASSERT_EQ(D(model(src, slot, five, x, y)), img.at(x, y)) << "in place " << x << "," << y;
                        ASSERT_TRUE(img.outsideUnchanged());
                    }
                }
        }
    }
}

TEST(SobelKernelTables, Every32fSlotMatchesTheTaps) {
    ozktest::Rng rng(3);
    for (const auto* table : {ozk::sobelStripKernelTable_32f, ozk::sobelKernelTable_32f})
        checkTable<float, float>(table == ozk::sobelKernelTable_32f ? "main" : "strip", rng,
                                 [&](int slot, const float* s, int ss, float* d, int ds, int w, int h, int mask,
                                     float* t) { table[slot](s, ss, d, ds, w, h, mask, t); });
}

TEST(SobelKernelTables, Every8u16sSlotMatchesTheTaps) {
    ozktest::Rng rng(5);
    for (const auto* table : {ozk::sobelStripKernelTable_8u16s, ozk::sobelKernelTable_8u16s})
        checkTable<uint8_t, int16_t>(table == ozk::sobelKernelTable_8u16s ? "main" : "strip", rng,
                                     [&](int slot, const uint8_t* s, int ss, int16_t* d, int ds, int w, int h,
                                         int mask, float*) { table[slot](s, ss, d, ds, w, h, mask); });
    // The diagonal strip kernels serve both 8u16s tables.
    EXPECT_EQ(ozk::sobelStripKernelTable_8u16s[6], ozk::sobelKernelTable_8u16s[6]);
    EXPECT_EQ(ozk::sobelStripKernelTable_8u16s[7], ozk::sobelKernelTable_8u16s[7]);
}

// The 5x5 partial kernels: one group of eight, the first n stored and nothing after them.
TEST(SobelKernelTables, PartialGroupsStoreOnlyTheirPixels) {
    ozktest::Rng rng(9);
    for (int n = 1; n <= 8; ++n) {
        GuardedImage<uint8_t> src(n, 1, 1, 2, 2);
        src.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
        for (int dir = 0; dir < 2; ++dir) {
            GuardedImage<int16_t> dst(n, 1, 1, 3, 0);
            (dir == 0 ? ozk::sobelVert5PartialKernel_8u16s : ozk::sobelHoriz5PartialKernel_8u16s)(src.roi(), src.step(),
                                                                                               dst.roi(), n);
            for (int x = 0; x < n; ++x) ASSERT_EQ(model(src, dir, true, x, 0), dst.at(x, 0)) << n << " " << x;
            ASSERT_TRUE(dst.outsideUnchanged());
        }
    }
}

}  // namespace
