// Super-resolution state, residuals and gradients: the documented sums in their orders (values
// chosen so other orders give other bits), the worked PSFs, accumulation in sample order,
// negative steps, the state's table layout and its count and size checks, allocation failures
// and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "motion/super_resolution.h"
#include "support/check_table.h"
#include "support/core_double.h"
#include "support/scalar.h"
#include "ozkcv.h"

using ozktest::bitsOf;
using ozktest::CoreDouble;

namespace {

// Owns one state and frees it on scope exit, also when an ASSERT returns early. k selects the
// matching free function and must be 3 for a 3x3 state. Do not copy a holder: both copies would
// free the same pointer.
struct StateHolder {
    OzkSRHNState* p = nullptr;
    int k = 2;
    ~StateHolder() {
        // The free functions report a null pointer as an error, so a holder whose init failed
        // skips the call.
        if (p) (k == 2 ? ozkiSRHNFree_PSF2x2 : ozkiSRHNFree_PSF3x3)(p);
    }
};

// Values of very different magnitudes, so that each association of the sums rounds differently.
float spread(ozktest::Rng& rng) {
    // Scaling by a random power of two puts large and tiny terms in the same sum. Adding a tiny
    // term to a large one drops low bits, so a different order of additions shows in the result.
    const double m = rng.uniformReal(-1.0, 1.0);
    return float(m * std::pow(2.0, rng.uniformInt(-12, 12)));
}

template <int K>
std::vector<float> predictions(const std::vector<float>& img, int step, const std::vector<int32_t>& off,
                               const std::vector<uint16_t>& idx, const std::vector<float>& psf) {
    // Steps are in bytes while offsets count floats from the image start, so the step is divided
    // once here and offsets are used as they are.
    const int stride = step / 4;
    std::vector<float> out;
    for (std::size_t i = 0; i < off.size(); ++i) {
        const float* w = &psf[std::size_t(idx[i]) * K * K];
        // Window element (r, c) of sample i. The offset names the top left element of the window,
        // not its centre.
        auto x = [&](int r, int c) { return img[std::size_t(off[i] + r * stride + c)]; };
        float p;
        if (K == 2) {
            // The 2x2 sum adds each row first and then the two rows; the 3x3 sum below runs from
            // left to right through all nine terms. In float these orders are not interchangeable,
            // and the test compares without tolerance.
            p = (w[0] * x(0, 0) + w[1] * x(0, 1)) + (w[2] * x(1, 0) + w[3] * x(1, 1));
        } else {
            p = w[0] * x(0, 0) + w[1] * x(0, 1);
            // e counts through the PSF row by row: e = 5 is row 1, column 2.
            for (int e = 2; e < 9; ++e) p = p + w[e] * x(e / 3, e % 3);
        }
        out.push_back(p);
    }
    return out;
}

template <int K, class L>
void residualOrder(OzkResult (*fn)(const float*, int32_t, const L*, const int32_t*, const uint16_t*, float*, int32_t,
                                   const OzkSRHNState*)) {
    // The seed differs for each PSF size and observation type, so the four instantiations run on
    // different data.
    ozktest::Rng rng(K * 10 + int(sizeof(L)));
    // The step of 56 bytes is 14 floats for 12 used columns, so offsets built from the width
    // instead of the step would land on wrong elements.
    const int w = 12, h = 9, step = 4 * w + 8, count = 5, n = 300;
    std::vector<float> img(std::size_t(step / 4) * h), psf(std::size_t(count) * K * K);
    for (float& v : img) v = spread(rng);
    for (float& v : psf) v = spread(rng);
    std::vector<int32_t> off(n);
    std::vector<uint16_t> idx(n);
    std::vector<L> low(n);
    for (int i = 0; i < n; ++i) {
        // Limits of h - K and w - K keep the whole window in the image. For K = 3 the last start
        // is 6 * 14 + 9 = 93, and its window ends at element 123 of 126.
        off[i] = rng.uniformInt(0, h - K) * (step / 4) + rng.uniformInt(0, w - K);
        idx[i] = uint16_t(rng.uniformInt(0, count - 1));
        low[i] = L(rng.uniformInt(0, sizeof(L) == 1 ? 255 : 65535));
    }
    StateHolder s;
    // Set before the init call, so that the destructor picks the right function however the test
    // ends.
    s.k = K;
    ASSERT_EQ(ozkResultNoError, (K == 2 ? ozkiSRHNInitAlloc_PSF2x2 : ozkiSRHNInitAlloc_PSF3x3)(&s.p, psf.data(), count));
    // One element more than the sample count, holding -5, to show that nothing is written past the
    // end.
    std::vector<float> res(n + 1, -5.0f);
    ASSERT_EQ(ozkResultNoError, fn(img.data(), step, low.data(), off.data(), idx.data(), res.data(), n, s.p));
    const std::vector<float> pred = predictions<K>(img, step, off, idx, psf);
    // The residual is prediction minus observation, with the integer observation converted to
    // float before the subtraction.
    for (int i = 0; i < n; ++i) ASSERT_EQ(bitsOf(pred[i] - float(low[i])), bitsOf(res[i])) << "sample " << i;
    EXPECT_EQ(-5.0f, res[n]);
}

TEST(SuperResolution, ResidualSumsInTheirOrders) {
    residualOrder<2, uint8_t>(ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R);
    residualOrder<2, uint16_t>(ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R);
    residualOrder<3, uint8_t>(ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R);
    residualOrder<3, uint16_t>(ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R);
}

// g = c * w + g per element with c = weight * residual, samples in order (overlaps accumulate).
template <int K>
void gradientOrder(OzkResult (*fn)(float*, int32_t, const int32_t*, const uint16_t*, const float*, const uint8_t*,
                                   int32_t, const float*, const OzkSRHNState*)) {
    ozktest::Rng rng(K);
    const int w = 10, h = 8, step = 4 * w, count = 3, n = 200;
    // The weight table has 256 entries because samples select their weight with an 8-bit index, so
    // no index can fall outside it.
    std::vector<float> grad(std::size_t(w) * h), psf(std::size_t(count) * K * K), weights(256), resid(n);
    for (float& v : grad) v = spread(rng);
    for (float& v : psf) v = spread(rng);
    for (float& v : weights) v = spread(rng);
    for (float& v : resid) v = spread(rng);
    std::vector<int32_t> off(n);
    std::vector<uint16_t> idx(n);
    std::vector<uint8_t> wi(n);
    for (int i = 0; i < n; ++i) {
        // 200 windows on 80 elements must overlap heavily, so elements receive several
        // contributions and the order of samples affects the rounding.
        off[i] = rng.uniformInt(0, h - K) * w + rng.uniformInt(0, w - K);
        idx[i] = uint16_t(rng.uniformInt(0, count - 1));
        wi[i] = uint8_t(rng.uniformInt(0, 255));
    }
    // The reference starts from the same random gradient, since the function adds to what is there
    // and does not clear it.
    std::vector<float> want = grad;
    for (int i = 0; i < n; ++i) {
        // Weight times residual is formed once for each sample and then multiplied by every PSF
        // element. Grouping it as residual times PSF element first would round differently.
        const float c = weights[wi[i]] * resid[i];
        for (int r = 0; r < K; ++r)
            for (int col = 0; col < K; ++col) {
                float& g = want[std::size_t(off[i] + r * w + col)];
                g = c * psf[std::size_t(idx[i]) * K * K + r * K + col] + g;
            }
    }
    StateHolder s;
    s.k = K;
    ASSERT_EQ(ozkResultNoError, (K == 2 ? ozkiSRHNInitAlloc_PSF2x2 : ozkiSRHNInitAlloc_PSF3x3)(&s.p, psf.data(), count));
    ASSERT_EQ(ozkResultNoError, fn(grad.data(), step, off.data(), idx.data(), resid.data(), wi.data(), n, weights.data(), s.p));
    // All elements are compared, so one that no window touches must keep its starting value.
    for (std::size_t i = 0; i < grad.size(); ++i) ASSERT_EQ(bitsOf(want[i]), bitsOf(grad[i])) << "element " << i;
}

TEST(SuperResolution, GradientAccumulatesInSampleOrder) {
    gradientOrder<2>(ozkiSRHNUpdateGradient_PSF2x2_32f_C1R);
    gradientOrder<3>(ozkiSRHNUpdateGradient_PSF3x3_32f_C1R);
}

TEST(SuperResolution, WorkedCases) {
    // A flat 2x2 PSF over four equal values: residual 0 against the value, -1 against value + 1.
    const float flat[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    StateHolder s2;
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF2x2(&s2.p, flat, 1));
    const float img[4] = {7, 7, 7, 7};
    const int32_t off[2] = {0, 0};
    const uint16_t idx[2] = {0, 0};
    const uint8_t low[2] = {7, 8};
    float res[2];
    ASSERT_EQ(ozkResultNoError, ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 8, low, off, idx, res, 2, s2.p));
    EXPECT_EQ(0.0f, res[0]);
    EXPECT_EQ(-1.0f, res[1]);

