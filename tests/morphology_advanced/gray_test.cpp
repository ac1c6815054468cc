// Gray-scale morphology against an int64 / double reference: saturation, NaN and infinities, masks
// larger than the ROI, every anchor, ROIs inside padded guarded planes; the state functions and
// the check order.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ozkcv.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/guarded.h"
#include "support/scalar.h"

namespace {

// Turns an index outside 0..n-1 into the nearest edge index, which is how the reference replicates
// borders. For n = 5, -2 gives 0 and 7 gives 4. n must be positive, as n = 0 would return -1 for
// any v >= 0.
int clampTo(long long v, int n) { return v < 0 ? 0 : (v >= n ? n - 1 : int(v)); }

// Brute-force model: every output pixel scans the whole mask and reads the source at (x - ax + mx,
// y - ay + my), with no reflection for either operation. Erosion adds the weight just as dilation
// does. src is packed, W pixels a row with no padding, so callers must strip any row step first.
template <class T, class Wt>
std::vector<T> reference(bool dilate, const std::vector<T>& src, int W, int H, const std::vector<Wt>& wt, int mW,
                         int mH, int ax, int ay) {
    std::vector<T> out(src.size());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if constexpr (std::is_same_v<T, uint8_t>) {
                // The start values are the ends of the 8-bit range, so a dilation whose sums are
                // all negative gives 0 and an erosion whose sums all exceed 255 gives 255.
                long long acc = dilate ? 0 : 255;
                for (int my = 0; my < mH; ++my)
                    for (int mx = 0; mx < mW; ++mx) {
                        // The sum needs 64 bits: weights come as close to INT32_MAX as the type
                        // allows, and INT32_MAX + 255 would overflow an int.
                        const long long v = (long long)src[std::size_t(clampTo(y - ay + my, H) * W + clampTo(x - ax + mx, W))] +
                                            (long long)wt[std::size_t(my * mW + mx)];
                        acc = dilate ? (v > acc ? v : acc) : (v < acc ? v : acc);
                    }
                // Only one side of this clamp can act per operation: dilation never drops below
                // its start of 0, and erosion never rises above its start of 255.
                out[std::size_t(y * W + x)] = uint8_t(acc < 0 ? 0 : (acc > 255 ? 255 : acc));
            } else {
                // The start is the largest finite value, not an infinity. A dilation that sees
                // nothing but NaN or -inf therefore yields -FLT_MAX, and the mirrored erosion
                // yields FLT_MAX.
                double acc = dilate ? -double(FLT_MAX) : double(FLT_MAX);
                for (int my = 0; my < mH; ++my)
                    for (int mx = 0; mx < mW; ++mx) {
                        const double v = double(src[std::size_t(clampTo(y - ay + my, H) * W + clampTo(x - ax + mx, W))]) +
                                         double(wt[std::size_t(my * mW + mx)]);
                        // Any comparison with NaN is false, so a NaN sum is skipped and cannot
                        // spread. That covers a NaN pixel, a NaN weight and inf + -inf. Rewriting
                        // this with negated comparisons would let NaN in.
                        if (dilate ? v > acc : v < acc) acc = v;
                    }
                // Rounding to float happens once, after the winner is chosen in double. Rounding
                // keeps order, so this matches rounding every sum first and then choosing.
                out[std::size_t(y * W + x)] = float(acc);
            }
        }
    return out;
}

