// Row kernels for 8u -> 16s and 32f rows against the scalar reference, at every position of the row,
// with source rows, destination rows and work buffers against no-access pages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "filter_row/row_kernels.h"
#include "filter_row/row_reference.h"
#include "filter_row/row_test_support.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

namespace {

using ozktest::Guard;
using ozktest::GuardedBuffer;
using rowtest::DestRows;
using rowtest::SourceRows;
using rowtest::TapVectors;

// Work-buffer sizes of the pipeline for these kernels (the size query's formulas).
int64_t bufferBytes8u16s(int C, int k) { return (C == 1 ? 36 : 60) * int64_t(k) + 144; }

// ---- 8u -> 16s ---------------------------------------------------------------------------------

using Kernel8u16s = std::function<OzkResult(const uint8_t*, int32_t, int16_t**, uint8_t*, int32_t, int32_t,
                                            const int16_t*, int32_t, int32_t, int32_t, const uint8_t*, int32_t)>;
// One kernel with its channel count. The common signature has a tap count even for kernels of
// fixed length, whose adapters ignore it, so callers must pass k equal to length for those.
struct Entry8u16s {
    std::string name;
    int C, length;  // length 0: any
    Kernel8u16s call;
};

std::vector<Entry8u16s> entries8u16s() {
    using namespace ozk;
    // The border value arrives with bits set above its low byte, so 5 becomes 0x5A05. Since the
    // reference works from the plain byte, outputs agree only if the kernel uses the low 8 bits
    // alone.
    auto c1 = [](auto f) {
        return [f](const uint8_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t,
                   int32_t, int32_t a, int32_t code, const uint8_t* v, int32_t div) {
            return f(s, st, d, b, w, h, t, a, code, int32_t(*v) | 0x5A00, div);
        };
    };
    auto c3 = [](auto f) {
        return [f](const uint8_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t,
                   int32_t, int32_t a, int32_t code, const uint8_t* v, int32_t div) {
            return f(s, st, d, b, w, h, t, a, code, v, div);
        };
    };
    return {
        {"rowFilter3Kernel_8u16s_C1", 1, 3, c1(rowFilter3Kernel_8u16s_C1)},
        {"rowFilter5Kernel_8u16s_C1", 1, 5, c1(rowFilter5Kernel_8u16s_C1)},
        {"rowFilterKernel_8u16s_C1", 1, 0,
         [](const uint8_t* s, int32_t st, int16_t** d, uint8_t* b, int32_t w, int32_t h, const int16_t* t,
            int32_t k, int32_t a, int32_t code, const uint8_t* v, int32_t div) {
             return rowFilterKernel_8u16s_C1(s, st, d, b, w, h, t, k, a, code, int32_t(*v) | 0x5A00, div);
         }},
        {"rowFilter3Kernel_8u16s_C3", 3, 3, c3(rowFilter3Kernel_8u16s_C3)},
        {"rowFilter5Kernel_8u16s_C3", 3, 5, c3(rowFilter5Kernel_8u16s_C3)},
        {"rowFilterKernel_8u16s_C3", 3, 0, rowFilterKernel_8u16s_C3},
    };
}

// Parameters of one comparison. taps must hold k entries and a must lie in 0..k-1; lo and hi bound
// the random pixels, and equal bounds give a constant row.
struct Run8u16s {
    std::vector<int16_t> taps;
    int k, a, code, divisor;
    int w, h;
    uint8_t lo = 0, hi = 255;
};

// Runs one entry over a guarded source and checks every output of every row.
void check8u16s(const Entry8u16s& e, const Run8u16s& r, ozktest::Rng& rng) {
    const int C = e.C;
    SourceRows<uint8_t> src(r.w, r.h, C, r.k, rng, r.lo, r.hi);
    DestRows<int16_t> dst(r.w * C, r.h);
    // The no-access page follows the buffer, so a write past its end faults at once. The slack
    // pattern is set before the call and compared after it. For 3 taps the size is 252 bytes with
    // one channel and 324 with three.
    GuardedBuffer work(std::size_t(bufferBytes8u16s(C, r.k)), Guard::After);
    work.fillSlack();
    const uint8_t value[3] = {uint8_t(rng.uniformInt(0, 255)), uint8_t(rng.uniformInt(0, 255)),
                              uint8_t(rng.uniformInt(0, 255))};
    SCOPED_TRACE(testing::Message() << e.name << " w " << r.w << " k " << r.k << " a " << r.a << " code 0x"
                                    << std::hex << r.code << std::dec << " divisor " << r.divisor);
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the
    // sweeps ask HasFatalFailure after each call.
    ASSERT_EQ(ozkResultNoError, e.call(src.first, int32_t(src.step), dst.ptrs.data(), work.data(), r.w, r.h,
                                       r.taps.data(), r.k, r.a, r.code, value, r.divisor));
    EXPECT_TRUE(work.slackIntact());
    for (int y = 0; y < r.h; ++y) {
        const std::vector<int16_t> expected =
            rowref::filter8u16s(src.row(y), r.w, C, r.taps.data(), r.k, r.a, r.code, value, r.divisor);
        const std::vector<int16_t> got(dst.ptrs[y], dst.ptrs[y] + r.w * C);
        ASSERT_EQ(expected, got) << "row " << y;
    }
}

// lo and hi must fit in int16_t, because the cast would otherwise change the drawn value.
std::vector<int16_t> randomTaps(ozktest::Rng& rng, int k, int lo, int hi) {
    std::vector<int16_t> t(static_cast<std::size_t>(k));
    for (auto& v : t) v = int16_t(rng.uniformInt(lo, hi));
    return t;
}

TEST(RowFilter8u16s, MatchesReferenceEverywhere) {
    ozktest::Rng rng(81);
    // Widths go down to 1 while the any-length kernels get up to 16 taps, so some windows reach
    // over both ends of the row at once.
    const int widths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 23, 31, 40};
    const int codes[] = {0, 1, 6, 0x41, 0x82, 0x31};
    const int divisors[] = {1, 3, 14, -1};
    for (const Entry8u16s& e : entries8u16s()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 4, 7, 16};
        // Up to 7 taps every anchor is tried; 16 taps use 0, 5, 10 and 15, which still includes
        // the first and the last position.
        for (int k : lengths)
            for (int w : widths)
                for (int a = 0; a < k; a += (k > 7 ? 5 : 1))
                    for (int code : codes)
                        for (int div : divisors) {
                            Run8u16s r{randomTaps(rng, k, -300, 300), k, a, code, div, w, 2};
                            check8u16s(e, r, rng);
                            if (HasFatalFailure()) return;
                        }
    }
}

