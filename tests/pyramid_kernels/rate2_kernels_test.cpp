// The two 8u rate-2 kernels and the binomial helpers: scalar models over a size sweep, aligned
// and unaligned paths, strip flags, the split-product rule and its carry loss, and the peer's
// pyrDown for the binomial kernel.
#include <gtest/gtest.h>

#include "kernel_fixture.h"
#include "support/netpbm.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

using namespace pyrtest;

namespace {

// Filtered value of the five-tap rate-2 kernel at source column 2j of one row.
int16_t rate2Horizontal(const uint8_t* p, int w, int j, const int t[3]) {
    // Border columns are reflected without repeating the edge pixel. For w = 6 and j = 2 the
    // centre is column 4, and column 6 reads column 4 again.
    auto P = [&](int q) { return int(p[mirrorIndex(q, w)]); };
    const int c = 2 * j;
    const int s = t[0] * P(c) + t[1] * (P(c - 1) + P(c + 1)) + t[2] * (P(c - 2) + P(c + 2));
    // The shift floors, then the value saturates instead of wrapping. With taps 24576, -16384,
    // 8192 and pixels 255 0 255 0 255 the sum is 10444800, which shifts to 40800 and is stored as
    // 32767.
    return ozktest::saturateTo<int16_t>(s >> 8);
}

// Output pixel (x, y) of the five-tap rate-2 kernel; split: whether columns below V take the
// split-product rule.
uint8_t rate2Model(const uint8_t* src, int step, int w, int h, int x, int y, const int t[3], bool split,
                   int rowOffset = 0, bool mirrorRows = true) {
    // Filtered value of the source row dy away from the centre row 2y. With mirrorRows false the
    // row index is used as it is, so the caller must supply two real rows above and below the
    // strip and give their count in rowOffset.
    auto F = [&](int dy) {
        const int q = mirrorRows ? mirrorIndex(2 * y + dy, h) : 2 * y + dy;
        return int(rate2Horizontal(src + std::ptrdiff_t(q + rowOffset) * step, w, x, t));
    };
    // Output columns covered by whole groups of eight, counted from w / 2 and not from the
    // rounded-up output width. For w = 40 this is 16, for w = 21 it is 8, and below w = 16 no
    // column is split.
    const int V = 8 * ((w / 2) / 8);
    long long v;
    if (split && x < V) {
        // The pair sums wrap to 16 bits: two saturated rows, 32767 + 32767 = 65534, become -2.
        // Non-negative taps summing to 8192 keep a filtered value at 8160 or less, so a pair
        // reaches at most 16320 and does not wrap.
        const int a = F(0), b = int16_t(F(-1) + F(1)), c = int16_t(F(-2) + F(2));
        const int P0 = t[0] * a, P1 = t[1] * b, P2 = t[2] * c;
        // The low halves are added modulo 65536 and their carry is not passed to H. Three low
        // halves can carry at most 2, so v comes out lower than the exact sum by 0, 65536 or
        // 131072, which is up to half an output step of 2^18.
        const unsigned L = (unsigned(P0) + unsigned(P1) + unsigned(P2)) & 0xFFFF;
        const int16_t H = int16_t((P0 >> 16) + (P1 >> 16) + (P2 >> 16));
        v = (long long)H * 65536 + L;
    } else {
        v = (long long)t[2] * (F(-2) + F(2)) + (long long)t[1] * (F(-1) + F(1)) + (long long)t[0] * F(0);
    }
    // The two constants add up to 196608, three quarters of 2^18, so a fraction of one quarter
    // already rounds up: v = 65536 gives 1 and v = 65535 gives 0. Negative results clamp to 0.
    return ozktest::saturateTo<uint8_t>((v + (1 << 17) + (1 << 16)) >> 18);
}

// Sums the 25 weighted pixels in one step with no intermediate rounding, so a kernel that works in
// two passes must keep its row sums exact to match.
uint8_t binomialModel(const uint8_t* src, int step, int w, int h, int x, int y) {
    static const int b[5] = {1, 4, 6, 4, 1};
    int B = 0;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            B += b[i + 2] * b[j + 2] * src[std::ptrdiff_t(mirrorIndex(2 * y + i, h)) * step + mirrorIndex(2 * x + j, w)];
    // The weights add up to 256, so B is at most 65280 and (65280 + 128) >> 8 = 255. The cast
    // therefore needs no clamp.
    return uint8_t((B + 128) >> 8);
}

using Rate2Fn = void (*)(const uint8_t*, int32_t, uint8_t*, ozk::PyramidDownKernelState*, int32_t, int32_t, int32_t,
                         int32_t, int32_t, int32_t, int32_t);

// Runs a rate-2 kernel on a w x h image at the given alignment (0: 16-byte aligned rows and steps)
// and returns the destination; guards the source and checks ring canaries.
std::vector<uint8_t> runRate2(Rate2Fn fn, const std::vector<uint8_t>& img, int w, int h, int misalign,
                              const std::vector<int16_t>& taps) {
    // The unaligned step leaves three padding bytes per row, while the aligned one rounds up to
    // 16: w = 17 gives 20 and 32.
    const int step = misalign ? w + 3 : (w + 15) & ~15;
    AlignedBytes srcMem(std::size_t(step) * h + 32);
    // The block starts on a 64-byte boundary, so offset 16 keeps 16-byte alignment and offset 17
    // breaks it. Bytes around the pixels keep the canary value, so padding filtered in place of
    // mirrored columns would disturb the result.
    uint8_t* src = srcMem.data.get() + (misalign ? 16 + misalign : 16);
    for (int y = 0; y < h; ++y) std::memcpy(src + y * step, &img[std::size_t(y) * w], w);
    const int dw = (w + 1) / 2, dh = (h + 1) / 2;
    // The unaligned step always leaves one slack byte after a row for the check below. The aligned
    // step leaves none when dw is a multiple of 16.
    const int dstep = misalign ? dw + 1 : (dw + 15) & ~15;
    AlignedBytes dstMem(std::size_t(dstep) * dh + 64);
    uint8_t* dst = dstMem.data.get() + (misalign ? 17 : 16);
    // Ring rows hold dw elements of two bytes. The edge buffers get zero used bytes, so they
    // consist of canary alone and a single changed byte there fails canariesIntact().
    KernelBox box(5, dw, 2, 0, 1);
    // An empty list leaves the lane taps at the canary pattern and auxTaps null, which is how the
    // binomial kernel is run. A non-empty list needs three taps, centre first.
    if (!taps.empty()) box.setTaps16(taps);
    // Taps summing to 2^13 in both passes scale by 2^26. The horizontal pass removes 8 bits, which
    // leaves the shift of 18. Flags 3 mirror the rows at both ends of the image.
    fn(src, step, dst, box.state(), dstep, w, h, 5, 18, 3, 0);
    // EXPECT is used because the fatal ASSERT macros need a function returning void.
    EXPECT_TRUE(box.canariesIntact()) << w << "x" << h;
    std::vector<uint8_t> out(std::size_t(dw) * dh);
    for (int y = 0; y < dh; ++y) {
        std::memcpy(&out[std::size_t(y) * dw], dst + y * dstep, dw);
        for (int x = dw; x < dstep; ++x) EXPECT_EQ(dst[y * dstep + x], kCanary) << "past the row " << w;
    }
    return out;
}

std::vector<uint8_t> randomImage(int w, int h, uint32_t seed) {
    ozktest::Rng rng(seed);
    std::vector<uint8_t> v(std::size_t(w) * h);
    for (auto& b : v) b = uint8_t(rng.uniformInt(0, 255));
    return v;
}

}  // namespace