    // A 3x3 PSF with 1 in the centre: the residual is the centre element minus the observation.
    float centre[18] = {};
    centre[4] = 1.0f;
    centre[9 + 0] = 1.0f;
    StateHolder s3;
    s3.k = 3;
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF3x3(&s3.p, centre, 2));
    // The state holds rows of three weights and a zero.
    for (int e = 0; e < 24; ++e) {
        // Each 3x3 PSF takes 12 floats in the state, three rows of four. Entry 5 is PSF 0, row 1,
        // column 1, which is the 1 at centre[4]; entry 12 starts PSF 1 and is the 1 at centre[9].
        // Entries 3, 7 and 11 are padding and must be 0.
        const int psfIdx = e / 12, r = e % 12 / 4, c = e % 4;
        EXPECT_EQ(c == 3 ? 0.0f : centre[psfIdx * 9 + r * 3 + c], s3.p->psfTable[e]) << e;
    }
    std::vector<float> big(5 * 5);
    for (int i = 0; i < 25; ++i) big[i] = float(i * 3);
    const uint16_t low16[1] = {10};
    const int32_t off1[1] = {6};  // window rows 1..3, columns 1..3: centre element 12
    const uint16_t idx1[1] = {0};
    ASSERT_EQ(ozkResultNoError, ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R(big.data(), 20, low16, off1, idx1, res, 1, s3.p));
    // Element 12 holds 36, so the residual is 26.
    EXPECT_EQ(big[12] - 10.0f, res[0]);

    // Two samples with the same window, PSF, weight and residual add twice; a zero weight adds
    // nothing.
    std::vector<float> g(16, 1.0f);
    // Offset 5 in rows of four floats is row 1, column 1, so the window covers elements 5, 6, 9
    // and 10.
    const int32_t off2[2] = {5, 5};
    const uint16_t idx2[2] = {0, 0};
    const float r2[2] = {2.0f, 2.0f};
    const uint8_t wi[2] = {1, 1};
    const float weights[2] = {0.0f, 0.5f};
    ASSERT_EQ(ozkResultNoError, ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g.data(), 16, off2, idx2, r2, wi, 2, weights, s2.p));
    for (int e : {5, 6, 9, 10}) EXPECT_EQ(1.5f, g[e]) << e;  // 1 + 2 x (0.5 x 2 x 0.25)
    const uint8_t wz[2] = {0, 0};
    ASSERT_EQ(ozkResultNoError, ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g.data(), 16, off2, idx2, r2, wz, 2, weights, s2.p));
    for (int e : {5, 6, 9, 10}) EXPECT_EQ(1.5f, g[e]) << e;
}

