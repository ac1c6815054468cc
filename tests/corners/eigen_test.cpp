// Internal Sobel border filters against the stencil model for every border rule, the eigen
// functions against a single-precision model of their pipeline, the degenerate cases, the size
// queries, the check order, and a cross-check with the peer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "corner_model.h"
#include "corners/sobel_border.h"
#include "support/check_table.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

using namespace cornertest;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

namespace {

// The internal filters' x derivative is left minus right (as the Sobel gx of the model), y is
// lower minus upper.
template <class S, class D>
void expectSobel(bool xDir, int mask, int w, int h, int border, bool inPlace, uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << (xDir ? "x " : "y ") << mask << " " << w << "x" << h << " border 0x" << std::hex
                                      << border << (inPlace ? " in place" : ""));
    ozktest::Rng rng(seed);
    // The 5 x 5 stencil reaches 2 pixels out, so a padding of 3 gives the memory-reading border
    // codes real neighbours on each side.
    GuardedImage<S> src(w, h, 1, 3, 3);
    // Both source types get whole numbers from 0 to 255. The float filters then produce integers
    // of at most 12240 in magnitude, which are exact, so one integer model serves both types.
    src.fillAll([&](int, int, int) { return S(rng.uniformInt(0, 255)); });
    std::vector<int32_t> want(std::size_t(w) * h);
    const S value = S(77);
    {
        // The whole expected image is stored before the filter runs, since an in-place call
        // destroys the source that ext reads.
        const Extended<S> ext{src, border, value};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int32_t gx, gy;
                derivative<int32_t>(mask == ozkFixedMask5x5 ? Stencil::Sobel5 : Stencil::Sobel3,
                                    [&](int u, int v) { return int32_t(ext(u, v)); }, x, y, gx, gy);
                want[std::size_t(y) * w + x] = xDir ? gx : gy;
            }
    }
    int32_t size = 0;
    // The float filters ask the query of their own direction, while the byte filters of both
    // directions run in the size that the x query returns.
    if constexpr (sizeof(S) == 4)
        ASSERT_EQ(ozkResultNoError, (xDir ? ozk::sobelVertGetBufferSize_32f_C1 : ozk::sobelHorizGetBufferSize_32f_C1)(
                                        {w, h}, mask, &size));
    else
        ASSERT_EQ(ozkResultNoError, ozk::sobelVertGetBufferSize_8u16s_C1({w, h}, mask, &size));
    // The buffer has exactly the reported size, so that the guard can expose any access beyond it.
    GuardedBuffer buf(static_cast<std::size_t>(size));
    GuardedImage<D> dst(w, h, 1, 1, 1);
    if constexpr (sizeof(S) == 4) {
        float* out = inPlace ? src.roi() : dst.roi();
        const int outStep = inPlace ? src.step() : dst.step();
        ASSERT_EQ(ozkResultNoError, (xDir ? ozk::sobelVertBorder_32f_C1 : ozk::sobelHorizBorder_32f_C1)(
                                        src.roi(), src.step(), out, outStep, {w, h}, mask, border, 77.0f, buf.data()));
    } else {
        // The border value passed is 0x100 | 77 = 333, but the model extends the image with 77:
        // only the low byte may take part.
        ASSERT_EQ(ozkResultNoError, (xDir ? ozk::sobelVertBorder_8u16s_C1 : ozk::sobelHorizBorder_8u16s_C1)(
                                        src.roi(), src.step(), dst.roi(), dst.step(), {w, h}, mask, border, 0x100 | 77,
                                        buf.data()));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Double represents float and int16_t values exactly, so one comparison fits both
            // destination types.
            const double got = inPlace ? double(src.at(x, y)) : double(dst.at(x, y));
            ASSERT_EQ(double(want[std::size_t(y) * w + x]), got) << x << "," << y;
        }
    if (!inPlace) {
        EXPECT_TRUE(dst.outsideUnchanged());
    }
}

}  // namespace

TEST(SobelBorder, MatchesModelForEveryRule) {
    const int borders[] = {ozkEdgeReplicate, ozkEdgeConstant,     ozkEdgeReflect, ozkEdgeReflectWithEdge,
                           ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemAbove, ozkEdgeReflect | ozkEdgeMemLeft,
                           ozkEdgeConstant | ozkEdgeMemBelow | ozkEdgeMemRight, ozkEdgeReplicate | 0xF0};
    // Most shapes are chosen to leave little or no interior: 4 x 4 has 2 x 2 interior pixels for
    // the 3 x 3 mask and none for the 5 x 5, and 6 x 5 has 2 x 1 for the 5 x 5. On a side of
    // length 1 the stencil crosses both borders at once.
    const std::pair<int, int> shapes[] = {{29, 17}, {1, 9}, {9, 1}, {2, 2}, {4, 4}, {3, 7}, {6, 5}, {2, 11}};
    uint32_t seed = 1;
    for (int mask : {ozkFixedMask3x3, ozkFixedMask5x5})
        for (int border : borders)
            for (auto [w, h] : shapes)
                for (bool x : {true, false}) {
                    expectSobel<float, float>(x, mask, w, h, border, false, seed++);
                    expectSobel<float, float>(x, mask, w, h, border, true, seed++);
                    // Bytes have no in-place run because the 16-bit results take twice the room of
                    // the source pixels.
                    expectSobel<uint8_t, int16_t>(x, mask, w, h, border, false, seed++);
                }
}