TEST(Rate2, BinomialMatchesModelOverSizesAndAlignments) {
    uint32_t seed = 1;
    for (int h : {6, 7, 8, 11}) {
        // Both parities of w matter at the right edge. For w = 7 the last centre is column 6 and
        // both right neighbours are mirrored (5 and 4); for w = 6 it is column 4 and just column 6
        // is mirrored.
        for (int w = 6; w <= 70; ++w)
            for (int misalign : {0, 1}) {
                const auto img = randomImage(w, h, seed++);
                const auto out = runRate2(ozk::pyrDownBinomialRate2Kernel_8u_C1, img, w, h, misalign, {});
                const int dw = (w + 1) / 2;
                for (int y = 0; y < (h + 1) / 2; ++y)
                    for (int x = 0; x < dw; ++x)
                        ASSERT_EQ(out[y * dw + x], binomialModel(img.data(), w, w, h, x, y))
                            << w << "x" << h << " misalign " << misalign << " at " << x << "," << y;
            }
    }
}

TEST(Rate2, BinomialRowHelpersAgreeAndKeepValueZero) {
    alignas(16) uint8_t row[96];
    // The factor 37 is odd, so the 96 bytes are all different and a read at a wrong offset is
    // likely to show.
    for (int i = 0; i < 96; ++i) row[i] = uint8_t(i * 37 + 11);
    for (int w = 6; w <= 96; ++w) {
        alignas(16) uint16_t a[64], b[64];
        // A filtered value is at most 16 * 255 = 4080, so the fill value cannot be mistaken for a
        // result.
        std::fill(a, a + 64, 0xBEEF);
        std::fill(b, b + 64, 0xBEEF);
        ozk::pyrDownBinomialRowKernel_8u(row, a, w - 4, ozk::binomialRate2Constants);
        ozk::pyrDownBinomialRowAlignedKernel_8u(row, b, w - 4, ozk::binomialRate2Constants);
        ASSERT_EQ(a[0], 0xBEEF);
        ASSERT_EQ(b[0], 0xBEEF) << w;
        // Last output whose five source columns all lie inside the row. For w = 7 it is 2, with
        // centre 4 reading columns 2 to 6. Value 0 would need mirrored columns, so the helpers
        // must leave it alone.
        const int last = (w - 3) / 2;
        for (int j = 1; j <= last; ++j) {
            const int c = 2 * j, want = row[c - 2] + 4 * row[c - 1] + 6 * row[c] + 4 * row[c + 1] + row[c + 2];
            ASSERT_EQ(a[j], want) << w << " " << j;
            ASSERT_EQ(b[j], want) << w << " " << j;
        }
        ASSERT_EQ(a[last + 1], 0xBEEF);
    }
}

