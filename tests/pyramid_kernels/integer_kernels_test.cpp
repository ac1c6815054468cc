// The 16u and 8u smoothing kernels against the whole-image scalar model: widths around every
// block boundary, full-range and sharpening inputs, guarded source rows, ring and edge canaries.
#include <gtest/gtest.h>

#include "kernel_fixture.h"

using namespace pyrtest;
using ozk::PyramidDownKernelState;

namespace {

template <class S, class W>
using KernelFn = void (*)(const S*, int32_t, W*, PyramidDownKernelState*, int32_t, int32_t, int32_t, int32_t,
                          int32_t, int32_t, int32_t);

template <class S, class W>
struct IntCase {
    const char* name;
    KernelFn<S, W> fn;
    int nc;
    int tapsKind;  // 3, 5 or 0 (any length)
};

template <class S, class W>
constexpr int kHShift = sizeof(S) == 2 ? 10 : 8;
template <class S, class W>
constexpr int kShift = sizeof(S) == 2 ? 11 : 15;

// Taps (centre first) of a binomial-like kernel of radius r scaled to `unit`, and a sharpening one.
std::vector<int16_t> smoothTaps(int r, int unit) {
    std::vector<double> c(r + 1);
    double sum = 0;
    for (int d = 0; d <= r; ++d) {
        c[d] = std::exp(-0.5 * d * d / (0.35 * r * r + 0.3));
        sum += d ? 2 * c[d] : c[d];
    }
    std::vector<int16_t> t(r + 1);
    for (int d = 0; d <= r; ++d) t[d] = int16_t(c[d] / sum * unit);
    return t;
}
std::vector<int16_t> sharpTaps(int r, int unit) {
    std::vector<int16_t> t(r + 1);
    t[0] = int16_t(3 * unit);
    for (int d = 1; d <= r; ++d) t[d] = int16_t(d % 2 ? -unit : unit / 2);
    return t;
}

template <class S, class W>
void runAndCompare(const IntCase<S, W>& k, int K, int w, int h, const std::vector<int16_t>& taps, uint32_t seed,
                   bool plainWork = false) {
    const int r = K / 2, n = w * k.nc;
    ozktest::GuardedImage<S> img(w, h, k.nc, 0, 0, 3 * int(sizeof(S)));
    ozktest::Rng rng(seed);
    img.fillRoi([&](int, int, int) { return rng.value<S>(); });
    const int workStep = (n + 7) & ~7;
    WorkImage<W> work(n, workStep, h, plainWork ? 0 : 1);
    KernelBox box(K, n, 4, 3 * r * k.nc, sizeof(S));
    box.setTaps16(taps);
    const int srcStep = img.step() / int(sizeof(S));
    k.fn(img.roi(), srcStep, work.data(), box.state(), workStep, w, h, K, kShift<S, W>, 3, 0);
    const auto H = intHorizontal(img.roi(), srcStep, w, h, k.nc, r, taps, kHShift<S, W>);
    for (int y = 0; y < h; ++y)
        for (int e = 0; e < n; ++e) {
            const W want = intVertical<W>(H, y, e, n, r, taps, k.tapsKind, kShift<S, W>);
            ASSERT_EQ(work.at(y, e), want) << k.name << " K " << K << " w " << w << " h " << h << " y " << y
                                           << " e " << e;
        }
    EXPECT_TRUE(work.slackIntact()) << k.name << " w " << w;
    EXPECT_TRUE(box.canariesIntact()) << k.name << " w " << w;
    EXPECT_TRUE(box.ringIsPermutation());
}

const IntCase<uint16_t, int32_t> k16[] = {
    {"3_16u_C1", ozk::pyrDownFilter3Kernel_16u_C1, 1, 3}, {"5_16u_C1", ozk::pyrDownFilter5Kernel_16u_C1, 1, 5},
    {"any_16u_C1", ozk::pyrDownFilterKernel_16u_C1, 1, 0}, {"3_16u_C3", ozk::pyrDownFilter3Kernel_16u_C3, 3, 3},
    {"5_16u_C3", ozk::pyrDownFilter5Kernel_16u_C3, 3, 5}, {"any_16u_C3", ozk::pyrDownFilterKernel_16u_C3, 3, 0},
};
const IntCase<uint8_t, int16_t> k8[] = {
    {"3_8u_C1", ozk::pyrDownFilter3Kernel_8u_C1, 1, 3}, {"5_8u_C1", ozk::pyrDownFilter5Kernel_8u_C1, 1, 5},
    {"any_8u_C1", ozk::pyrDownFilterKernel_8u_C1, 1, 0}, {"3_8u_C3", ozk::pyrDownFilter3Kernel_8u_C3, 3, 3},
    {"5_8u_C3", ozk::pyrDownFilter5Kernel_8u_C3, 3, 5}, {"any_8u_C3", ozk::pyrDownFilterKernel_8u_C3, 3, 0},
};

template <class S, class W, std::size_t N>
void sweep(const IntCase<S, W> (&cases)[N], int unit) {
    uint32_t seed = 1;
    for (const auto& k : cases) {
        const std::vector<int> sizes = k.tapsKind == 3 ? std::vector<int>{3} : k.tapsKind == 5 ? std::vector<int>{5}
                                                                                              : std::vector<int>{7, 9, 17, 35};
        for (int K : sizes) {
            const int r = K / 2;
            for (int w = K + 1; w <= K + 26; ++w) runAndCompare(k, K, w, K + 1 + (w % 3), smoothTaps(r, unit), seed++);
            for (int w : {K + 33, 67}) {
                runAndCompare(k, K, w, K + 4, smoothTaps(r, unit), seed++);
                runAndCompare(k, K, w, K + 2, sharpTaps(r, unit), seed++);
            }
        }
    }
}

}  // namespace