// Ramps through the kernels and the 12240 edge of the 5x5 x kernel without wrapping.
TEST(SobelBorder, KernelRampsAndLargestValue) {
    const int w = 21, h = 12;
    for (int mask : {ozkFixedMask3x3, ozkFixedMask5x5}) {
        // The kernels know no border rule and read r pixels past each side of the ROI, so the
        // sources are padded by exactly that reach.
        const int r = mask == ozkFixedMask3x3 ? 1 : 2;
        GuardedImage<float> src(w, h, 1, r, r), dst(w, h);
        GuardedImage<uint8_t> s8(w, h, 1, r, r);
        GuardedImage<int16_t> d16(w, h);
        std::vector<float> scratch(8 * (w + 8));
        for (int axis = 0; axis < 2; ++axis) {
            src.fillAll([&](int x, int y, int) { return float(axis == 0 ? x : y); });
            // The offset of 20 keeps the padding from wrapping: at x = -2 the ramp holds 18, where
            // a bare ramp would turn -2 into 254 and spoil the constant slope.
            s8.fillAll([&](int x, int y, int) { return uint8_t(20 + (axis == 0 ? x : y)); });
            auto k32 = axis == 0 ? ozk::sobelVertKernel_32f : ozk::sobelHorizKernel_32f;
            auto k8 = axis == 0 ? ozk::sobelVertKernel_8u16s : ozk::sobelHorizStripKernel_8u16s;
            k32(src.roi(), src.step(), dst.roi(), dst.step(), w, h, mask, scratch.data());
            k8(s8.roi(), s8.step(), d16.roi(), d16.step(), w, h, mask);
            // On a unit ramp the 3 x 3 mask gives a smoothing sum of 1 + 2 + 1 = 4 times a
            // difference of 2, so 8. The 5 x 5 gives 1 + 4 + 6 + 4 + 1 = 16 times 1 * 4 + 2 * 2 =
            // 8, so 128. The x result is negative because it is left minus right.
            const float want = (axis == 0 ? -1 : 1) * (r == 1 ? 8 : 128);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    ASSERT_EQ(want, dst.at(x, y));
                    ASSERT_EQ(int16_t(want), d16.at(x, y));
                }
        }
        // 255 left of a vertical edge, 0 right of it.
        s8.fillAll([&](int x, int, int) { return uint8_t(x < 10 ? 255 : 0); });
        ozk::sobelVertKernel_8u16s(s8.roi(), s8.step(), d16.roi(), d16.step(), w, h, mask);
        int16_t peak = 0;
        for (int x = 0; x < w; ++x) peak = std::max(peak, d16.at(x, 5));
        // Beside the edge the left columns are all 255 and the right ones 0: 4 * 255 = 1020 for
        // the 3 x 3 mask, and 16 * (1 + 2) * 255 = 12240 for the 5 x 5, which still fits in
        // int16_t.
        EXPECT_EQ(r == 1 ? 1020 : 12240, peak);
    }
}

