// The strip driver and the one-pass 3x3 path against a direct 2-D model: rows outside the ROI by
// the border rule (constant rows as value x sum of the row taps, memory rows filtered like inner
// rows), columns outside by the rule and the side flags. Integer-valued 32f images keep every sum
// exact, so all variants compare exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "filter_fixed/fixed_frame.h"
#include "support/border_model.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

// Compares the fixed-kernel filter driver and its one-pass 3x3 counterpart with a slow model, then
// pins buffer sizes and the order of argument checks. Plane supplies random pixels with readable
// padding, modelRow filters one source row in doubles, and modelOut combines such rows with the
// column taps. The model rows must be built from the topmost outside row downwards, because
// modelOut finds them by position. The 8u and 32f variants run on the same pixel values, so one
// set of model rows serves both.
constexpr int kPadRows = 3, kPadCols = 4;

// A source plane with readable rows and columns around the ROI.
template <class T>
struct Plane {
    // Rows are w + 9 elements apart: 4 padding columns on each side and one more. The constructor
    // fills the padding with random values as well, because some border codes read it.
    int w, h, step;  // step in elements
    std::vector<T> data;
    Plane(int width, int height, ozktest::Rng& rng) : w(width), h(height) {
        step = w + 2 * kPadCols + 1;
        data.resize(std::size_t(step) * (h + 2 * kPadRows));
        for (auto& v : data) v = T(rng.uniformInt(0, 255));
    }
    // Points at pixel (0, 0). For w = 17 the step is 26, so it lies 3 x 26 + 4 = 82 elements into
    // data.
    T* roi() { return data.data() + std::size_t(kPadRows) * step + kPadCols; }
    // Accepts coordinates outside the ROI, y from -3 to h + 2. Five taps reach 2, so the model
    // stays inside data.
    T at(int x, int y) const { return data[std::size_t(y + kPadRows) * step + x + kPadCols]; }
};

// Gives the column to read for x, or reports through *constant that the border value applies. The
// 0 returned in that case is no pixel position, so test the flag first.
int colIndexOrValue(int x, int w, int reach, int f, bool* constant) {
    const std::optional<int> i = ozktest::rowBorderSource(x, w, 2 * reach + 1, reach, f);
    *constant = !i;
    return i.value_or(0);
}

// Row-filtered row yy of the model (yy may lie outside the ROI).
template <class T>
std::vector<double> modelRow(const Plane<T>& p, int yy, const int* taps, int m, int t, double value, int a) {
    // Splits the border code: the low four bits are the rule, 0x10 and 0x20 mark the rows above
    // and below as memory, and f keeps the rest for the columns. For t = 0x23 both f and rule are
    // 3, and rows below come from the plane.
    const int f = t & 0xCF, rule = f & 0xF, H = p.h, b = m / 2;
    std::vector<double> out(std::size_t(p.w));
    int y = yy;
    if (yy < 0 || yy >= H) {
        const bool mem = yy < 0 ? (t & 0x10) : (t & 0x20);
        if (!mem) {
            // A constant row holds the border value in each column, so the row filter gives one
            // number throughout: taps 1, 2, 1 with value 7 give 28.
            if (rule == 0) {
                double s = 0;
                for (int i = 0; i < m; ++i) s += taps[i];
                for (auto& v : out) v = s * value;
                return out;
            }
            // Rule 0 must have returned before this point, as the result is dereferenced without a
            // test. The reach a is passed for an edge whose flag is set, 0 for one whose flag is
            // clear.
            y = *ozktest::borderSource(yy, H, rule, (t & 0x10) ? a : 0, (t & 0x20) ? a : 0);
        }
    }
    for (int x = 0; x < p.w; ++x) {
        double s = 0;
        for (int i = 0; i < m; ++i) {
            bool c;
            const int xi = colIndexOrValue(x + i - b, p.w, b, f, &c);
            // Taps are applied without flipping, tap 0 on column x - b. Taps -1, 0, 1 on pixels
            // 10, 20, 40 give 30.
            s += taps[i] * (c ? value : double(p.at(xi, y)));
        }
        out[std::size_t(x)] = s;
    }
    return out;
}