TEST(Rate2, BinomialRoundingAndStripFlagsZero) {
    // B = 128 gives 1, B = 127 gives 0 (the column kernel on filtered rows, top row weight 1).
    alignas(16) uint16_t rows[5][8] = {};
    rows[0][0] = 128;  // weight 1
    rows[0][1] = 127;
    // The table lists the rows from top to bottom. The other four rows are zero, so B equals the
    // entry of rows[0].
    uint16_t* table[5] = {rows[0], rows[1], rows[2], rows[3], rows[4]};
    uint8_t out[8];
    ozk::pyrDownBinomialColKernel_8u(table, out, 2, ozk::binomialRate2Constants);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 0);
    // Strip flags 0: two rows above and below come from memory.
    const int w = 21, h = 9, pad = 2;
    // Thirteen rows are allocated for a strip of nine. The last output row has centre row 8 and
    // reads down to strip row 10, which is image row 12.
    const auto img = randomImage(w, h + 2 * pad, 99);
    KernelBox box(5, (w + 1) / 2, 2, 0, 1);
    std::vector<uint8_t> dst(std::size_t((w + 1) / 2) * ((h + 1) / 2));
    ozk::pyrDownBinomialRate2Kernel_8u_C1(img.data() + pad * w, w, dst.data(), box.state(), (w + 1) / 2, w, h, 5, 18,
                                          0, 0);
    for (int y = 0; y < (h + 1) / 2; ++y)
        for (int x = 0; x < (w + 1) / 2; ++x) {
            int B = 0;
            static const int b[5] = {1, 4, 6, 4, 1};
            // Rows are offset by pad and not mirrored, while columns still mirror, because the
            // flags affect the top and bottom of the strip only.
            for (int i = -2; i <= 2; ++i)
                for (int j = -2; j <= 2; ++j) B += b[i + 2] * b[j + 2] * img[(2 * y + i + pad) * w + mirrorIndex(2 * x + j, w)];
            ASSERT_EQ(dst[y * ((w + 1) / 2) + x], (B + 128) >> 8) << x << "," << y;
        }
}