TEST(SobelBorder, ChecksAndSizes) {
    GuardedImage<float> s(10, 10), d(10, 10);
    std::vector<uint8_t> buf(8192);
    auto f = [&](const float* src, int ss, int ds, OzkRoiSize roi, int mask, int border) {
        return [=, &d, &buf] {
            return ozk::sobelVertBorder_32f_C1(src, ss, d.roi(), ds, roi, mask, border, 0.0f, buf.data());
        };
    };
    // The source step of 9 is odd and must pass, since byte rows have no alignment rule. The
    // destination step must be a multiple of 2: 11 is refused, while 10 is exactly five 16-bit
    // pixels.
    auto f8 = [&](int ds) {
        return [=, &buf] {
            static uint8_t src[100];
            static int16_t dst[120];
            return ozk::sobelHorizBorder_8u16s_C1(src, 9, dst, ds, {5, 5}, 33, 1, 0, buf.data());
        };
    };
    const float* S = s.roi();
    // The early rows keep the faults of the later ones, so each expected code also proves its
    // place in the order: null, size, step multiple, mask, border. Code 0x101 carries the accepted
    // kind 1 in its low bits and is refused for bit 8.
    ozktest::expectChecks({
        {"null", f(nullptr, 40, 40, {0, 10}, 44, 2), ozkResultNullPointer},
        {"size", f(S, 42, 40, {0, 10}, 44, 2), ozkResultBadSize},
        {"step multiple", f(S, 42, 40, {10, 10}, 44, 2), ozkResultStepNotMultiple},
        {"mask", f(S, 40, 40, {10, 10}, 44, 2), ozkResultBadMaskSize},
        {"wrap", f(S, 40, 40, {10, 10}, 33, 2), ozkResultBadArgument},
        {"kind 5", f(S, 40, 40, {10, 10}, 33, 5), ozkResultBadArgument},
        {"code 0x101", f(S, 40, 40, {10, 10}, 33, 0x101), ozkResultBadArgument},
        {"8u odd destination step", f8(11), ozkResultStepNotMultiple},
        {"8u any source step", f8(10), ozkResultNoError},
    });
    int32_t size = 0;
    // 3 * 100 + 6 = 306 rounds up to 320, and in the next query 7 * 70 + 28 = 518 rounds up to
    // 544.
    ASSERT_EQ(ozkResultNoError, ozk::sobelVertGetBufferSize_8u16s_C1({100, 40}, 33, &size));
    EXPECT_EQ(320 + 32, size);  // alignUp32(3 * 100 + 6) + 32
    ASSERT_EQ(ozkResultNoError, ozk::sobelHorizGetBufferSize_8u16s_C1({30, 70}, 55, &size));
    EXPECT_EQ(544 + 32, size);  // alignUp32(7 * 70 + 28) + 32
    // 32f: 2r alignUp32(4W) + alignUp32(2(W + H) r 4) + alignUp32(4A), rounded, plus 32.
    ASSERT_EQ(ozkResultNoError, ozk::sobelVertGetBufferSize_32f_C1({100, 40}, 55, &size));
    // With r = 2 there are four rows of alignUp32(400) = 416 bytes, and 2 * (100 + 40) * 2 * 4 =
    // 2240 is already a multiple of 32.
    EXPECT_EQ(4 * 416 + 2240 + 2912 + 32, size);
    ASSERT_EQ(ozkResultNoError, ozk::sobelGetBufferSizeByType({100, 40}, 33, ozkElem16s, ozkElem16s, 1, &size));
    // The row part stays at 416 bytes for 16-bit data, but the second term counts 2-byte elements:
    // 2 * (100 + 40) * 1 * 2 = 560, rounded up to 576.
    EXPECT_EQ(2 * 416 + 576 + 640 + 32, size);
    auto q = [&](OzkRoiSize roi, int mask, int st, int dt, int ch, int32_t* p) {
        return [=] { return ozk::sobelGetBufferSizeByType(roi, mask, st, dt, ch, p); };
    };
    ozktest::expectChecks({
        {"null", q({1, 1}, 33, 13, 13, 1, nullptr), ozkResultNullPointer},
        {"size", q({0, 1}, 44, 1, 1, 1, &size), ozkResultBadSize},
        {"mask", q({1, 1}, 44, 1, 1, 1, &size), ozkResultBadMaskSize},
        {"8u to 32f", q({1, 1}, 33, 1, 13, 1, &size), ozkResultBadDataType},
        {"channels", q({1, 1}, 33, 1, 7, 3, &size), ozkResultBadNumChannels},
        {"too large", q({2000000000, 1}, 55, 13, 13, 1, &size), ozkResultBadSize},
    });
}

// ---- Eigen functions ------------------------------------------------------------------------------