// Maps a pixel type to its weight type and entry points so that one test body serves both. The
// primary template has no definition, so using another pixel type fails to compile.
template <class T>
struct GrayApi;
template <>
struct GrayApi<uint8_t> {
    using Wt = int32_t;
    static constexpr auto getSize = ozkiMorphGrayGetSize_8u_C1R;
    static constexpr auto init = ozkiMorphGrayInit_8u_C1R;
    static constexpr auto initAlloc = ozkiMorphGrayInitAlloc_8u_C1R;
    static constexpr auto release = ozkiMorphGrayFree_8u_C1R;
    // dilate and erode must keep the same function type, because randomCases picks between them
    // with a conditional expression.
    static constexpr auto dilate = ozkiGrayDilateBorder_8u_C1R;
    static constexpr auto erode = ozkiGrayErodeBorder_8u_C1R;
};
template <>
struct GrayApi<float> {
    using Wt = float;
    static constexpr auto getSize = ozkiMorphGrayGetSize_32f_C1R;
    static constexpr auto init = ozkiMorphGrayInit_32f_C1R;
    static constexpr auto initAlloc = ozkiMorphGrayInitAlloc_32f_C1R;
    static constexpr auto release = ozkiMorphGrayFree_32f_C1R;
    static constexpr auto dilate = ozkiGrayDilateBorder_32f_C1R;
    static constexpr auto erode = ozkiGrayErodeBorder_32f_C1R;
};

// Draws a pixel with the special values made frequent: 0 and 255 for 8u; NaN, both infinities and
// FLT_MAX for 32f. Plain uniform draws would seldom or never reach the start-value and saturation
// cases.
template <class T>
T pixel(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        const int r = rng.uniformInt(0, 9);
        return uint8_t(r == 0 ? 0 : (r == 1 ? 255 : rng.uniformInt(0, 255)));
    } else {
        const int r = rng.uniformInt(0, 19);
        if (r == 0) return std::numeric_limits<float>::quiet_NaN();
        if (r == 1) return std::numeric_limits<float>::infinity();
        if (r == 2) return -std::numeric_limits<float>::infinity();
        if (r == 3) return FLT_MAX;
        return float(rng.uniformReal(-100, 100));
    }
}

// Draws a weight of the type the state functions take. A NaN weight removes its mask cell from the
// result at every pixel.
template <class T>
typename GrayApi<T>::Wt weightOf(ozktest::Rng& rng) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        const int r = rng.uniformInt(0, 9);
        if (r == 0) return INT32_MAX - rng.uniformInt(0, 100);  // sums beyond 32 bits saturate
        // At the negative end the sum stays within 32 bits, since pixels are not negative. Such a
        // cell cannot win a dilation and drives an erosion to 0.
        if (r == 1) return INT32_MIN + rng.uniformInt(0, 100);
        // Wide enough to leave the 8-bit range from either end: 0 + 300 is above 255 and 255 - 300
        // is below 0.
        if (r == 2) return rng.uniformInt(-300, 300);
        return rng.uniformInt(-40, 40);
    } else {
        const int r = rng.uniformInt(0, 29);
        if (r == 0) return std::numeric_limits<float>::quiet_NaN();
        if (r == 1) return std::numeric_limits<float>::infinity();
        if (r == 2) return -std::numeric_limits<float>::infinity();
        return float(rng.uniformReal(-20, 20));
    }
}