// Taps and pixels at the ends of their ranges: saturation on both sides, through the vector steps
// and the single outputs alike.
TEST(RowFilter8u16s, ExtremeTapsSaturate) {
    ozktest::Rng rng(82);
    // Even one dark pixel matters here: the lone tap -32768 on a pixel of 1 gives -32768 with
    // divisor 1, which just fits, but 32768 with divisor -1, one above the largest int16_t.
    const std::vector<std::vector<int16_t>> tapSets = {
        {32767, 32767, 32767}, {-32768, -32768, -32768}, {32767, -32768, 32767}, {-32768, 0, 0}};
    for (const Entry8u16s& e : entries8u16s())
        for (const auto& base : tapSets)
            for (int div : {1, -1, 2, 7})
                for (int w : {2, 5, 33}) {
                    const int k = e.length ? e.length : 6;
                    std::vector<int16_t> taps(static_cast<std::size_t>(k));
                    // Short patterns repeat to fill k taps. Six taps from 32767, -32768, 32767
                    // come out symmetric, while the same pattern cut at five does not, so both
                    // kinds of tap vector occur.
                    for (int j = 0; j < k; ++j) taps[j] = base[j % 3];
                    Run8u16s r{taps, k, k / 2, 1, div, w, 2, 0, 255};
                    check8u16s(e, r, rng);
                }
}