namespace {

// Used for the MinEigenVal calls too; ChecksAndSizeQueries verifies that both functions report the
// same size.
int32_t eigenSize(bool f32, int w, int h, int ap, int win) {
    int32_t size = 0;
    EXPECT_EQ(ozkResultNoError, (f32 ? ozkiEigenValsVecsGetBufferSize_32f_C1R : ozkiEigenValsVecsGetBufferSize_8u32f_C1R)(
                                    {w, h}, ap, win, &size));
    return size;
}

// The model of the 8u Sobel 3x3 pipeline: exact derivative products, window means as the low-pass
// filter forms them (exact sum times 0.11111111), then the per-pixel formulas in single precision.
struct EigenModel {
    const GuardedImage<uint8_t>& img;
    int win;
    void means(int x, int y, float& A, float& B, float& C) const {
        // The replicate rule finds a source pixel for each coordinate, so the constant 0 is never
        // used.
        const Extended<uint8_t> ext{img, ozkEdgeReplicate, 0};
        const int r = win / 2;
        double xx = 0, yy = 0, xy = 0;
        for (int v = y - r; v <= y + r; ++v)
            for (int u = x - r; u <= x + r; ++u) {
                // Window positions outside the image repeat the products of the nearest edge
                // pixel; the derivative isn't evaluated out there. At x = 0 with win = 3, column 0
                // therefore counts twice and column 1 once.
                const int U = std::min(std::max(u, 0), img.width() - 1), V = std::min(std::max(v, 0), img.height() - 1);
                int32_t gx, gy;
                derivative<int32_t>(Stencil::Sobel3, [&](int p, int q) { return int32_t(ext(p, q)); }, U, V, gx, gy);
                xx += double(gx) * gx, yy += double(gy) * gy, xy += double(gx) * gy;
            }
        const float k = win == 3 ? 0.11111111f : 0.04f;
        A = float(xx) * k, B = float(yy) * k, C = float(xy) * k;
    }
};

// Fills o with the larger eigenvalue, the smaller one, and then an (x, y) vector for each. The
// sign argument flips c for the vectors only: the eigenvalues depend on c * c, so the direction of
// the x derivative doesn't matter to them.
void eigenModel(float a, float b, float c, float sign, float* o) {
    const float t = 0.01f * (a > b ? a : b);
    // The threshold is one percent of the larger diagonal entry. With a = 100 and b = 0.5, t is 1
    // and exceeds b, so all six outputs are 0. A rank-one matrix fails the second test, because
    // its determinant is 0.
    if (t > (a < b ? a : b) || t > a * b - c * c) {
        for (int i = 0; i < 6; ++i) o[i] = 0;
        return;
    }
    // These are the eigenvalues of the matrix with rows (a, c) and (c, b). For a = b = 2 and c =
    // 1, m is 2 and they are 3 and 1.
    const float m = std::sqrt((a - b) * (a - b) + 4.0f * (c * c));
    o[0] = ((a + b) + m) * 0.5f;
    o[1] = ((a + b) - m) * 0.5f;
    // When c is below the threshold the matrix counts as diagonal, and the vectors are the exact
    // axes instead of normalized ones.
    if (t > std::fabs(c)) {
        o[2] = 1, o[3] = 0, o[4] = 0, o[5] = 1;
        return;
    }
    const float cs = sign * c;
    for (int i = 0; i < 2; ++i) {
        // (c, l - a) solves the first row of the eigenvector equation. For a = b = 2 and c = 1, l
        // = 3 gives (1, 1) and l = 1 gives (1, -1), before the sign and the scaling to unit
        // length.
        const float l = o[i] - a;
        float n = std::sqrt(cs * cs + l * l);
        // The lower limit on the length keeps the reciprocal finite when c and l - a are both 0;
        // the vector then comes out as zeros instead of NaN.
        n = n > 1.1920929e-07f ? n : 1.1920929e-07f;
        o[2 + 2 * i] = cs * (1.0f / n);
        o[3 + 2 * i] = l * (1.0f / n);
    }
}

}  // namespace

TEST(EigenValsVecs, Sobel3BytesMatchModel) {
    // Besides an ordinary image, 1 x 1 makes each window position a repeat of the same pixel, and
    // 17 x 2 with win = 5 has a window taller than the image, clamped on both sides.
    for (auto [w, h, win] : {std::tuple{45, 33, 3}, std::tuple{1, 1, 3}, std::tuple{17, 2, 5}}) {
        ozktest::Rng rng(w);
        GuardedImage<uint8_t> src(w, h);
        src.fillRoi([&](int x, int y, int) { return uint8_t((x * x + 3 * y * y) % 97 + rng.uniformInt(0, 60)); });
        GuardedImage<float> vv(6 * w, h), mn(w, h);
        GuardedBuffer buf(static_cast<std::size_t>(eigenSize(false, w, h, 3, win)));
        ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_8u32f_C1R(src.roi(), src.step(), vv.roi(), vv.step(), {w, h},
                                                                ozkDerivSobel, 3, win, buf.data()));
        ASSERT_EQ(ozkResultNoError, ozkiMinEigenVal_8u32f_C1R(src.roi(), src.step(), mn.roi(), mn.step(), {w, h},
                                                              ozkDerivSobel, 3, win, buf.data()));
        const EigenModel model{src, win};
        const float s = 1.0f / 4080.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float A, B, C, o[6];
                model.means(x, y, A, B, C);
                // The scale is applied to the means before the formulas, and the sign is -1
                // because the Sobel x derivative is left minus right. Both must be done in this
                // order for the bits to agree.
                eigenModel(s * A, s * B, s * C, -1.0f, o);
                // Comparing bytes is stricter than comparing values: it also tells -0 from +0,
                // which the flipped sign of c can produce.
                for (int i = 0; i < 6; ++i) ASSERT_EQ(0, std::memcmp(&o[i], &vv.at(6 * x + i, y), 4)) << x << "," << y << " " << i << ": " << vv.at(6 * x + i, y) << " want " << o[i];
                const float d = A - B;
                // The minimum comes from a formula of its own: it works on the unscaled means,
                // multiplies by 0.5 * s at the end and has no degenerate rule, so it can't be
                // checked against o[1] bit for bit.
                const float want = (0.5f * s) * ((A + B) - std::sqrt(d * d + 4.0f * (C * C)));
                ASSERT_EQ(want, mn.at(x, y)) << x << "," << y;
            }
        EXPECT_TRUE(vv.outsideUnchanged());
        EXPECT_TRUE(mn.outsideUnchanged());
    }
}