// Runs random masks, anchors and images through the library and compares with reference(). The
// fixed seed makes a failing case repeatable, but adding or reordering a draw changes every case
// after it. The function returns void because the ASSERT macros require it.
template <class T>
void randomCases() {
    using Api = GrayApi<T>;
    ozktest::Rng rng(21);
    struct Shape {
        int W, H, mW, mH;
    };
    // Includes a single pixel, single rows and columns, a mask as large as the ROI (17 x 3) and
    // one larger in both directions (7 x 6 over 3 x 2), where replicated edges supply much of the
    // input.
    const Shape shapes[] = {{1, 1, 1, 1}, {1, 1, 3, 3}, {7, 1, 3, 1}, {1, 6, 1, 4}, {9, 5, 3, 3}, {13, 4, 5, 2},
                            {3, 2, 7, 6}, {20, 9, 1, 7}, {33, 7, 4, 3}, {17, 3, 17, 3}};
    for (const Shape& sh : shapes)
        for (int rep = 0; rep < 4; ++rep) {
            const int ax = rng.uniformInt(0, sh.mW - 1), ay = rng.uniformInt(0, sh.mH - 1);
            std::vector<typename Api::Wt> wt(std::size_t(sh.mW * sh.mH));
            for (auto& w : wt) w = weightOf<T>(rng);
            OzkMorphGrayState* state = nullptr;
            // The state is made for a ROI one row taller and up to three pixels wider than the one
            // processed, so edges must be replicated at the ROI of the call, not at the size given
            // to the state.
            ASSERT_EQ(ozkResultNoError, Api::initAlloc(&state, {sh.W + rep, sh.H + 1}, wt.data(), {sh.mW, sh.mH}, {ax, ay}));
            ozktest::GuardedImage<T> src(sh.W, sh.H, 1, 2, 1, 4), dst(sh.W, sh.H, 1, 1, 1, 0);
            src.fillAll([&](int, int, int) { return pixel<T>(rng); });
            // The reference indexes y * W + x, so it gets a packed copy without the row padding of
            // src.
            const std::vector<T> in = src.roiCopy();
            for (bool dil : {true, false}) {
                SCOPED_TRACE(::testing::Message() << sh.W << "x" << sh.H << " mask " << sh.mW << "x" << sh.mH << " anchor "
                                                  << ax << "," << ay << (dil ? " dilate" : " erode"));
                // Refilled before each operation, so that pixels left over from the dilation
                // cannot pass as output of the erosion.
                dst.fillAll([](int, int, int) { return T(7); });
                ASSERT_EQ(ozkResultNoError, (dil ? Api::dilate : Api::erode)(src.roi(), src.step(), dst.roi(), dst.step(),
                                                                            {sh.W, sh.H}, ozkEdgeReplicate, state));
                const std::vector<T> want = reference(dil, in, sh.W, sh.H, wt, sh.mW, sh.mH, ax, ay);
                const std::vector<T> got = dst.roiCopy();
                // Widening uint8_t or float to double is exact, so one comparison serves both
                // types without hiding a difference. The wanted values are never NaN, because the
                // reference keeps only sums that won a comparison.
                for (std::size_t i = 0; i < want.size(); ++i)
                    ASSERT_EQ(ozktest::bitsOf(double(want[i])), ozktest::bitsOf(double(got[i]))) << "pixel " << i;
                EXPECT_TRUE(dst.outsideUnchanged());
                EXPECT_TRUE(src.outsideUnchanged());
            }
            EXPECT_EQ(ozkResultNoError, Api::release(state));
        }
}

TEST(GrayMorphology, MatchesReference8u) { randomCases<uint8_t>(); }
TEST(GrayMorphology, MatchesReference32f) { randomCases<float>(); }