// The drivers receive the same rk and ck as indices, and rk also selects from
// ozk::fixedTapVectors, so the order here must follow the library's. Three-tap entries are padded
// with zeros to five.
const int kTapsRow[11][5] = {{-1, 0, 1}, {3, 10, 3}, {1, 0, -1}, {1, 2, 0, -2, -1}, {1, -2, 1}, {1, 0, -2, 0, 1},
                             {1, 2, 1}, {1, 4, 6, 4, 1}, {1, 1, 1}, {1, 1, 1, 1, 1}, {1, 0, 1}};
const int kTapsCol[13][5] = {{3, 10, 3}, {-1, 0, 1}, {1, 2, 1}, {1, 4, 6, 4, 1}, {-1, -2, 0, 2, 1},
                             {1, -2, 1}, {1, 0, -2, 0, 1}, {0, 0, 0}, {1, 4, 6, 4, 1}, {1, 1, 1},
                             {1, 1, 1, 1, 1}, {-1, -2, -1}, {-1, -4, -6, -4, -1}};
// Gives the number of taps that count in each entry above. A 3 against a five-tap entry would drop
// two taps and move the centre from index 2 to 1.
const int kRowLen[11] = {3, 3, 3, 5, 3, 5, 3, 5, 3, 5, 3};
const int kColLen[13] = {3, 3, 3, 5, 5, 3, 5, 3, 5, 3, 5, 3, 5};

// Output (x, y) of the model.
template <class T>
double modelOut(const Plane<T>& p, int x, int y, int rk, int ck, int t, double value,
                std::vector<std::vector<double>>& rows, int a) {
    (void)p; (void)rk; (void)t; (void)value;
    // rows[0] is source row -a, so rows[y + j] is the row under column tap j. With three taps and
    // y = 0 the sum takes source rows -1, 0 and 1.
    double s = 0;
    for (int j = 0; j < kColLen[ck]; ++j) s += kTapsCol[ck][j] * rows[std::size_t(y + j)][std::size_t(x)];
    (void)a;
    return s;
}

struct Pair {
    int rk, ck;
};
// Both kernels of a pair have the same length, because the buffer query in the driver test picks
// mask 33 or 55 from the column length alone.
const Pair kPairs[] = {{2, 1}, {3, 4}, {6, 1}, {7, 4}, {6, 5}, {7, 6}, {2, 11}, {3, 12}, {2, 2}, {3, 3}, {4, 2}, {5, 3}};
// Rules 0 to 4 appear alone and mixed with side flags, 0x10 and 0x20 for rows, 0x40 and 0x80 for
// columns. 0xF0 sets all four.
const int kBorders[] = {0, 1, 2, 3, 4, 0x11, 0x23, 0x13, 0xF0, 0x43, 0x82, 0x20, 0x14};
// At heights 1 to 3 a five-tap column can pass both edges for a single output row.
const int kHeights[] = {1, 2, 3, 4, 17, 18, 19, 20, 35, 40};
const int kWidths[] = {1, 4, 17, 26};

// Visits 12 pairs x 13 borders x 10 heights x 4 widths = 6240 cases. A fatal assertion in the
// lambda passed as run leaves that one call, so later cases still run.
template <class Run>
void forEachCase(Run run) {
    for (const Pair& pr : kPairs)
        for (int t : kBorders)
            for (int h : kHeights)
                for (int w : kWidths) run(pr, t, h, w);
}