// Constant images, equal rows and axis-aligned structure, for both kinds and sources.
TEST(EigenValsVecs, DegenerateAndAxisCases) {
    const int w = 20, h = 16;
    for (int kind : {ozkDerivSobel, ozkDerivScharr}) {
        GuardedImage<float> src(w, h), vv(6 * w, h);
        std::vector<uint8_t> buf(static_cast<std::size_t>(eigenSize(true, w, h, 3, 3)));
        auto run = [&] {
            ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_32f_C1R(src.roi(), src.step(), vv.roi(), vv.step(), {w, h}, kind,
                                                                  3, 3, buf.data()));
        };
        src.fillRoi([](int, int, int) { return 9.0f; });
        run();
        for (int x = 0; x < w; ++x) {
            const float* o = &vv.at(6 * x, 7);
            // In terms of eigenModel, a = b = c = 0 passes the degenerate test, since 0 > 0 is
            // false, and then gets zero-length vectors. Their zeros keep the sign of the flipped
            // c, which the check below relies on.
            for (int i = 0; i < 6; ++i) EXPECT_EQ(0.0f, o[i]);
            EXPECT_EQ(kind == ozkDerivSobel, std::signbit(o[2]));  // c' = -1 x 0 for the Sobel kind
        }
        src.fillRoi([](int x, int, int) { return float(x * x); });  // equal rows: b = c = 0
        run();
        // Columns 2 to 17 keep the window radius of 1 plus the stencil radius of 1 inside the
        // image. There b = 0 lies below one percent of a, which gives the zeros.
        for (int x = 2; x < w - 2; ++x)
            for (int i = 0; i < 6; ++i) EXPECT_EQ(0.0f, vv.at(6 * x + i, 8));
        // Separable structure symmetric about row 8: c = 0 there, b a few percent of a, so the
        // pixel takes the axis vectors.
        src.fillRoi([](int x, int y, int) { return float(x * x + 3 * (y - 8) * (y - 8)); });
        run();
        // Leaving out the common smoothing factor, dx is 36, 40, 44 across the window and dy is
        // -12, 0, 12 down it. So a = 4832 / 3, about 1611, and b = 288 / 3 = 96, roughly 6 percent
        // of a and above the threshold, while the products dx * dy cancel around row 8.
        const float* o = &vv.at(6 * 10, 8);
        EXPECT_GT(o[0], o[1]);
        EXPECT_EQ(1.0f, o[2]);
        EXPECT_EQ(0.0f, o[3]);
        EXPECT_EQ(0.0f, o[4]);
        EXPECT_EQ(1.0f, o[5]);
    }
}