// Symmetric taps take the pair path; 255 x sum(|taps|) = 2^24 - 1 is the last magnitude at which
// its outputs skip the float clamp, one more takes the clamped steps, and asymmetric taps or more
// than 64 taps keep the tap-by-tap path. Pixels all 0, all 255 or random.
TEST(RowFilter8u16s, SymmetricTapsMatchAtAndBeyondTheExactLimit) {
    ozktest::Rng rng(83);
    // Symmetric taps of k with the given sum of magnitudes: equal outer taps (alternating signs
    // by pair when `mixed`), the rest in the middle.
    auto spread = [](int k, int total, bool mixed) {
        std::vector<int16_t> t(static_cast<std::size_t>(k));
        // From 3 taps up the values fit in int16_t. Three taps and a total of 65793 give v = 21931
        // and a rest of 21931, so all three taps are equal.
        const int v = total / k;
        int rest = total - v * (k - k % 2);
        for (int j = 0; j < k / 2; ++j) t[j] = t[k - 1 - j] = int16_t(mixed && j % 2 ? -v : v);
        // An even count has two middle taps that must stay equal, so the rest is split and an odd
        // unit is lost: 4 taps and 65793 give four times 16448, a sum of 65792, while 65794 is met
        // exactly with 16449 in the middle. The sign factor makes the magnitude grow when the
        // middle pair is negative.
        if (k % 2) t[k / 2] = int16_t(rest);
        else t[k / 2 - 1] = t[k / 2] = int16_t(t[k / 2] + (rest / 2) * (t[k / 2] < 0 ? -1 : 1));
        return t;
    };
    auto gaussianLike = [](int k) {
        std::vector<int16_t> t(static_cast<std::size_t>(k));
        for (int j = 0; j < k; ++j) {
            const double d = j - (k - 1) / 2.0;
            // The distance d enters squared, so mirrored taps come out identical: 3 taps give
            // 2103, 4096, 2103.
            t[j] = int16_t(std::lround(4096.0 * std::exp(-d * d / (0.5 * k))));
        }
        return t;
    };
    // 255 x 65793 = 16777215. A float holds every integer up to 2^24 exactly, so sums within this
    // limit convert without rounding, while one more unit of tap magnitude allows 16777470.
    constexpr int kLimit = (1 << 24) / 255;  // 65793
    for (const Entry8u16s& e : entries8u16s()) {
        const std::vector<int> lengths =
            e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 3, 4, 6, 7, 9, 11, 13, 64, 65};
        for (int k : lengths) {
            std::vector<std::vector<int16_t>> tapSets = {gaussianLike(k), spread(k, kLimit, false),
                                                         spread(k, kLimit + 1, false), spread(k, kLimit, true),
                                                         spread(k, kLimit + 2, true)};
            std::vector<int16_t> wide = randomTaps(rng, k, -32768, 32767), odd = gaussianLike(k);
            // Copying the front half onto the back makes the random full-range taps symmetric; the
            // middle tap of an odd count is its own mirror and stays as drawn.
            for (int j = 0; j < k / 2; ++j) wide[k - 1 - j] = wide[j];
            // A single tap equals its own mirror and cannot be made asymmetric, so k = 1 is left
            // alone.
            if (k > 1) odd[0] = int16_t(odd[0] + 1);  // asymmetric by one
            tapSets.push_back(wide);
            tapSets.push_back(odd);
            // These widths leave w - k + 1 = 1, 8, 9, 24 and 41 outputs whose window lies wholly
            // inside the row, whatever the anchor.
            for (const auto& taps : tapSets)
                for (int div : {1, 4096, -3, 32768})
                    for (int w : {k, k + 7, k + 8, k + 23, k + 40})
                        for (int pixels = 0; pixels < 3; ++pixels) {
                            // Pass 0 gives all-zero rows, pass 1 all 255 and pass 2 the full
                            // random range. All 255 with taps of one sign is what drives a sum to
                            // its largest magnitude.
                            const uint8_t lo = pixels == 1 ? 255 : 0, hi = pixels == 0 ? 0 : 255;
                            Run8u16s r{taps, k, rng.uniformInt(0, k - 1), 0x31, div, w, 2, lo, hi};
                            check8u16s(e, r, rng);
                            if (HasFatalFailure()) return;
                        }
        }
    }
}