// Worked cells: no reflection, the weight added in erosion too, saturation and start values.
TEST(GrayMorphology, WorkedCases) {
    // One block serves every state in this test: each Init builds a new state over the previous
    // one, and nothing has to be freed.
    alignas(8) uint8_t block[256];
    auto* st = reinterpret_cast<OzkMorphGrayState*>(block);
    const int32_t w3[] = {0, 10, 20};
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(st, {4, 1}, w3, {3, 1}, {0, 0}));
    // With the anchor at cell 0, pixel x sees s[x], s[x+1] + 10 and s[x+2] + 20. At x = 0 that is
    // 50, 20 and 60, so dilation gives 60 and erosion 20; a reflected mask would dilate to 70. At
    // x = 3 the edge repeats: 5, 15, 25.
    const uint8_t s[] = {50, 10, 40, 5};
    uint8_t d[4];
    ASSERT_EQ(ozkResultNoError, ozkiGrayDilateBorder_8u_C1R(s, 4, d, 4, {4, 1}, ozkEdgeReplicate, st));
    EXPECT_EQ((std::vector<uint8_t>{60, 50, 40, 25}), std::vector<uint8_t>(d, d + 4));
    ASSERT_EQ(ozkResultNoError, ozkiGrayErodeBorder_8u_C1R(s, 4, d, 4, {4, 1}, ozkEdgeReplicate, st));
    EXPECT_EQ((std::vector<uint8_t>{20, 10, 15, 5}), std::vector<uint8_t>(d, d + 4));

    // 250 + 10 = 260 saturates to 255 in the dilation, and 3 - 300 = -297 saturates to 0 in the
    // erosion.
    const int32_t big[] = {10}, neg[] = {-300};
    const uint8_t p250[] = {250}, p3[] = {3};
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(st, {1, 1}, big, {1, 1}, {0, 0}));
    ASSERT_EQ(ozkResultNoError, ozkiGrayDilateBorder_8u_C1R(p250, 1, d, 1, {1, 1}, ozkEdgeReplicate, st));
    EXPECT_EQ(255, d[0]);
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(st, {1, 1}, neg, {1, 1}, {0, 0}));
    ASSERT_EQ(ozkResultNoError, ozkiGrayErodeBorder_8u_C1R(p3, 1, d, 1, {1, 1}, ozkEdgeReplicate, st));
    EXPECT_EQ(0, d[0]);

    // 32f, 1 x 1 mask of weight 0: a copy, except NaN and the infinity that cannot win.
    const float zero[] = {0.0f};
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_32f_C1R(st, {4, 1}, zero, {1, 1}, {0, 0}));
    const float inf = std::numeric_limits<float>::infinity();
    const float fs[] = {std::numeric_limits<float>::quiet_NaN(), -inf, inf, -2.5f};
    float fd[4];
    ASSERT_EQ(ozkResultNoError, ozkiGrayDilateBorder_32f_C1R(fs, 16, fd, 16, {4, 1}, ozkEdgeReplicate, st));
    // NaN loses to the start value and -inf is not above -FLT_MAX, so both leave -FLT_MAX. In the
    // erosion below, +inf is the one that cannot win, while -inf passes through.
    EXPECT_EQ((std::vector<float>{-FLT_MAX, -FLT_MAX, inf, -2.5f}), std::vector<float>(fd, fd + 4));
    ASSERT_EQ(ozkResultNoError, ozkiGrayErodeBorder_32f_C1R(fs, 16, fd, 16, {4, 1}, ozkEdgeReplicate, st));
    EXPECT_EQ((std::vector<float>{FLT_MAX, -inf, FLT_MAX, -2.5f}), std::vector<float>(fd, fd + 4));
}

TEST(GrayMorphology, StateFunctions) {
    const int32_t w[6] = {1, 2, 3, 4, 5, 6};
    int32_t size = -1;
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_8u_C1R({10, 10}, w, {3, 2}, &size));
    // Four bytes per mask cell plus a fixed part; the ROI does not enter the size. With 8-byte
    // pointers this is 24 + 24 + 8 = 56.
    EXPECT_EQ(int32_t(4 * 6 + 24 + sizeof(void*)), size);  // 52 with 4-byte pointers
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_32f_C1R({1, 1}, reinterpret_cast<const float*>(w), {1, 1}, &size));
    EXPECT_EQ(int32_t(4 + 24 + sizeof(void*)), size);
    size = -1;
    // 40000 * 40000 cells still fit in int32_t, but at 4 bytes each they need 6.4e9 bytes. w holds
    // six weights, so the call has to fail before reading the mask, and it must leave size at -1.
    EXPECT_EQ(ozkResultBadSize, ozkiMorphGrayGetSize_8u_C1R({1, 1}, w, {40000, 40000}, &size));
    EXPECT_EQ(-1, size);

    // The block holds exactly the queried bytes.
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayGetSize_8u_C1R({10, 10}, w, {3, 2}, &size));
    ozktest::GuardedBuffer block(static_cast<std::size_t>(size));
    auto* st = reinterpret_cast<OzkMorphGrayState*>(block.data());
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_8u_C1R(st, {100, 100}, w, {3, 2}, {2, 1}));
    EXPECT_TRUE(block.slackIntact());

    // A state for 100 x 100 serves a smaller ROI at that ROI's own edges, not a larger one.
    std::vector<uint8_t> src(101 * 100, 9), dst(101 * 100, 0);
    // The source is 9 everywhere and the largest weight is 6, so the dilation gives 15 wherever
    // the edges fall.
    EXPECT_EQ(ozkResultNoError, ozkiGrayDilateBorder_8u_C1R(src.data(), 50, dst.data(), 50, {50, 40}, ozkEdgeReplicate, st));
    EXPECT_EQ(15, dst[0]);
    // One column more than the state was made for is enough to be refused. src and dst are sized
    // for this ROI, so only the state's limit is in question.
    EXPECT_EQ(ozkResultBadSize, ozkiGrayDilateBorder_8u_C1R(src.data(), 101, dst.data(), 101, {101, 100}, ozkEdgeReplicate, st));

    // Allocation: failure leaves *ppState alone; success is freed once.
    ozktest::CoreDouble::resetAllocations();
    // Later checks compare with this count, so blocks already live elsewhere do not disturb them.
    const int64_t live = ozktest::CoreDouble::liveBlocks();
    // The address of size is just a recognisable non-null value that shows whether the failed call
    // wrote to p. It is never used as a state.
    OzkMorphGrayState* p = reinterpret_cast<OzkMorphGrayState*>(&size);
    ozktest::CoreDouble::failAllocations(0, 1);
    EXPECT_EQ(ozkResultNoMemory, ozkiMorphGrayInitAlloc_8u_C1R(&p, {5, 5}, w, {3, 2}, {0, 0}));
    EXPECT_EQ(reinterpret_cast<OzkMorphGrayState*>(&size), p);
    ozktest::CoreDouble::resetAllocations();
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInitAlloc_32f_C1R(&p, {5, 5}, reinterpret_cast<const float*>(w), {3, 2}, {0, 0}));
    EXPECT_EQ(live + 1, ozktest::CoreDouble::liveBlocks());
    EXPECT_EQ(ozkResultNoError, ozkiMorphGrayFree_32f_C1R(p));
    EXPECT_EQ(live, ozktest::CoreDouble::liveBlocks());
}