TEST(EigenValsVecs, ScharrScaleAndBuffers) {
    // The Scharr kind takes s = 0.6125 / 4080 on its unscaled derivatives: a ramp s = x gives
    // dx = 32 everywhere, so the min eigenvalue is 0 and the larger one 32^2 x s.
    const int w = 30, h = 20;
    GuardedImage<float> src(w, h), vv(6 * w, h);
    src.fillRoi([](int x, int y, int) { return float(x + 0 * y); });
    // Sized for aperture 5 and window 5, and shared by the 3 x 3 calls of this test.
    GuardedBuffer buf(static_cast<std::size_t>(eigenSize(true, w, h, 5, 5)));
    // Every border in memory is replicated: use the middle.
    ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_32f_C1R(src.roi(), src.step(), vv.roi(), vv.step(), {w, h},
                                                          ozkDerivScharr, 3, 3, buf.data()));
    const float s = (1.0f / 4080.0f) * 0.6125f;
    // b = 0 < t: degenerate; use MinEigenVal on a 2-D ramp instead.
    GuardedImage<float> mn(w, h);
    // The Scharr weights 3, 10, 3 sum to 16 and the difference spans two pixels, so the slopes 1
    // and 2 give dx = 16 * 2 = 32 and dy = 16 * 4 = 64.
    src.fillRoi([](int x, int y, int) { return float(x + 2 * y); });
    ASSERT_EQ(ozkResultNoError, ozkiMinEigenVal_32f_C1R(src.roi(), src.step(), mn.roi(), mn.step(), {w, h},
                                                        ozkDerivScharr, 3, 3, buf.data()));
    // dx = 32, dy = 64 (rank one): the smaller eigenvalue is 0 up to rounding, the trace 5120 s.
    EXPECT_NEAR(0.0, mn.at(15, 10), 1e-3 * 5120 * s);
    ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecs_32f_C1R(src.roi(), src.step(), vv.roi(), vv.step(), {w, h},
                                                          ozkDerivScharr, 3, 3, buf.data()));
    // Rank one means a*b - c^2 = 0 < t: degenerate zeros.
    EXPECT_EQ(0.0f, vv.at(6 * 15, 10));
    // Exact-size buffers over shapes, both sources, both kinds, windows 3 and 5.
    ozktest::Rng rng(2);
    for (int i = 0; i < 24; ++i) {
        // Odd i takes aperture 5 and multiples of 3 take window 5, so all four pairs occur within
        // the 24 rounds. Scharr appears only when i is a multiple of 4, because it accepts no
        // aperture but 3.
        const int ww = rng.uniformInt(1, 70), hh = rng.uniformInt(1, 50), ap = i % 2 ? 5 : 3, win = i % 3 ? 3 : 5;
        const int kind = ap == 5 ? ozkDerivSobel : i % 4 < 2 ? ozkDerivScharr : ozkDerivSobel;
        GuardedImage<uint8_t> s8(ww, hh);
        GuardedImage<float> s32(ww, hh), out(6 * ww, hh);
        // The byte runs place the guard in front of the buffer, the float runs keep the default
        // placement.
        GuardedBuffer b8(static_cast<std::size_t>(eigenSize(false, ww, hh, ap, win)), ozktest::Guard::Before);
        GuardedBuffer b32(static_cast<std::size_t>(eigenSize(true, ww, hh, ap, win)));
        EXPECT_EQ(ozkResultNoError, ozkiEigenValsVecs_8u32f_C1R(s8.roi(), s8.step(), out.roi(), out.step(), {ww, hh},
                                                                kind, ap, win, b8.data()));
        // The one-value rows go into the same six-value image with its larger step, so they fill
        // only the first ww columns.
        EXPECT_EQ(ozkResultNoError, ozkiMinEigenVal_32f_C1R(s32.roi(), s32.step(), out.roi(), out.step(), {ww, hh}, kind,
                                                            ap, win, b32.data()));
        EXPECT_TRUE(out.outsideUnchanged());
    }
}