TEST(SmoothingInteger, Kernels16uMatchModelOverWidthSweep) { sweep(k16, 4096); }
TEST(SmoothingInteger, Kernels8uMatchModelOverWidthSweep) { sweep(k8, 8192); }

// Flat images give 8v in every work element, edges included (the kernels of each type: 1 2 1, 1 4 6 4 1, 1 6 15 20 15 6 1).
TEST(SmoothingInteger, FlatImagesGiveEightTimesTheValue) {
    struct Taps {
        int K;
        std::vector<int16_t> t16, t8;
    };
    const Taps sets[] = {{3, {2048, 1024}, {4096, 2048}},
                         {5, {1536, 1024, 256}, {3072, 2048, 512}},
                         {7, {1280, 960, 384, 64}, {2560, 1920, 768, 128}}};
    for (const auto& s : sets) {
        for (const auto& k : k16) {
            if ((k.tapsKind == 0) != (s.K == 7) || (k.tapsKind && k.tapsKind != s.K)) continue;
            for (int v : {0, 40000, 65535}) {
                const int w = s.K + 6, h = s.K + 2, n = w * k.nc;
                std::vector<uint16_t> src(std::size_t(n) * h, uint16_t(v));
                std::vector<int32_t> work(std::size_t(n) * h);
                KernelBox box(s.K, n, 4, 3 * (s.K / 2) * k.nc, 2);
                box.setTaps16(s.t16);
                k.fn(src.data(), n, work.data(), box.state(), n, w, h, s.K, 11, 3, 0);
                for (int32_t x : work) ASSERT_EQ(x, 8 * v) << k.name;
            }
        }
        for (const auto& k : k8) {
            if ((k.tapsKind == 0) != (s.K == 7) || (k.tapsKind && k.tapsKind != s.K)) continue;
            const int w = s.K + 6, h = s.K + 2, n = w * k.nc;
            std::vector<uint8_t> src(std::size_t(n) * h, 255);
            std::vector<int16_t> work(std::size_t(n) * h);
            KernelBox box(s.K, n, 4, 3 * (s.K / 2) * k.nc, 1);
            box.setTaps16(s.t8);
            k.fn(src.data(), n, work.data(), box.state(), n, w, h, s.K, 15, 3, 0);
            for (int16_t x : work) ASSERT_EQ(x, 2040) << k.name;
        }
    }
}