// Worked values: ties to even at the ends as in the middle, reciprocal rounding, negation.
TEST(RowFilter8u16s, WorkedValues) {
    struct Worked {
        std::vector<int16_t> taps;
        int divisor, code;
        std::vector<uint8_t> row;
        std::vector<int16_t> out;
    };
    // Halves go to even: 1 / 2 gives 0, 3 / 2 and 5 / 2 give 2, 7 / 2 gives 4. 91 / 14 is exactly
    // 6.5 and would round to 6; the expected 7 comes from multiplying by the float reciprocal of
    // 14, which is slightly too large. Taps -1, 0, 1 fix the direction: the first output is 255 -
    // 0, so the last tap falls on the pixel to the right.
    const std::vector<Worked> cases = {
        {{1, 2, 1}, 4, 1, {10, 11, 13, 14}, {10, 11, 13, 14}},
        {{-1, 0, 1}, 1, 1, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {{0, 1, 0}, 2, 1, {1, 3, 5, 7, 1, 3, 5, 7, 1, 3, 5, 7, 1, 3, 5, 7, 9}, {0, 2, 2, 4, 0, 2, 2, 4, 0, 2, 2, 4, 0, 2, 2, 4, 4}},
        {{0, 13, 0}, 14, 1, {7, 7, 7}, {7, 7, 7}},  // 91 / 14 lies just above 6.5
        {{0, 1, 0}, 3, 1, {1, 2, 4, 5}, {0, 1, 1, 2}},
        {{0, -3, 0}, -1, 1, {255, 1}, {765, 3}},
        {{1, 2, 1}, 1, 0, {255, 255, 255}, {765, 1020, 765}},
    };
    for (const Worked& c : cases) {
        const int w = int(c.row.size());
        // No case expects -1, so an output that was never written shows up. The refill before the
        // second call keeps the any-length kernel from passing on values the first one left
        // behind.
        std::vector<int16_t> out(std::size_t(w), -1);
        int16_t* rows[1] = {out.data()};
        std::vector<uint8_t> buffer(std::size_t(bufferBytes8u16s(1, 3)));
        // The fixed-length kernel takes the anchor 1 straight after the taps; the any-length one
        // below takes the count 3 first. Border value 0 matters only in the last case, where code
        // 0 makes the ends 0 + 510 + 255 = 765.
        ASSERT_EQ(0, ozk::rowFilter3Kernel_8u16s_C1(c.row.data(), w, rows, buffer.data(), w, 1, c.taps.data(), 1,
                                                     c.code, 0, c.divisor));
        EXPECT_EQ(c.out, out);
        // The any-length kernel gives the same outputs.
        std::fill(out.begin(), out.end(), -1);
        ASSERT_EQ(0, ozk::rowFilterKernel_8u16s_C1(c.row.data(), w, rows, buffer.data(), w, 1, c.taps.data(), 3, 1,
                                                    c.code, 0, c.divisor));
        EXPECT_EQ(c.out, out);
    }
}

// The kernels convert with the caller's rounding mode.
TEST(RowFilter8u16s, UsesTheCurrentRoundingMode) {
    const uint8_t row[20] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const int16_t taps[5] = {0, 0, 1, 0, 0};
    std::vector<int16_t> out(20);
    int16_t* rows[1] = {out.data()};
    std::vector<uint8_t> buffer(std::size_t(bufferBytes8u16s(1, 5)));
    {
        // 3 / 2 = 1.5 becomes 1 when rounding toward zero but 2 when rounding to nearest, so the
        // expected row of ones tells the modes apart. The braces confine the changed mode to the
        // kernel call, leaving the comparison outside it.
        ozktest::MxcsrScope scope(ozktest::kMxcsrTowardZero);
        ASSERT_EQ(0, ozk::rowFilter5Kernel_8u16s_C1(row, 20, rows, buffer.data(), 20, 1, taps, 2, 1, 0, 2));
    }
    // All 20 outputs are compared, so the ends of the row must follow the mode just as the middle
    // does.
    EXPECT_EQ(std::vector<int16_t>(20, 1), out);
}

// A null entry stops the call at its row: the rows before it written, it and the rows after it not.
TEST(RowFilter8u16s, NullRowStopsTheCall) {
    ozktest::Rng rng(83);
    for (const Entry8u16s& e : entries8u16s()) {
        const int k = e.length ? e.length : 7, w = 20, h = 10;
        SourceRows<uint8_t> src(w, h, e.C, k, rng, 0, 255);
        std::vector<std::vector<int16_t>> rows(h, std::vector<int16_t>(std::size_t(w) * e.C, 1234));
        std::vector<int16_t*> ptrs;
        for (auto& r : rows) ptrs.push_back(r.data());
        // Row 5 of 10 is withheld, which leaves rows on both sides of it to check. Its storage
        // exists, but the kernel has no pointer to it.
        ptrs[5] = nullptr;
        std::vector<uint8_t> buffer(std::size_t(bufferBytes8u16s(e.C, k)));
        const std::vector<int16_t> taps = randomTaps(rng, k, -10, 10);
        const uint8_t value[3] = {1, 2, 3};
        EXPECT_EQ(ozkResultNullPointer, e.call(src.first, int32_t(src.step), ptrs.data(), buffer.data(), w, h,
                                               taps.data(), k, 1, 1, value, 3))
            << e.name;
        for (int y = 0; y < h; ++y) {
            if (y == 5) continue;
            // A row counts as written when at least one element differs from 1234. Single outputs
            // may happen to equal the fill value, so the row is compared as a whole.
            const bool written = rows[y] != std::vector<int16_t>(std::size_t(w) * e.C, 1234);
            EXPECT_EQ(y < 5, written) << e.name << " row " << y;
        }
    }
}

// Work buffers of exactly the queried size, at every start offset: the work row and the tap record
// stay inside (canary bytes around the buffer stay as they were).
TEST(RowFilter8u16s, RecordsFitTheBufferSize) {
    ozktest::Rng rng(84);
    for (const Entry8u16s& e : entries8u16s()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 3, 4, 9, 33};
        for (int k : lengths)
            for (int offset = 0; offset < 16; ++offset) {
                const std::size_t bytes = std::size_t(bufferBytes8u16s(e.C, k));
                // Rounding up to 64 skips at most 63 bytes and the offset at most 15, so of the
                // 128 extra bytes at least 50 canaries remain behind the buffer.
                std::vector<uint8_t> store(bytes + 128, 0xA5);
                // Adding 63 and clearing the low six bits gives the next multiple of 64, so offset
                // alone decides how the buffer is misaligned, wherever the vector was allocated.
                uint8_t* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(store.data()) + 63) & ~uintptr_t(63));
                uint8_t* buf = base + offset;
                const int w = 3 * k + 5;
                SourceRows<uint8_t> src(w, 1, e.C, k, rng, 0, 255);
                DestRows<int16_t> dst(w * e.C, 1);
                // Small taps keep the results far from saturation: 33 taps of 5 on pixels of 255
                // sum to 42075, and dividing by 5 gives 8415.
                const std::vector<int16_t> taps = randomTaps(rng, k, -5, 5);
                const uint8_t value[3] = {9, 8, 7};
                ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), buf, w, 1, taps.data(), k, k / 2,
                                    0, value, 5));
                // The scan covers the whole allocation and skips only the buffer itself, so stray
                // writes before the start are found as well as those past the end.
                for (uint8_t* p = store.data(); p < store.data() + store.size(); ++p)
                    if (p < buf || p >= buf + bytes) {
                        ASSERT_EQ(0xA5, *p) << e.name << " k " << k << " offset " << offset;
                    }
                // And the outputs are right.
                const std::vector<int16_t> expected =
                    rowref::filter8u16s(src.row(0), w, e.C, taps.data(), k, k / 2, 0, value, 5);
                EXPECT_EQ(expected, std::vector<int16_t>(dst.ptrs[0], dst.ptrs[0] + w * e.C));
            }
    }
}