// A negative step that is a multiple of 4 walks the window rows upwards.
TEST(SuperResolution, NegativeStepWindowsLieAbove) {
    const float psf[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    StateHolder s;
    s.k = 3;
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF3x3(&s.p, psf, 1));
    std::vector<float> img(4 * 4);
    for (int i = 0; i < 16; ++i) img[i] = float(i);
    const int32_t off[1] = {0};
    const uint16_t idx[1] = {0};
    const uint8_t low[1] = {0};
    float res[1];
    // From the start of the last row with step -16: rows 3, 2, 1.
    ASSERT_EQ(ozkResultNoError, ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(img.data() + 12, -16, low, off, idx, res, 1, s.p));
    float want = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) want = want + psf[r * 3 + c] * img[std::size_t((3 - r) * 4 + c)];
    EXPECT_EQ(want, res[0]);
    std::vector<float> g(16, 0.0f);
    const float r1[1] = {1.0f};
    const uint8_t wi[1] = {0};
    const float wt[1] = {1.0f};
    // Weight and residual are both 1 and the gradient starts at 0, so the PSF itself appears in
    // the gradient with its rows upside down.
    ASSERT_EQ(ozkResultNoError, ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g.data() + 12, -16, off, idx, r1, wi, 1, wt, s.p));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(psf[r * 3 + c], g[std::size_t((3 - r) * 4 + c)]);
}