TEST(Rate2, FiveTapMatchesModelWithSplitColumns) {
    // In each set t0 + 2 * t1 + 2 * t2 = 8192, so brightness is kept and the pair sums fit 16
    // bits. The last set has zero outer taps.
    const std::vector<std::vector<int16_t>> tapSets = {{3072, 2048, 512}, {2800, 2100, 596}, {4096, 2048, 0}};
    uint32_t seed = 5;
    for (const auto& taps : tapSets) {
        const int t[3] = {taps[0], taps[1], taps[2]};
        for (int h : {6, 7, 10})
            for (int w = 6; w <= 50; ++w)
                for (int misalign : {0, 1}) {
                    const auto img = randomImage(w, h, seed++);
                    const auto out = runRate2(ozk::pyrDownFilter5Rate2Kernel_8u_C1, img, w, h, misalign, taps);
                    const int dw = (w + 1) / 2;
                    for (int y = 0; y < (h + 1) / 2; ++y)
                        for (int x = 0; x < dw; ++x)
                            ASSERT_EQ(out[y * dw + x], rate2Model(img.data(), w, w, h, x, y, t, true))
                                << w << "x" << h << " at " << x << "," << y;
                }
    }
}

// The quirks of the five-tap rate-2 kernel: the 3/4 rounding constant (binomial taps give
// floor((B + 192) / 256) in exact columns where the binomial kernel gives floor((B + 128) / 256)),
// and the carry of the split columns (one lower than the exact rule at some pixel).
TEST(Rate2, FiveTapQuirksThreeQuarterRoundingAndCarryLoss) {
    const std::vector<int16_t> binomial = {3072, 2048, 512};
    const int t[3] = {3072, 2048, 512};
    bool sawThreeQuarter = false, sawCarryLoss = false;
    // Stops as soon as both effects have been seen. Each needs one pixel in at most 39 images.
    for (uint32_t seed = 1; seed < 40 && !(sawThreeQuarter && sawCarryLoss); ++seed) {
        const int w = 40, h = 8;
        const auto img = randomImage(w, h, seed);
        const auto out = runRate2(ozk::pyrDownFilter5Rate2Kernel_8u_C1, img, w, h, 1, binomial);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 20; ++x) {
                const int exact = rate2Model(img.data(), w, w, h, x, y, t, false);
                // With w = 40 the split columns are 0 to 15, which leaves 16 to 19 for the exact
                // rule.
                if (x >= 16) {  // exact column
                    int B = 0;
                    static const int b[5] = {1, 4, 6, 4, 1};
                    for (int i = -2; i <= 2; ++i)
                        for (int j = -2; j <= 2; ++j)
                            B += b[i + 2] * b[j + 2] * img[mirrorIndex(2 * y + i, h) * w + mirrorIndex(2 * x + j, w)];
                    // filtered rows are floored at 5 fraction bits, so compare with the model only.
                    EXPECT_EQ(out[y * 20 + x], exact);
                    // These taps make v = 1024 * B, so the rule becomes (B + 192) >> 8. It differs
                    // from the usual rounding when the low byte of B is 64 to 127: B = 64 gives 1
                    // here and 0 with 128.
                    if (((B + 192) >> 8) != ((B + 128) >> 8) && out[y * 20 + x] == ((B + 192) >> 8)) sawThreeQuarter = true;
                } else if (out[y * 20 + x] + 1 == exact) {
                    // A lost carry shows only where it moves v across a rounding boundary, so
                    // split columns just set the flag and are not asserted.
                    sawCarryLoss = true;
                }
            }
    }
    EXPECT_TRUE(sawThreeQuarter);
    EXPECT_TRUE(sawCarryLoss);
}

// Negative taps: every column follows the exact rule (the split rule would wrap); filtered values
// outside 16 bits saturate.
TEST(Rate2, FiveTapNegativeTapsAreExactEverywhere) {
    const std::vector<std::vector<int16_t>> sets = {{24576, -16384, 8192}, {-24576, 32767, 4000}};
    for (const auto& taps : sets) {
        const int t[3] = {taps[0], taps[1], taps[2]};
        for (int w : {16, 33, 48}) {
            const int h = 9;
            auto img = randomImage(w, h, w);
            // Drives filtered values past 16 bits. For even widths the even columns of odd rows
            // become 255, and the first tap set gives 40800 - 64 * S, S being the sum of the two
            // odd neighbours. This exceeds 32767 for S up to 125.
            for (int i = 0; i < w * h; i += 2) img[i] = (i / w) % 2 ? 255 : 0;
            const auto out = runRate2(ozk::pyrDownFilter5Rate2Kernel_8u_C1, img, w, h, 0, taps);
            const int dw = (w + 1) / 2;
            for (int y = 0; y < (h + 1) / 2; ++y)
                for (int x = 0; x < dw; ++x)
                    ASSERT_EQ(out[y * dw + x], rate2Model(img.data(), w, w, h, x, y, t, false)) << w << " " << x << "," << y;
        }
    }
}