#ifdef OZK_HAVE_PEER
// Integer taps with divisor 1 give the exact saturated sums, as the peer's separable filter does.
TEST(RowFilter8u16s, AgreesWithPeer) {
    ozktest::Rng rng(85);
    const int w = 97, h = 3;
    for (int k : {3, 5, 7}) {
        cv::Mat src(h, w, CV_8UC1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) src.at<uint8_t>(y, x) = uint8_t(rng.uniformInt(0, 255));
        // Seven taps of 20 on pixels of 255 would reach 35700, so a sum can pass the int16_t
        // range; both sides then have to saturate to agree.
        const std::vector<int16_t> taps = randomTaps(rng, k, -20, 20);
        // The 1 x 1 column kernel of ones leaves the vertical direction unfiltered, so the
        // separable filter reduces to a row filter.
        cv::Mat kx(1, k, CV_32F), ky = cv::Mat::ones(1, 1, CV_32F), peer;
        for (int j = 0; j < k; ++j) kx.at<float>(0, j) = taps[j];
        // The anchor k / 2 and the replicated border must match the calls below, which pass 1, 2
        // or k / 2 as anchor and border code 1.
        cv::sepFilter2D(src, peer, CV_16S, kx, ky, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
        std::vector<std::vector<int16_t>> out(h, std::vector<int16_t>(w));
        std::vector<int16_t*> ptrs;
        for (auto& r : out) ptrs.push_back(r.data());
        std::vector<uint8_t> buffer(std::size_t(bufferBytes8u16s(1, k)));
        // 3 and 5 taps go to their fixed-length kernels, and 7 falls through to the any-length
        // one, so each one-channel kernel is compared once. cv::Mat gives its step in bytes, which
        // for 8u pixels is also the pixel count.
        const OzkResult res =
            k == 3   ? ozk::rowFilter3Kernel_8u16s_C1(src.data, int32_t(src.step), ptrs.data(), buffer.data(), w, h,
                                                      taps.data(), 1, 1, 0, 1)
            : k == 5 ? ozk::rowFilter5Kernel_8u16s_C1(src.data, int32_t(src.step), ptrs.data(), buffer.data(), w, h,
                                                      taps.data(), 2, 1, 0, 1)
                     : ozk::rowFilterKernel_8u16s_C1(src.data, int32_t(src.step), ptrs.data(), buffer.data(), w, h,
                                                     taps.data(), k, k / 2, 1, 0, 1);
        ASSERT_EQ(0, res);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(peer.at<int16_t>(y, x), out[y][x]) << "k " << k << " x " << x;
    }
}
#endif

// ---- 32f -----------------------------------------------------------------------------------------

using Kernel32f = std::function<OzkResult(const float*, int32_t, float**, float*, int32_t, int32_t, const float*,
                                          int32_t, int32_t, int32_t, const float*)>;
// Float results depend on the order and precision of the additions, so besides the call an entry
// carries how, which names the summation the reference must use at each output.
struct Entry32f {
    std::string name;
    int C, length;
    Kernel32f call;
    // How output x of a row of width w is summed.
    std::function<rowref::Sum32f(int x, int w, int k, int a)> how;
};

// For kernels that sum alike at every position, ends included.
rowref::Sum32f single(int, int, int, int) { return rowref::Sum32f::Single; }

std::vector<Entry32f> entries32f() {
    using namespace ozk;
    using rowref::Sum32f;
    auto c1 = [](auto f) {
        return [f](const float* s, int32_t st, float** d, float* b, int32_t w, int32_t h, const float* t, int32_t,
                   int32_t a, int32_t code, const float* v) { return f(s, st, d, b, w, h, t, a, code, *v); };
    };
    auto c3 = [](auto f) {
        return [f](const float* s, int32_t st, float** d, float* b, int32_t w, int32_t h, const float* t, int32_t,
                   int32_t a, int32_t code, const float* v) { return f(s, st, d, b, w, h, t, a, code, v); };
    };
    return {
        {"rowFilter3Kernel_32f_C1", 1, 3, c1(rowFilter3Kernel_32f_C1), single},
        {"rowFilter5Kernel_32f_C1", 1, 5, c1(rowFilter5Kernel_32f_C1), single},
        {"rowFilterKernel_32f_C1", 1, 0,
         [](const float* s, int32_t st, float** d, float* b, int32_t w, int32_t h, const float* t, int32_t k,
            int32_t a, int32_t code, const float* v) { return rowFilterKernel_32f_C1(s, st, d, b, w, h, t, k, a, code, *v); },
         [](int x, int w, int k, int a) {
             // An output is interior when its window, from x - a to x - a + k - 1, stays inside
             // the row. With w = 33, k = 7 and a = 3 those are outputs 3 to 29; the others, and
             // all outputs of rows up to 32 pixels, are summed in double.
             const bool interior = x >= a && x <= a + w - k;
             return interior && w > 32 && k < w ? Sum32f::Single : Sum32f::Double;
         }},
        {"rowFilter3Kernel_32f_C3", 3, 3, c3(rowFilter3Kernel_32f_C3), single},
        {"rowFilter5Kernel_32f_C3", 3, 5, c3(rowFilter5Kernel_32f_C3), single},
        {"rowFilterKernel_32f_C3", 3, 0, rowFilterKernel_32f_C3,
         [](int x, int w, int k, int a) {
             // n counts the interior outputs. Only whole groups of eight are Single, and (n - 1)
             // leaves at least one output over: w = 25 and k = 2 give n = 24 and grouped = 16, so
             // the last eight interior outputs use Partials like the ends. For rows shorter than
             // the taps n is not positive and grouped stays 0.
             const int n = w - k + 1, grouped = n > 8 ? (n - 1) / 8 * 8 : 0;
             return x >= a && x < a + grouped ? Sum32f::Single : Sum32f::Partials;
         }},
    };
}

// Runs one 32f kernel and compares every output with the reference bit for bit. As in the 8u
// check, a failed ASSERT returns only from here.
void check32f(const Entry32f& e, const std::vector<float>& taps, int w, int h, int a, int code,
              ozktest::Rng& rng) {
    const int C = e.C, k = int(taps.size());
    SourceRows<float> src(w, h, C, k, rng, -100.0f, 100.0f);
    DestRows<float> dst(w * C, h);
    // The work row alone sits in the buffer handed to the kernels: 3 (k-1) pixels at most.
    GuardedBuffer work(std::size_t(3 * (k > 1 ? k - 1 : 0) * C) * sizeof(float));
    // The kernel reads its taps through tv.data, while the reference reads the plain vector.
    const TapVectors tv(taps);
    const float value[3] = {float(rng.uniformReal(-5, 5)), float(rng.uniformReal(-5, 5)),
                            float(rng.uniformReal(-5, 5))};
    SCOPED_TRACE(testing::Message() << e.name << " w " << w << " k " << k << " a " << a << " code 0x" << std::hex
                                    << code);
    ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), work.as<float>(), w, h, tv.data, k, a, code,
                        value));
    for (int y = 0; y < h; ++y) {
        const std::vector<float> expected = rowref::filter32f(src.row(y), w, C, taps.data(), k, a, code, value,
                                                              [&](int x) { return e.how(x, w, k, a); });
        // Comparing bits separates 0.0 from -0.0 and lets no rounding difference through, so this
        // holds only if how matches the kernel's real summation at x.
        for (int i = 0; i < w * C; ++i)
            ASSERT_EQ(ozktest::bitsOf(expected[i]), ozktest::bitsOf(dst.ptrs[y][i]))
                << "row " << y << " element " << i << ": " << expected[i] << " vs " << dst.ptrs[y][i];
    }
}