TEST(FixedStripDriver, Matches2DModelForEveryVariant) {
    ozktest::Rng rng(31);
    forEachCase([&](const Pair& pr, int t, int h, int w) {
        const int m = kRowLen[pr.rk], n = kColLen[pr.ck], a = n / 2;
        SCOPED_TRACE(testing::Message() << "row " << pr.rk << " col " << pr.ck << " t " << t << " h " << h << " w " << w);
        Plane<uint8_t> p8(w, h, rng);
        Plane<float> pf(w, h, rng);
        // Both planes have the same step, so a flat copy, padding included, gives the float filter
        // the same pixels and memory borders.
        for (std::size_t i = 0; i < p8.data.size(); ++i) pf.data[i] = float(p8.data[i]);
        std::vector<std::vector<double>> rows;
        for (int yy = -a; yy < h + a; ++yy) rows.push_back(modelRow(p8, yy, kTapsRow[pr.rk], m, t, 7.0, a));
        int32_t size = 0;
        // One buffer serves the three filter calls, so this 32f size has to cover the 8u variants
        // too.
        ASSERT_EQ(ozkResultNoError, ozkiFilterSobelCrossGetBufferSize_32f_C1R({w, h}, n == 3 ? 33 : 55, &size));
        ozktest::GuardedBuffer buf(std::size_t(size), ozktest::Guard::After);
        // 16s destination
        std::vector<int16_t> d16(std::size_t(w) * h);
        // Steps are in bytes, hence w * 2 for the 16s destination. The row taps go in as a vector,
        // while the column kernel is given by n and pr.ck.
        ozk::filterFixedSepBorder_8u16s(p8.roi(), p8.step, d16.data(), w * 2, w, h, ozk::fixedTapVectors.row16s[pr.rk], m,
                                        nullptr, n, t, 7, buf.data(), pr.rk, pr.ck, p8.roi(), w, h);
        std::vector<int8_t> d8(std::size_t(w) * h);
        ozk::filterFixedSepBorder_8u8s(p8.roi(), p8.step, d8.data(), w, w, h, ozk::fixedTapVectors.row16s[pr.rk], m,
                                       nullptr, n, t, 7, 3, buf.data(), pr.rk, pr.ck, p8.roi(), w, h);
        std::vector<float> df(std::size_t(w) * h);
        ozk::filterFixedSepBorder_32f(pf.roi(), pf.step * 4, df.data(), w * 4, w, h, ozk::fixedTapVectors.row32f[pr.rk],
                                      m, nullptr, n, t, 7.0f, buf.data(), pr.rk, pr.ck, pf.roi(), w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double e = modelOut(p8, x, y, pr.rk, pr.ck, t, 7.0, rows, a);
                // The model needs no clamp for 16s: the largest sum among these pairs is 16 x 3 x
                // 255 = 12240.
                ASSERT_EQ(int(e), d16[std::size_t(y) * w + x]) << "16s at " << x << "," << y;
                // Repeats the scaling in float, multiplying by 1/3 before rounding and clamping. A
                // sum of -10 gives -3.33 and then -3; 400 gives 133.33 and ends at 127.
                const int e8 = ozktest::saturateTo<int8_t>(ozktest::roundCurrentMode(float(int(e)) * (1.0f / 3.0f)));
                ASSERT_EQ(e8, d8[std::size_t(y) * w + x]) << "8s at " << x << "," << y;
                ASSERT_EQ(float(e), df[std::size_t(y) * w + x]) << "32f at " << x << "," << y;
            }
        }
    });
}

TEST(FixedFusedPath, Matches2DModel) {
    ozktest::Rng rng(32);
    struct FusedCase {
        int fused, rk, ck;
    };
    // The filter gets fused along with rk and ck, while the model uses just rk and ck, so the
    // three must name the same kernel. The kernels are 3x3, which fixes the reach at 1.
    const FusedCase cases[] = {{1, 1, 1}, {7, 0, 0}, {2, 2, 1}, {4, 2, 11}, {5, 6, 5}, {6, 4, 2}};
    for (const FusedCase& fc : cases) {
        for (int t : kBorders) {
            for (int h : {1, 2, 3, 5}) {
                for (int w : {1, 2, 8, 9, 16, 17, 30}) {
                    SCOPED_TRACE(testing::Message() << "fused " << fc.fused << " t " << t << " h " << h << " w " << w);
                    Plane<uint8_t> p8(w, h, rng);
                    Plane<float> pf(w, h, rng);
                    for (std::size_t i = 0; i < p8.data.size(); ++i) pf.data[i] = float(p8.data[i]);
                    std::vector<std::vector<double>> rows;
                    for (int yy = -1; yy < h + 1; ++yy) rows.push_back(modelRow(p8, yy, kTapsRow[fc.rk], 3, t, 9.0, 1));
                    int32_t size = 0;
                    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_8u8s_C1R({w, h}, &size));
                    ozktest::GuardedBuffer buf(std::size_t(size), ozktest::Guard::After);
                    std::vector<int16_t> d16(std::size_t(w) * h);
                    ozk::filterFixedFused3x3Border_8u16s(p8.roi(), p8.step, d16.data(), w * 2, w, h, t, 9, buf.data(),
                                                         fc.rk, fc.ck, fc.fused);
                    int32_t sizef = 0;
                    ASSERT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_32f_C1R({w, h}, &sizef));
                    ozktest::GuardedBuffer buff(std::size_t(sizef), ozktest::Guard::After);
                    std::vector<float> df(std::size_t(w) * h);
                    ozk::filterFixedFused3x3Border_32f(pf.roi(), pf.step * 4, df.data(), w * 4, w, h, t, 9.0f,
                                                       buff.data(), fc.rk, fc.ck, fc.fused);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x) {
                            const double e = modelOut(p8, x, y, fc.rk, fc.ck, t, 9.0, rows, 1);
                            ASSERT_EQ(int(e), d16[std::size_t(y) * w + x]) << x << "," << y;
                            ASSERT_EQ(float(e), df[std::size_t(y) * w + x]) << x << "," << y;
                        }
                }
            }
        }
    }
}