TEST(EigenValsVecs, ChecksAndSizeQueries) {
    GuardedImage<float> s(8, 8), o(48, 8);
    std::vector<uint8_t> buf(static_cast<std::size_t>(eigenSize(true, 8, 8, 5, 5)));
    auto call = [&](const float* src, int ss, int os, OzkRoiSize roi, int kind, int ap, int win) {
        return [=, &o, &buf] {
            return ozkiEigenValsVecs_32f_C1R(src, ss, o.roi(), os, roi, kind, ap, win, buf.data());
        };
    };
    auto callMin8 = [&](int ss, int os) {
        return [=, &o, &buf] {
            static uint8_t src[64];
            return ozkiMinEigenVal_8u32f_C1R(src, ss, o.roi(), os, {8, 8}, 0, 3, 3, buf.data());
        };
    };
    const float* S = s.roi();
    // A row of 8 floats needs 32 bytes and a row of 8 results 24 * 8 = 192. Step 34 is long enough
    // but no multiple of 4, and it comes with kind 7 to show that steps are checked before the
    // kind; kind 2 comes with window 4 to show that the kind is checked before the window.
    ozktest::expectChecks({
        {"null", call(nullptr, 32, 192, {8, 8}, 0, 3, 3), ozkResultNullPointer},
        {"size", call(S, 32, 192, {8, 0}, 0, 3, 3), ozkResultBadSize},
        {"source step", call(S, 28, 192, {8, 8}, 0, 3, 3), ozkResultBadStep},
        {"output step 24W - 4", call(S, 32, 188, {8, 8}, 0, 3, 3), ozkResultBadStep},
        {"output step 24W", call(S, 32, 192, {8, 8}, 0, 3, 3), ozkResultNoError},
        {"step multiple", call(S, 34, 192, {8, 8}, 7, 3, 3), ozkResultStepNotMultiple},
        {"Sobel aperture 4", call(S, 32, 192, {8, 8}, 0, 4, 3), ozkResultBadSize},
        {"Scharr aperture 5", call(S, 32, 192, {8, 8}, 1, 5, 3), ozkResultBadSize},
        {"kind 2", call(S, 32, 192, {8, 8}, 2, 3, 4), ozkResultBadArgument},
        {"window 4", call(S, 32, 192, {8, 8}, 0, 3, 4), ozkResultBadSize},
        {"8u odd source step", callMin8(9, 32), ozkResultNoError},
        {"8u odd output step", callMin8(8, 34), ozkResultStepNotMultiple},
        {"8u short output step", callMin8(8, 28), ozkResultBadStep},
    });
    // The 5 is a marker: it must survive the refused queries below, which shows that nothing is
    // stored on failure.
    int32_t size = 5;
    auto q = [&](auto f, OzkRoiSize roi, int ap, int win, int32_t* p) { return [=] { return f(roi, ap, win, p); }; };
    // In the last row the planes alone would take 20 * 20000 * 20000 = 8e9 bytes, more than an
    // int32_t can report.
    ozktest::expectChecks({
        {"null", q(ozkiMinEigenValGetBufferSize_32f_C1R, {1, 1}, 3, 3, nullptr), ozkResultNullPointer},
        {"size", q(ozkiMinEigenValGetBufferSize_32f_C1R, {0, 1}, 3, 3, &size), ozkResultBadSize},
        {"aperture 7", q(ozkiMinEigenValGetBufferSize_8u32f_C1R, {4, 4}, 7, 3, &size), ozkResultBadSize},
        {"window 2", q(ozkiEigenValsVecsGetBufferSize_8u32f_C1R, {4, 4}, 3, 2, &size), ozkResultBadSize},
        {"too large", q(ozkiEigenValsVecsGetBufferSize_32f_C1R, {20000, 20000}, 3, 3, &size), ozkResultBadSize},
    });
    EXPECT_EQ(5, size);
    // The sizes are the planes plus the largest sub-query.
    for (auto [w, h, ap, win] : {std::tuple{100, 30, 3, 3}, std::tuple{7, 300, 5, 3}, std::tuple{640, 480, 3, 5}}) {
        int32_t a = 0, b = 0, sv = 0, sh = 0, sc = 0, sc2 = 0, lp = 0;
        ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecsGetBufferSize_32f_C1R({w, h}, ap, win, &a));
        ASSERT_EQ(ozkResultNoError, ozkiMinEigenValGetBufferSize_32f_C1R({w, h}, ap, win, &b));
        EXPECT_EQ(a, b);
        // Plane rows are rounded up to 16 pixels: width 100 becomes 112 and width 7 becomes 16.
        const int64_t P = (w + 15) / 16 * 16;
        // 11 * ap turns an aperture into its mask code: 3 gives 33 and 5 gives 55. The window
        // sizes are converted in the same way.
        ozk::sobelVertGetBufferSize_32f_C1({w, h}, 11 * ap, &sv);
        ozk::sobelHorizGetBufferSize_32f_C1({w, h}, 11 * ap, &sh);
        ozkiFilterScharrVertGetBufferSize_32f_C1R({w, h}, &sc);
        ozkiFilterLowpassGetBufferSize_32f_C1R({w, h}, 11 * win, &lp);
        // For 100 x 30 the planes take 20 * 112 * 30 = 67200 bytes. The Scharr query takes part
        // even at aperture 5, because the size query isn't told the derivative kind.
        EXPECT_EQ(20 * P * h + 224 + std::max({sv, sh, sc, lp}), a);
        ASSERT_EQ(ozkResultNoError, ozkiEigenValsVecsGetBufferSize_8u32f_C1R({w, h}, ap, win, &a));
        ASSERT_EQ(ozkResultNoError, ozkiMinEigenValGetBufferSize_8u32f_C1R({w, h}, ap, win, &b));
        EXPECT_EQ(a, b);
        ozk::sobelVertGetBufferSize_8u16s_C1({w, h}, 11 * ap, &sv);
        ozkiFilterScharrVertGetBufferSize_8u16s_C1R({w, h}, &sc);
        ozkiFilterScharrHorizGetBufferSize_8u16s_C1R({w, h}, &sc2);
        // Byte sources need 16 bytes per plane pixel instead of 20. The low-pass part is the float
        // one computed above, and here both Scharr directions are asked.
        EXPECT_EQ(16 * P * h + 224 + std::max({sv, sc, sc2, lp}), a);
    }
}