TEST(RowFilter32f, MatchesReferenceEverywhere) {
    ozktest::Rng rng(91);
    // 32 and 33 lie on either side of the width at which the any-length one-channel kernel changes
    // precision. With 2 taps, widths 9 and 10 leave 8 and 9 interior outputs, the step at which
    // the three-channel kernel gets its first group.
    const int widths[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 17, 25, 32, 33, 40};
    const int codes[] = {0, 1, 6, 0x41, 0x80, 2, 3, 4};
    for (const Entry32f& e : entries32f()) {
        const std::vector<int> lengths = e.length ? std::vector<int>{e.length} : std::vector<int>{1, 2, 7, 16, 19};
        // Anchors go through every position up to 7 taps; 16 taps use 0, 6 and 12, and 19 taps 0,
        // 6, 12 and 18.
        for (int k : lengths)
            for (int w : widths)
                for (int a = 0; a < k; a += (k > 7 ? 6 : 1))
                    for (int code : codes) {
                        std::vector<float> taps(static_cast<std::size_t>(k));
                        for (auto& t : taps) t = float(rng.uniformReal(-2, 2));
                        check32f(e, taps, w, 2, a, code, rng);
                        if (HasFatalFailure()) return;
                    }
    }
}

TEST(RowFilter32f, WorkedValues) {
    struct Worked {
        std::vector<float> taps;
        int code;
        float value;
        std::vector<float> row, out;
    };
    // Float kernels take no divisor, so any scaling sits in the taps. Code 1 repeats the end
    // pixel, 1 + 2 + 2 = 5, and code 0 uses the border value, 10 + 2 + 2 = 14. The one-pixel row
    // has border on both sides: 10 + 14 + 10 = 34.
    const std::vector<Worked> cases = {
        {{0.25f, 0.5f, 0.25f}, 1, 0, {0, 4, 8}, {1, 4, 7}},
        {{1, 2, 1}, 1, 0, {1, 2, 3, 4}, {5, 8, 12, 15}},
        {{1, 2, 1}, 0, 10, {1, 2, 3, 4}, {14, 8, 12, 21}},
        {{1, 2, 1}, 0, 10, {7}, {34}},
    };
    for (const Worked& c : cases) {
        const int w = int(c.row.size());
        const TapVectors tv(c.taps);
        // The extra element behind the row keeps its -1 unless the kernel writes past the last
        // output.
        std::vector<float> out(std::size_t(w) + 1, -1.0f), work(16);
        float* rows[1] = {out.data()};
        ASSERT_EQ(0, ozk::rowFilter3Kernel_32f_C1(c.row.data(), w, rows, work.data(), w, 1, tv.data, 1, c.code,
                                                   c.value));
        EXPECT_EQ(c.out, std::vector<float>(out.begin(), out.begin() + w));
        EXPECT_EQ(-1.0f, out[std::size_t(w)]);
        std::fill(out.begin(), out.end(), -1.0f);
        ASSERT_EQ(0, ozk::rowFilterKernel_32f_C1(c.row.data(), w, rows, work.data(), w, 1, tv.data, 3, 1, c.code,
                                                  c.value));
        EXPECT_EQ(c.out, std::vector<float>(out.begin(), out.begin() + w));
    }
    // A NaN border value reaches the two end outputs only.
    std::vector<float> row(20, 1.0f), out(20), work(16);
    float* rows[1] = {out.data()};
    const TapVectors ones({1, 1, 1});
    ASSERT_EQ(0, ozk::rowFilter3Kernel_32f_C1(row.data(), 20, rows, work.data(), 20, 1, ones.data, 1, 0, NAN));
    // With anchor 1 only the windows of outputs 0 and 19 reach outside the row. NaN survives any
    // arithmetic, even a product with zero, so a border value mixed into another output would
    // show.
    for (int x = 0; x < 20; ++x) EXPECT_EQ(x == 0 || x == 19, std::isnan(out[x])) << x;
}