TEST(FixedSizeQueries, ExamplesAndChecks) {
    int32_t s = 0;
    const bool narrow = sizeof(void*) == 4;
    // The expected sizes are written for 4-byte pointers. With 8-byte pointers three taps add 4 x
    // 39 = 156 bytes and five taps 4 x 45 = 180, so the first query gives 10216.
    const int32_t extra3 = int32_t(sizeof(void*) - 4) * 39, extra5 = int32_t(sizeof(void*) - 4) * 45;
    EXPECT_EQ(ozkResultNoError, ozkiFilterSobelCrossGetBufferSize_32f_C1R({100, 50}, 33, &s));
    EXPECT_EQ(10060 + extra3, s);
    EXPECT_EQ(ozkResultNoError, ozkiFilterSobelVertSecondGetBufferSize_32f_C1R({100, 50}, 55, &s));
    EXPECT_EQ(12036 + extra5, s);
    EXPECT_EQ(ozkResultNoError, ozkiFilterSobelHorizGetBufferSize_8u8s_C1R({100, 50}, 55, &s));
    EXPECT_EQ(7432 + extra5, s);
    EXPECT_EQ(ozkResultNoError, ozkiFilterScharrHorizGetBufferSize_8u16s_C1R({100, 50}, &s));
    EXPECT_EQ(6440 + extra3, s);
    EXPECT_EQ(ozkResultNoError, ozkiFilterScharrVertGetBufferSize_8u16s_C1R({100, 50}, &s));
    EXPECT_EQ(6504 + extra3, s);
    int32_t l16 = 0, l8 = 0;
    EXPECT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_8u16s_C1R({100, 50}, 55, &l16));
    EXPECT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_8u8s_C1R({100, 50}, 55, &l8));
    // At mask 55 the 8s destination needs 2 x 112 x 50 + 32 = 11232 bytes more than 16s; at 33 the
    // two sizes are equal.
    EXPECT_EQ(l16 + 2 * 112 * 50 + 32, l8);
    EXPECT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_8u8s_C1R({100, 50}, 33, &l8));
    EXPECT_EQ(ozkResultNoError, ozkiFilterLaplacianGetBufferSize_8u16s_C1R({100, 50}, 33, &l16));
    EXPECT_EQ(l16, l8);
    // The next three calls drop one mistake at a time, which fixes the order of the checks:
    // pointer, image size, mask.
    EXPECT_EQ(ozkResultNullPointer, ozkiFilterSobelCrossGetBufferSize_32f_C1R({0, 0}, 34, nullptr));
    EXPECT_EQ(ozkResultBadSize, ozkiFilterSobelCrossGetBufferSize_32f_C1R({10, 0}, 34, &s));
    EXPECT_EQ(ozkResultBadMaskSize, ozkiFilterSobelCrossGetBufferSize_32f_C1R({10, 10}, 34, &s));
    EXPECT_EQ(ozkResultBadSize, ozkiFilterScharrHorizGetBufferSize_32f_C1R({-1, 10}, &s));
    // A size beyond 32 bits is refused rather than wrapped.
    EXPECT_EQ(ozkResultBadSize, ozkiFilterLaplacianGetBufferSize_32f_C1R({0x7FFFFFF0, 1}, 55, &s));
    // Two bytes for each of 40000 x 40000 pixels already make 3.2e9, above the int32_t limit of
    // 2147483647.
    EXPECT_EQ(ozkResultBadSize, ozkiFilterLaplacianGetBufferSize_8u8s_C1R({40000, 40000}, 55, &s));
    (void)narrow;
}