TEST(SuperResolution, InitAllocChecksAndFailures) {
    const float psf[18] = {};
    OzkSRHNState* s = nullptr;
    // The two oversized counts are the first that fail: a 3x3 PSF takes 48 bytes, and 44739243 *
    // 48 = 2147483664 just exceeds INT32_MAX; a 2x2 PSF takes 16 bytes, and 134217728 * 16 =
    // 2147483648 does too. The psf array holds only 18 floats, so the refusal has to come before
    // the table is read.
    ozktest::expectChecks({
        {"null ppState", [&] { return ozkiSRHNInitAlloc_PSF2x2(nullptr, psf, 1); }, ozkResultNullPointer},
        {"null table before bad count", [&] { return ozkiSRHNInitAlloc_PSF3x3(&s, nullptr, 0); }, ozkResultNullPointer},
        {"count 0", [&] { return ozkiSRHNInitAlloc_PSF2x2(&s, psf, 0); }, ozkResultBadSize},
        {"count -1", [&] { return ozkiSRHNInitAlloc_PSF3x3(&s, psf, -1); }, ozkResultBadSize},
        // The table's byte count is computed in 64 bits: past 32 bits it is refused, not wrapped.
        {"3x3 table past 32 bits", [&] { return ozkiSRHNInitAlloc_PSF3x3(&s, psf, INT32_MAX / 48 + 1); }, ozkResultBadSize},
        {"2x2 table past 32 bits", [&] { return ozkiSRHNInitAlloc_PSF2x2(&s, psf, INT32_MAX / 16 + 1); }, ozkResultBadSize},
        {"free null 2x2", [&] { return ozkiSRHNFree_PSF2x2(nullptr); }, ozkResultNullPointer},
        {"free null 3x3", [&] { return ozkiSRHNFree_PSF3x3(nullptr); }, ozkResultNullPointer},
    });
    // A refused init leaves the caller's pointer as it was.
    EXPECT_EQ(nullptr, s);
    const int64_t live = CoreDouble::liveBlocks();
    // A state consists of two blocks, as the count of live + 2 below confirms, so each of the two
    // allocations is made to fail in turn. When the second fails, the first must be released
    // again, or the number of live blocks would stay one higher.
    for (int skip : {0, 1}) {
        CoreDouble::failAllocations(skip, 1);
        EXPECT_EQ(ozkResultNoMemory, ozkiSRHNInitAlloc_PSF3x3(&s, psf, 2)) << "failing allocation " << skip;
        // Normal allocation is restored before the next checks and the next round.
        CoreDouble::resetAllocations();
        EXPECT_EQ(nullptr, s);
        EXPECT_EQ(live, CoreDouble::liveBlocks());
    }
    // Held in a plain pointer because the test frees the state itself; a StateHolder would free it
    // a second time.
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF2x2(&s, psf, 2));
    EXPECT_EQ(live + 2, CoreDouble::liveBlocks());
    EXPECT_EQ(ozkResultNoError, ozkiSRHNFree_PSF3x3(s));  // one body serves both names
    EXPECT_EQ(live, CoreDouble::liveBlocks());
}