#ifdef OZK_HAVE_PEER
// The peer scales its derivatives by 1 / (2^(aperture - 1) * block * 255) for bytes (no 255 for
// floats) and sums the products over the block: its tensor is ours times 1/255 (bytes) or 255
// (floats). Agreement within 1e-4 of the image's largest eigenvalue; eigenvectors agree up to sign
// where the pixel is neither degenerate nor axis-aligned here.
TEST(EigenValsVecs, AgreesWithPeer) {
    const int w = 96, h = 72;
    cv::Mat img(h, w, CV_8U);
    ozktest::Rng rng(31);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at<uint8_t>(y, x) = uint8_t(((x / 12 + y / 9) % 2) * 150 + ((x * y) % 7) * 9 + rng.uniformInt(0, 20));
    cv::Mat img32;
    img.convertTo(img32, CV_32F);
    for (int kind : {0, 1})
        for (int ap : {3, 5}) {
            if (kind == 1 && ap == 5) continue;
            for (bool bytes : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "kind " << kind << " aperture " << ap << (bytes ? " 8u" : " 32f"));
                const cv::Mat& in = bytes ? img : img32;
                // An aperture of -1 selects the Scharr kernel in OpenCV.
                const int cvAp = kind == 1 ? -1 : ap;
                cv::Mat peerMin, peerVV;
                cv::cornerMinEigenVal(in, peerMin, 3, cvAp, cv::BORDER_REPLICATE);
                cv::cornerEigenValsAndVecs(in, peerVV, 3, cvAp, cv::BORDER_REPLICATE);
                std::vector<float> mn(std::size_t(w) * h), vv(std::size_t(w) * h * 6);
                std::vector<uint8_t> buf(static_cast<std::size_t>(eigenSize(!bytes, w, h, ap, 3)));
                OzkResult r1, r2;
                if (bytes) {
                    r1 = ozkiMinEigenVal_8u32f_C1R(img.data, int(img.step), mn.data(), 4 * w, {w, h}, kind, ap, 3, buf.data());
                    r2 = ozkiEigenValsVecs_8u32f_C1R(img.data, int(img.step), vv.data(), 24 * w, {w, h}, kind, ap, 3, buf.data());
                } else {
                    r1 = ozkiMinEigenVal_32f_C1R(img32.ptr<float>(), int(img32.step), mn.data(), 4 * w, {w, h}, kind, ap, 3,
                                                 buf.data());
                    r2 = ozkiEigenValsVecs_32f_C1R(img32.ptr<float>(), int(img32.step), vv.data(), 24 * w, {w, h}, kind, ap,
                                                   3, buf.data());
                }
                ASSERT_EQ(ozkResultNoError, r1);
                ASSERT_EQ(ozkResultNoError, r2);
                // Ours: s x mean; the peer: (its derivative scale)^2 x the 3 x 3 sum.
                const double sOurs = (kind == 1 ? 0.6125 : 1.0) / ((ap == 3 ? 16.0 : 256.0) * 255.0);
                const double cvScale = 1.0 / ((kind == 1 ? 8.0 : double(1 << (ap - 1))) * 3.0 * (bytes ? 255.0 : 1.0));
                // For bytes, Sobel and aperture 3 this is 3060^2 / (9 * 4080) = 255, and for
                // floats 12^2 / (9 * 4080) = 1 / 255. Scharr on bytes gives 6120^2 * 0.6125 / (9 *
                // 4080) = 624.75.
                const double ratio = sOurs / (9.0 * cvScale * cvScale);
                double peak = 0;
                // The peak is in the peer's units, so each tolerance below multiplies it by ratio
                // to reach ours.
                for (int i = 0; i < w * h; ++i) peak = std::max(peak, double(std::fabs(peerVV.ptr<float>()[6 * i])));
                ASSERT_GT(peak, 0.0);
                for (int i = 0; i < w * h; ++i) {
                    const float* o = &vv[6 * std::size_t(i)];
                    const float* p = peerVV.ptr<float>() + 6 * i;
                    // The minimum is compared before the degenerate pixels are skipped, because
                    // the zeroing rule belongs to the other function.
                    ASSERT_NEAR(peerMin.ptr<float>()[i] * ratio, mn[std::size_t(i)], 1e-4 * peak * ratio) << i;
                    if (o[0] == 0 && o[1] == 0) continue;  // degenerate here
                    ASSERT_NEAR(p[0] * ratio, o[0], 1e-4 * peak * ratio) << i;
                    ASSERT_NEAR(p[1] * ratio, o[1], 1e-4 * peak * ratio) << i;
                    // These pixels got exact axes because c was small. The peer's vectors may
                    // still be slightly turned, so they aren't compared.
                    if (o[2] == 1 && o[3] == 0 && o[4] == 0 && o[5] == 1) continue;  // the axis rule
                    // An eigenvector is defined only up to its sign, so the dot product of two
                    // matching unit vectors may be 1 or -1, and its magnitude is tested.
                    const double dot = double(o[2]) * p[2] + double(o[3]) * p[3];
                    // A vector whose length fell under the lower limit isn't of unit length and
                    // has no direction to compare.
                    if (std::hypot(o[2], o[3]) > 0.5) {
                        EXPECT_NEAR(1.0, std::fabs(dot), 1e-3) << i;
                    }
                }
            }
        }
}
#endif