TEST(FixedFrame, CheckOrder) {
    uint8_t b[256] = {};
    auto call = [&](const void* s, int ss, int se, const void* d, int ds, int de, OzkRoiSize r, int border,
                    const void* buf, ozk::FixedCheck x) { return ozk::checkFixedFilter(s, ss, se, d, ds, de, r, border, buf, x); };
    ozk::FixedCheck none;
    // div0 and mask34 share the bad mask 34 but differ in the divisor, so together they show that
    // a zero divisor is reported before the mask.
    ozk::FixedCheck div0{true, 0, true, 34};
    ozk::FixedCheck mask34{true, 2, true, 34};
    // Rows with two mistakes fix the order: null buffer before zero width, zero width before
    // border 5, border 9 before mask 34. For 10 pixels of 4 bytes a step of 39 is too short, 40
    // just fits, and 42 is long enough but no multiple of 4. The source step 11 passes for 1-byte
    // elements, while the destination step 21 fails for 2-byte ones.
    const std::vector<std::pair<OzkResult, OzkResult>> got = {
        {ozkResultNullPointer, call(b, 40, 4, b, 40, 4, {0, 1}, 1, nullptr, none)},
        {ozkResultBadSize, call(b, 40, 4, b, 40, 4, {0, 1}, 5, b, none)},
        {ozkResultNoError, call(b, 40, 4, b, 40, 4, {10, 1}, 1, b, none)},
        {ozkResultBadStep, call(b, 39, 4, b, 40, 4, {10, 1}, 1, b, none)},
        {ozkResultNoError, call(b, 44, 4, b, 40, 4, {10, 1}, 1, b, none)},
        {ozkResultStepNotMultiple, call(b, 42, 4, b, 40, 4, {10, 1}, 1, b, none)},
        {ozkResultBadStep, call(b, -4, 4, b, 40, 4, {10, 1}, 1, b, none)},
        {ozkResultNoError, call(b, 10, 1, b, 20, 2, {10, 1}, 1, b, none)},
        {ozkResultBadStep, call(b, 10, 1, b, 19, 2, {10, 1}, 1, b, none)},
        {ozkResultStepNotMultiple, call(b, 11, 1, b, 21, 2, {10, 1}, 1, b, none)},
        {ozkResultNoError, call(b, 11, 1, b, 22, 2, {10, 1}, 0x16, b, none)},
        {ozkResultBadArgument, call(b, 10, 1, b, 20, 2, {10, 1}, 0x101, b, none)},
        {ozkResultNoError, call(b, 10, 1, b, 20, 2, {10, 1}, 0x111, b, none)},
        {ozkResultNoError, call(b, 10, 1, b, 20, 2, {10, 1}, 0x10001, b, none)},
        {ozkResultBadArgument, call(b, 10, 1, b, 20, 2, {10, 1}, 5, b, none)},
        {ozkResultBadArgument, call(b, 10, 1, b, 20, 2, {10, 1}, 7, b, none)},
        {ozkResultBadArgument, call(b, 10, 1, b, 20, 2, {10, 1}, 15, b, none)},
        {ozkResultBadArgument, call(b, 10, 1, b, 10, 1, {10, 1}, 1, b, div0)},
        {ozkResultBadMaskSize, call(b, 10, 1, b, 10, 1, {10, 1}, 1, b, mask34)},
        {ozkResultBadArgument, call(b, 10, 1, b, 10, 1, {10, 1}, 9, b, mask34)},
    };
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].first, got[i].second) << "case " << i;
    // Rule 6 is rewritten to rule 0 with all four side flags. The kernel form then loses the row
    // flags 0x10 and 0x20, so 0xF0 becomes 0xC0.
    EXPECT_EQ(0xF0, ozk::normaliseFixedBorder(0x16));
    EXPECT_EQ(0xC0, ozk::fixedKernelBorder(ozk::normaliseFixedBorder(6)));
    EXPECT_EQ(0x01, ozk::fixedKernelBorder(0x111));
}

}  // namespace