// Many rows pass several bad arguments at once, and the expected code shows which check comes
// first. A null mask with an empty ROI reports the null pointer, and an empty ROI with border 9
// reports the size.
TEST(GrayMorphology, CheckOrder) {
    const int32_t w[9] = {};
    const float wf[9] = {};
    alignas(8) uint8_t block[128];
    auto* st = reinterpret_cast<OzkMorphGrayState*>(block);
    // The op rows share this 8 x 8 state, 8u ones included: all weights are zero, which has the
    // same bits as int32_t and as float. The failing init rows also receive st and must leave it
    // usable, since the last row expects success.
    ASSERT_EQ(ozkResultNoError, ozkiMorphGrayInit_32f_C1R(st, {8, 8}, wf, {3, 3}, {1, 1}));
    OzkMorphGrayState* pp = nullptr;
    int32_t size = 0;
    std::vector<float> img(256);
    std::vector<uint8_t> img8(256);
    float* f = img.data();
    uint8_t* b = img8.data();
    // Five floats take 20 bytes: a step of 19 is shorter than the row, while 22 is long enough but
    // no multiple of 4. Border 0 paired with a step of 22 shows that the multiple is checked
    // before the border. For 8u any step that covers the row will do, hence 7 in the last row.
    ozktest::expectChecks({
        {"size: null mask", [&] { return ozkiMorphGrayGetSize_8u_C1R({0, 0}, nullptr, {0, 0}, &size); }, ozkResultNullPointer},
        {"size: null result", [&] { return ozkiMorphGrayGetSize_32f_C1R({1, 1}, wf, {1, 1}, nullptr); }, ozkResultNullPointer},
        {"size: empty ROI", [&] { return ozkiMorphGrayGetSize_8u_C1R({0, 3}, w, {3, 3}, &size); }, ozkResultBadSize},
        {"size: empty mask", [&] { return ozkiMorphGrayGetSize_8u_C1R({3, 3}, w, {3, 0}, &size); }, ozkResultBadSize},
        {"init: null state", [&] { return ozkiMorphGrayInit_8u_C1R(nullptr, {0, 3}, w, {3, 3}, {9, 9}); }, ozkResultNullPointer},
        {"init: null mask", [&] { return ozkiMorphGrayInit_32f_C1R(st, {3, 3}, nullptr, {3, 3}, {0, 0}); }, ozkResultNullPointer},
        {"init: empty ROI before the anchor", [&] { return ozkiMorphGrayInit_8u_C1R(st, {3, 0}, w, {3, 3}, {9, 9}); }, ozkResultBadSize},
        {"init: anchor at the mask width", [&] { return ozkiMorphGrayInit_8u_C1R(st, {3, 3}, w, {3, 3}, {3, 0}); }, ozkResultBadAnchor},
        {"init: anchor at the mask height", [&] { return ozkiMorphGrayInit_8u_C1R(st, {3, 3}, w, {3, 3}, {0, 3}); }, ozkResultBadAnchor},
        {"init: negative anchor", [&] { return ozkiMorphGrayInit_32f_C1R(st, {3, 3}, wf, {3, 3}, {-1, 0}); }, ozkResultBadAnchor},
        {"init: a mask beyond 32-bit sizes", [&] { return ozkiMorphGrayInit_8u_C1R(st, {3, 3}, w, {40000, 40000}, {0, 0}); }, ozkResultBadSize},
        {"alloc: null result", [&] { return ozkiMorphGrayInitAlloc_8u_C1R(nullptr, {3, 3}, w, {3, 3}, {0, 0}); }, ozkResultNullPointer},
        {"alloc: bad anchor", [&] { return ozkiMorphGrayInitAlloc_32f_C1R(&pp, {3, 3}, wf, {3, 3}, {0, 5}); }, ozkResultBadAnchor},
        {"free: null", [&] { return ozkiMorphGrayFree_8u_C1R(nullptr); }, ozkResultNullPointer},
        {"op: null state", [&] { return ozkiGrayDilateBorder_32f_C1R(f, 32, f + 100, 32, {0, 0}, 9, nullptr); }, ozkResultNullPointer},
        {"op: null source", [&] { return ozkiGrayErodeBorder_8u_C1R(nullptr, 8, b, 8, {8, 8}, 1, st); }, ozkResultNullPointer},
        {"op: empty ROI", [&] { return ozkiGrayErodeBorder_32f_C1R(f, 1, f + 100, 1, {0, 8}, 9, st); }, ozkResultBadSize},
        {"op: step below a row", [&] { return ozkiGrayDilateBorder_32f_C1R(f, 19, f + 100, 20, {5, 2}, 1, st); }, ozkResultBadStep},
        {"op: 32f step 22 for 5 pixels", [&] { return ozkiGrayDilateBorder_32f_C1R(f, 22, f + 100, 20, {5, 2}, 1, st); }, ozkResultStepNotMultiple},
        {"op: step multiple before the border", [&] { return ozkiGrayErodeBorder_32f_C1R(f, 20, f + 100, 22, {5, 2}, 0, st); }, ozkResultStepNotMultiple},
        {"op: border 0", [&] { return ozkiGrayDilateBorder_32f_C1R(f, 20, f + 100, 20, {5, 2}, 0, st); }, ozkResultBadArgument},
        {"op: border 2", [&] { return ozkiGrayErodeBorder_8u_C1R(b, 5, b + 100, 5, {5, 2}, 2, st); }, ozkResultBadArgument},
        {"op: border 6", [&] { return ozkiGrayErodeBorder_8u_C1R(b, 5, b + 100, 5, {5, 2}, 6, st); }, ozkResultBadArgument},
        {"op: border 0x11", [&] { return ozkiGrayDilateBorder_8u_C1R(b, 5, b + 100, 5, {5, 2}, 0x11, st); }, ozkResultBadArgument},
        {"op: ROI wider than the state", [&] { return ozkiGrayDilateBorder_8u_C1R(b, 9, b + 100, 9, {9, 2}, 1, st); }, ozkResultBadSize},
        {"op: ROI taller than the state", [&] { return ozkiGrayDilateBorder_8u_C1R(b, 2, b + 100, 2, {2, 9}, 1, st); }, ozkResultBadSize},
        {"op: 8u odd steps", [&] { return ozkiGrayDilateBorder_8u_C1R(b, 7, b + 100, 5, {5, 2}, 1, st); }, ozkResultNoError},
    });
}

}  // namespace