// The any-length one-channel kernel sums in double up to 32 pixels and in single precision in the
// interior of wider rows; taps chosen so the two differ.
TEST(RowFilter32f, DoubleEndsAndSingleInterior) {
    // In float, 1 + 1e-8 rounds back to 1 each time, so adding from the first tap on ends at
    // exactly 1. In double the six small taps add up to about 6e-8, just over half the float
    // spacing above 1, and the final conversion rounds up to the next float.
    const std::vector<float> taps = {1.0f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f, 1e-8f};
    const TapVectors tv(taps);
    for (int w : {32, 33}) {
        std::vector<float> row(std::size_t(w), 1.0f), out(static_cast<std::size_t>(w)), work(32);
        float* rows[1] = {out.data()};
        ASSERT_EQ(0, ozk::rowFilterKernel_32f_C1(row.data(), w, rows, work.data(), w, 1, tv.data, 7, 3, 1, 0));
        const float dbl = float(1.0 + 6 * double(1e-8f));
        for (int x = 0; x < w; ++x) {
            // At width 33 the windows of outputs 3 to 29 lie inside the row and give 1; the three
            // outputs at each end, and the whole row at width 32, give the double result.
            const bool interior = w > 32 && x >= 3 && x <= w - 4;
            EXPECT_EQ(interior ? 1.0f : dbl, out[x]) << "w " << w << " x " << x;
        }
    }
}