// The two roundings of the vertical pass: with 1 2 1 a window filtering to (8, 0, 0) for 8u gives
// s = 16384, stored 0 in a block column and 1 in a tail column. Width 20: columns 16..19 are tail.
TEST(SmoothingInteger, BlockColumnsRoundHalfEvenTailColumnsHalfUp) {
    const int w = 20, h = 6;
    std::vector<uint8_t> src(std::size_t(w) * h, 0);
    src[0 * w + 2] = 1;   // row 0: ring value 2048 >> 8 = 8 in block column 3
    src[0 * w + 16] = 1;  // and in tail column 17
    std::vector<int16_t> work(std::size_t(w) * h, -1);
    KernelBox box(3, w, 4, 3, 1);
    box.setTaps16({4096, 2048});
    ozk::pyrDownFilter3Kernel_8u_C1(src.data(), w, work.data(), box.state(), w, w, h, 3, 15, 3, 0);
    // Output row 1: window rows 0, 1, 2 -> (8, 0, 0) in columns 3 and 17, s = 2048 * 8 = 16384.
    EXPECT_EQ(work[1 * w + 3], 0);
    EXPECT_EQ(work[1 * w + 17], 1);
    // 16u: ring value 1 (pixel 1 with 1 2 1 gives 1024 >> 10 = 1), S = 1024.
    std::vector<uint16_t> s16(std::size_t(12) * h, 0);
    s16[2] = 1;  // ring value 1024 >> 10 = 1 in column 3 (block)
    s16[8] = 1;  // and in column 9 (width 12: columns 8..11 are tail)
    std::vector<int32_t> w16(std::size_t(12) * h, -1);
    KernelBox box16(3, 12, 4, 3, 2);
    box16.setTaps16({2048, 1024});
    ozk::pyrDownFilter3Kernel_16u_C1(s16.data(), 12, w16.data(), box16.state(), 12, 12, h, 3, 11, 3, 0);
    EXPECT_EQ(w16[12 + 3], 0);
    EXPECT_EQ(w16[12 + 9], 1);
}

// The horizontal shift rounds toward minus infinity: a sum of -1 gives -1, -257 gives -2 (8u).
TEST(SmoothingInteger, HorizontalShiftFloorsNegativeSums) {
    const int w = 10, h = 6;
    std::vector<uint8_t> src(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) src[y * w + 4] = 1;
    // Taps t0 = 0, t1 = -1 (then -257): columns 3 and 5 see one neighbour of 1.
    for (int t1 : {-1, -257}) {
        const std::vector<int16_t> taps = {0, int16_t(t1)};
        std::vector<int16_t> work(std::size_t(w) * h);
        KernelBox box(3, w, 4, 3, 1);
        box.setTaps16(taps);
        ozk::pyrDownFilter3Kernel_8u_C1(src.data(), w, work.data(), box.state(), w, w, h, 3, 15, 3, 0);
        const auto H = intHorizontal(src.data(), w, w, h, 1, 1, taps, 8);
        EXPECT_EQ(H[0][5], t1 == -1 ? -1 : -2);
        for (int e = 0; e < w; ++e) EXPECT_EQ(work[2 * w + e], (intVertical<int16_t>(H, 2, e, w, 1, taps, 3, 15)));
        // Ring row of output row 2 (entry 2 after the last step holds row 5; every row is alike).
        const int32_t* ring = static_cast<const int32_t*>(box.state()->filteredRowTable[1]);
        EXPECT_EQ(ring[3], t1 == -1 ? -1 : -2);
        EXPECT_EQ(ring[5], t1 == -1 ? -1 : -2);
    }
}