TEST(Rate2, FiveTapStripFlagsZeroReadsRowsAround) {
    const int w = 20, h = 8, pad = 2;
    const auto img = randomImage(w, h + 2 * pad, 3);
    const int t[3] = {3072, 2048, 512};
    KernelBox box(5, w / 2, 2, 0, 1);
    box.setTaps16({3072, 2048, 512});
    std::vector<uint8_t> dst(std::size_t(w / 2) * (h / 2));
    // The source pointer skips the two padding rows, whereas the model below starts at the image's
    // first row and adds pad itself.
    ozk::pyrDownFilter5Rate2Kernel_8u_C1(img.data() + pad * w, w, dst.data(), box.state(), w / 2, w, h, 5, 18, 0, 0);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x)
            ASSERT_EQ(dst[y * (w / 2) + x], rate2Model(img.data(), w, w, h, x, y, t, true, pad, false)) << x << "," << y;
}

#ifdef OZK_HAVE_PEER
TEST(Rate2, BinomialMatchesPeerPyrDown) {
    uint32_t seed = 50;
    for (int h : {6, 9, 16, 31})
        for (int w : {6, 7, 15, 16, 17, 31, 32, 33, 64, 101, 333}) {
            const auto img = randomImage(w, h, seed++);
            // The matrix header wraps the pixels without copying them. The cast is needed because
            // the constructor takes a non-const pointer; pyrDown only reads its source.
            cv::Mat m(h, w, CV_8UC1, const_cast<uint8_t*>(img.data())), peer;
            // The default border mode reflects without repeating the edge pixel, as mirrorIndex
            // does, and the default output size is (w + 1) / 2 by (h + 1) / 2.
            cv::pyrDown(m, peer);
            for (int misalign : {0, 1}) {
                const auto out = runRate2(ozk::pyrDownBinomialRate2Kernel_8u_C1, img, w, h, misalign, {});
                const int dw = (w + 1) / 2;
                ASSERT_EQ(peer.cols, dw);
                for (int y = 0; y < peer.rows; ++y)
                    for (int x = 0; x < dw; ++x)
                        ASSERT_EQ(out[y * dw + x], peer.at<uint8_t>(y, x)) << w << "x" << h << " at " << x << "," << y;
            }
        }
}
#endif

// A real image, aligned and not: the binomial kernel against the model (and the peer).
TEST(Rate2, BinomialOnRealImage) {
    ozktest::NetpbmImage img = ozktest::readNetpbm(ozktest::testDataPath("coins.pgm"));
    // A missing image skips the test instead of failing it.
    if (img.empty()) GTEST_SKIP() << "coins.pgm missing";
    const int w = img.width, h = img.height, dw = (w + 1) / 2;
    for (int misalign : {0, 1}) {
        const auto out = runRate2(ozk::pyrDownBinomialRate2Kernel_8u_C1, img.pixels, w, h, misalign, {});
        for (int y = 0; y < (h + 1) / 2; ++y)
            for (int x = 0; x < dw; ++x) ASSERT_EQ(out[y * dw + x], binomialModel(img.pixels.data(), w, w, h, x, y)) << x << "," << y;
#ifdef OZK_HAVE_PEER
        cv::Mat m(h, w, CV_8UC1, img.pixels.data()), peer;
        cv::pyrDown(m, peer);
        for (int y = 0; y < peer.rows; ++y)
            for (int x = 0; x < peer.cols; ++x) ASSERT_EQ(out[y * dw + x], peer.at<uint8_t>(y, x)) << x << "," << y;
#endif
    }
}