TEST(RowFilter32f, ThreeChannelsStaySeparate) {
    ozktest::Rng rng(92);
    for (const Entry32f& e : entries32f()) {
        if (e.C != 3) continue;
        const int k = e.length ? e.length : 9, w = 21;
        std::vector<float> taps(std::size_t(k), 0.0f);
        // A single 1 at the anchor makes the filter an identity, so the output must equal the
        // source exactly; a value taken from a neighbouring channel would break that.
        taps[std::size_t(k / 2)] = 1.0f;
        SourceRows<float> src(w, 1, 3, k, rng, -50, 50);
        DestRows<float> dst(3 * w, 1);
        // 9k floats cover the work row of 3 (k - 1) pixels with three channels each.
        std::vector<float> work(std::size_t(9 * k));
        const TapVectors tv(taps);
        const float value[3] = {0, 0, 0};
        ASSERT_EQ(0, e.call(src.first, int32_t(src.step), dst.ptrs.data(), work.data(), w, 1, tv.data, k, k / 2, 1,
                            value));
        EXPECT_EQ(std::vector<float>(src.first, src.first + 3 * w), std::vector<float>(dst.ptrs[0], dst.ptrs[0] + 3 * w))
            << e.name;
    }
}

#ifdef OZK_HAVE_PEER
TEST(RowFilter32f, AgreesWithPeer) {
    ozktest::Rng rng(93);
    const int w = 101, h = 2;
    for (int k : {3, 5, 7}) {
        cv::Mat src(h, w, CV_32FC1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) src.at<float>(y, x) = float(rng.uniformReal(-10, 10));
        std::vector<float> taps(static_cast<std::size_t>(k));
        for (auto& t : taps) t = float(rng.uniformReal(-1, 1));
        // This cv::Mat wraps the vector's memory without copying it, so taps must stay alive and
        // unresized until the filter has run.
        cv::Mat kx(1, k, CV_32F, taps.data()), ky = cv::Mat::ones(1, 1, CV_32F), peer;
        cv::sepFilter2D(src, peer, CV_32F, kx, ky, cv::Point(k / 2, 0), 0, cv::BORDER_REPLICATE);
        std::vector<std::vector<float>> out(h, std::vector<float>(w));
        std::vector<float*> ptrs;
        for (auto& r : out) ptrs.push_back(r.data());
        std::vector<float> work(64);
        const TapVectors tv(taps);
        // The kernel's step counts floats while cv::Mat gives bytes, hence the division by 4: 404
        // bytes become 101. Here the any-length kernel also handles 3 and 5 taps.
        ASSERT_EQ(0, ozk::rowFilterKernel_32f_C1(src.ptr<float>(), int32_t(src.step / 4), ptrs.data(), work.data(),
                                                  w, h, tv.data, k, k / 2, 1, 0));
        // The two libraries may add in different order and precision, so results are compared
        // within 1e-4 instead of bit for bit. Sums stay within 70 in magnitude, where neighbouring
        // floats are less than 1e-5 apart.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_NEAR(peer.at<float>(y, x), out[y][x], 1e-4) << "k " << k << " x " << x;
    }
}
#endif

}  // namespace