// Sharpening on a checkerboard: the vertical sums leave the 32-bit range and saturate the same way
// in block and tail columns (8u: 1 -2 3 -2 1; 16u: strong negative lobes, 64-bit sums).
TEST(SmoothingInteger, SaturationIsTheSameInBlockAndTailColumns) {
    const int w = 21, h = 8;
    std::vector<uint8_t> src(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src[y * w + x] = ((x + y) & 1) ? 255 : 0;
    std::vector<int16_t> work(std::size_t(w) * h);
    KernelBox box(5, w, 4, 6, 1);
    box.setTaps16({24576, -16384, 8192});
    ozk::pyrDownFilter5Kernel_8u_C1(src.data(), w, work.data(), box.state(), w, w, h, 5, 15, 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(work[y * w + x], src[y * w + x] ? 32767 : -32768) << x << "," << y;

    // 16u: thirteen taps of alternating sign at full magnitude give sums near 2^42; block (float)
    // and tail (exact 64-bit) columns saturate alike.
    const int h16 = 16;
    std::vector<uint16_t> c16(std::size_t(3 * w) * h16);
    std::vector<int16_t> alt(7);
    for (int d = 0; d <= 6; ++d) alt[d] = d % 2 ? -32768 : 32767;
    for (int nc : {1, 3}) {
        for (int y = 0; y < h16; ++y)
            for (int e = 0; e < 3 * w; ++e) c16[y * 3 * w + e] = ((e / nc + y) & 1) ? 65535 : 0;
        std::vector<int32_t> w16(std::size_t(3 * w) * h16);
        KernelBox b16(13, 3 * w, 4, 18 * nc, 2);
        b16.setTaps16(alt);
        (nc == 1 ? ozk::pyrDownFilterKernel_16u_C1 : ozk::pyrDownFilterKernel_16u_C3)(
            c16.data(), 3 * w, w16.data(), b16.state(), 3 * w, nc == 1 ? 3 * w : w, h16, 13, 11, 3, 0);
        for (int y = 0; y < h16; ++y)
            for (int e = 0; e < 3 * w; ++e)
                ASSERT_EQ(w16[y * 3 * w + e], c16[y * 3 * w + e] ? INT32_MAX : INT32_MIN) << nc << ": " << e << "," << y;
    }
}

// Strip flags 0 read the r rows above and below the strip from memory; the slot selects the row
// tables; extra rows per step give the same work rows.
TEST(SmoothingInteger, StripFlagsSlotAndExtraRows) {
    const int w = 19, h = 9, K = 5, r = 2, pad = 3;
    ozktest::GuardedImage<uint8_t> img(w, h, 1, 0, pad);
    ozktest::Rng rng(7);
    img.fillAll([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
    const std::vector<int16_t> taps = smoothTaps(r, 8192);
    // Model of the strip with real rows around it: rows -pad .. h + pad - 1 as one taller image.
    const int tall = h + 2 * pad;
    std::vector<uint8_t> full(std::size_t(w) * tall);
    for (int y = 0; y < tall; ++y)
        for (int x = 0; x < w; ++x) full[y * w + x] = img.at(x, y - pad);
    const auto H = intHorizontal(full.data(), w, w, tall, 1, r, taps, 8);
    for (int flags : {0, 1, 2, 3}) {
        std::vector<int16_t> work(std::size_t(w) * h);
        KernelBox box(K, w, 4, 3 * r, 1);
        box.setTaps16(taps);
        ozk::pyrDownFilter5Kernel_8u_C1(img.roi(), img.step(), work.data(), box.state(), w, w, h, K, 15, flags, 0);
        const auto Hs = intHorizontal(img.roi(), img.step(), w, h, 1, r, taps, 8);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool mirroredTop = (flags & 1) && y < r, mirroredBottom = (flags & 2) && y >= h - r;
                int16_t want;
                if (!mirroredTop && !mirroredBottom) {
                    want = intVertical<int16_t>(H, y + pad, x, w, r, taps, 5, 15);
                } else {
                    want = intVertical<int16_t>(Hs, y, x, w, r, taps, 5, 15);
                }
                ASSERT_EQ(work[y * w + x], want) << "flags " << flags << " y " << y << " x " << x;
            }
    }
    // Extra rows per step (any length) and slot 1 (a second state sharing the taps).
    const int K7 = 7;
    const auto t7 = smoothTaps(3, 8192);
    ozktest::GuardedImage<uint8_t> img7(w, 15, 3);
    img7.fillRoi([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
    std::vector<int16_t> ref(std::size_t(3 * w) * 15), got(ref.size());
    KernelBox a(K7, 3 * w, 4, 9 * 3, 1), b(K7, 3 * w, 4, 9 * 3, 1, 2), other(K7, 3 * w, 4, 9 * 3, 1, 2);
    a.setTaps16(t7);
    b.setTaps16(t7);
    ozk::pyrDownFilterKernel_8u_C3(img7.roi(), img7.step(), ref.data(), a.state(), 3 * w, w, 15, K7, 15, 3, 0);
    b.state()->slotTable[1] = other.state();
    ozk::pyrDownFilterKernel_8u_C3(img7.roi(), img7.step(), got.data(), b.state(), 3 * w, w, 15, K7, 15, 3, 1);
    EXPECT_EQ(ref, got);
    EXPECT_TRUE(other.ringIsPermutation());
}