TEST(SuperResolution, WorkingChecks) {
    const float psf[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    StateHolder s2, s3;
    s3.k = 3;
    // The nine ones serve both states: two 2x2 PSFs use eight of them, one 3x3 PSF uses all nine.
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF2x2(&s2.p, psf, 2));
    ASSERT_EQ(ozkResultNoError, ozkiSRHNInitAlloc_PSF3x3(&s3.p, psf, 1));
    float img[64] = {}, res[4] = {9, 9, 9, 9}, g[64] = {}, wts[1] = {1};
    const uint8_t low[4] = {};
    const uint16_t lo16[4] = {};
    const int32_t off[4] = {};
    // idx is valid for the 2x2 state, which has two PSFs, but its 1 is out of range for the 3x3
    // state, which has one. bad2 and bad3 each hold an index equal to the count, the first value
    // that must be refused.
    const uint16_t idx[4] = {0, 1, 0, 1}, bad2[4] = {0, 2, 0, 0}, bad3[4] = {0, 0, 1, 0};
    const uint8_t wi[4] = {};
    // Cases with a second fault show the order: null pointers, length, step, state kind, PSF
    // indices. The 2x2 call with a 3x3 state also has an index beyond that state's count, yet it
    // reports the kind. A positive step must hold one window row, 8 bytes for 2x2 and 12 for 3x3,
    // and a step that is no multiple of 4 gives the same bad-step result here.
    ozktest::expectChecks({
        {"residual null image", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(nullptr, 16, low, off, idx, res, 4, s2.p); }, ozkResultNullPointer},
        {"residual null low-res", [&] { return ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R(img, 16, nullptr, off, idx, res, 4, s2.p); }, ozkResultNullPointer},
        {"residual null offsets", [&] { return ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(img, 16, low, nullptr, idx, res, 4, s3.p); }, ozkResultNullPointer},
        {"residual null indices", [&] { return ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R(img, 16, lo16, off, nullptr, res, 4, s3.p); }, ozkResultNullPointer},
        {"residual null output", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 16, low, off, idx, nullptr, 4, s2.p); }, ozkResultNullPointer},
        {"residual null state before length 0", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 16, low, off, idx, res, 0, nullptr); }, ozkResultNullPointer},
        {"length 0", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 16, low, off, idx, res, 0, s2.p); }, ozkResultBadSize},
        {"length 0 before bad step", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g, 4, off, idx, res, wi, 0, wts, s2.p); }, ozkResultBadSize},
        {"step 4, 2x2", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 4, low, off, idx, res, 4, s2.p); }, ozkResultBadStep},
        {"step 4, 3x3", [&] { return ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(img, 4, low, off, idx, res, 4, s3.p); }, ozkResultBadStep},
        {"step 8, 2x2 accepted", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 8, low, off, idx, res, 4, s2.p); }, ozkResultNoError},
        {"step 8, 3x3", [&] { return ozkiSRHNCalcResidual_PSF3x3_16u32f_C1R(img, 8, lo16, off, bad3, res, 4, s3.p); }, ozkResultBadStep},
        {"step 10", [&] { return ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 10, low, off, idx, res, 4, s2.p); }, ozkResultBadStep},
        {"step 14", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 14, off, idx, res, wi, 4, wts, s3.p); }, ozkResultBadStep},
        {"step -2", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g, -2, off, idx, res, wi, 4, wts, s2.p); }, ozkResultBadStep},
        {"3x3 call with a 2x2 state", [&] { return ozkiSRHNCalcResidual_PSF3x3_8u32f_C1R(img, 16, low, off, idx, res, 4, s2.p); }, ozkResultBadStateKind},
        {"2x2 call with a 3x3 state", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g, 16, off, idx, res, wi, 4, wts, s3.p); }, ozkResultBadStateKind},
        {"index at the count, 2x2", [&] { return ozkiSRHNCalcResidual_PSF2x2_16u32f_C1R(img, 16, lo16, off, bad2, res, 4, s2.p); }, ozkResultBadArgument},
        {"index at the count, 3x3", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 16, off, bad3, res, wi, 4, wts, s3.p); }, ozkResultBadArgument},
        {"gradient null image", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(nullptr, 16, off, idx, res, wi, 4, wts, s2.p); }, ozkResultNullPointer},
        {"gradient null offsets", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g, 16, nullptr, idx, res, wi, 4, wts, s2.p); }, ozkResultNullPointer},
        {"gradient null indices", [&] { return ozkiSRHNUpdateGradient_PSF2x2_32f_C1R(g, 16, off, nullptr, res, wi, 4, wts, s2.p); }, ozkResultNullPointer},
        {"gradient null residuals", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 16, off, idx, nullptr, wi, 4, wts, s3.p); }, ozkResultNullPointer},
        {"gradient null weight indices", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 16, off, idx, res, nullptr, 4, wts, s3.p); }, ozkResultNullPointer},
        {"gradient null weights", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 16, off, idx, res, wi, 4, nullptr, s3.p); }, ozkResultNullPointer},
        {"gradient null state", [&] { return ozkiSRHNUpdateGradient_PSF3x3_32f_C1R(g, 16, off, idx, res, wi, 4, wts, nullptr); }, ozkResultNullPointer},
    });
    // Refused calls wrote nothing (the one accepted call above wrote the four residuals 0).
    for (float v : g) EXPECT_EQ(0.0f, v);
    // Separate from res, which the accepted call has already overwritten with zeros.
    float fresh[4] = {9, 9, 9, 9};
    // Sample 0 has a valid index and only sample 1 is bad. Its output must stay 9 as well, so all
    // indices are checked before the first residual is written.
    EXPECT_EQ(ozkResultBadArgument, ozkiSRHNCalcResidual_PSF2x2_8u32f_C1R(img, 16, low, off, bad2, fresh, 4, s2.p));
    for (float v : fresh) EXPECT_EQ(9.0f, v);
}

}  // namespace
