// Harris response and line suppression against the per-pixel model, buffer sizes, and the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "support/check_table.h"
#include "corner_model.h"
#include "support/guarded.h"
#include "support/scalar.h"

#ifdef OZK_HAVE_PEER
#include <opencv2/imgproc.hpp>
#endif

using namespace cornertest;
using ozktest::GuardedBuffer;
using ozktest::GuardedImage;

namespace {

// Returns the size of the work buffer for one case. EXPECT is used because ASSERT needs a void
// function; a failing query leaves size at -1, which the callers would turn into a huge
// std::size_t.
int32_t harrisSize(int w, int h, int mask, int a, int type) {
    int32_t size = -1;
    EXPECT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({w, h}, mask, a, type, 1, &size));
    return size;
}

// Padding around every ROI: enough memory for kind 6 and the side flags (before + r, after + r).
constexpr int kPad = 6;

// Fills the padding as well as the ROI, since border kind 6 and the side flags read it. The range
// limits the pixel values and with them the size of the window sums, which is what keeps the
// bitwise comparison valid.
template <class T>
void fillSource(GuardedImage<T>& img, ozktest::Rng& rng, int range) {
    img.fillAll([&](int, int, int) { return T(rng.uniformInt(0, range)); });
}

// The tests fill this with brace lists in the order w, h, filter, mask, a, border. All six are
// int, so swapped values still compile. The member a is the side of the summing window.
struct HarrisCase {
    int w, h, filter, mask, a, border;
};

// Runs one 8u case on a guarded buffer of exactly the queried size and compares every pixel with
// the model bit for bit (all sums stay exact in single precision for sources up to `range`).
void expectHarris8u(const HarrisCase& c, int range, uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " filter " << c.filter << " mask " << c.mask << " a "
                                      << c.a << " border 0x" << std::hex << c.border);
    ozktest::Rng rng(seed);
    GuardedImage<uint8_t> src(c.w, c.h, 1, kPad, kPad, 3);
    fillSource(src, rng, range);
    GuardedImage<float> dst(c.w, c.h, 1, 2, 1, 4);
    GuardedBuffer buf(std::size_t(harrisSize(c.w, c.h, c.mask, c.a, ozkElem8u)));
    // The scale is a power of two, 2^-12, so multiplying by it changes only the exponent and adds
    // no rounding of its own.
    const float k = 0.04f, scale = 1.0f / 4096.0f;
    const uint8_t value = 37;
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {c.w, c.h},
                                                           c.filter, c.mask, c.a, k, scale, c.border, value,
                                                           buf.data()));
    const TensorModel<uint8_t> model{{src, c.border, value}, c.filter, c.mask, c.a};
    // Counts mismatches so that a broken case reports at most five pixels instead of the whole
    // image.
    int bad = 0;
    for (int y = 0; y < c.h && bad < 5; ++y)
        for (int x = 0; x < c.w && bad < 5; ++x) {
            const float want = model.harris(x, y, k, scale);
            // Compares bit patterns, which is stricter than ==: +0 and -0 count as different here.
            if (std::memcmp(&want, &dst.at(x, y), 4) != 0) {
                ADD_FAILURE() << "(" << x << "," << y << ") " << dst.at(x, y) << " want " << want;
                ++bad;
            }
        }
    EXPECT_TRUE(dst.outsideUnchanged());
}

}  // namespace

// Sobel 3x3 on bytes: windows 1 to 5 (odd and even), every border kind, flags, strips and tiles.
TEST(HarrisCorner, Sobel3BytesMatchModelBitForBit) {
    // A Sobel 3x3 gradient of bytes is at most 4 * 255 = 1020, its square 1040400. Sixteen of
    // them, a window of 4, make 16646400, still below 2^24 = 16777216, up to which float holds
    // every integer. For a window of 5 the random pixels keep the sums far smaller than the worst
    // case.
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemAbove,
                           ozkEdgeConstant | ozkEdgeMemLeft | ozkEdgeMemBelow, ozkEdgeReplicate | 0xF0};
    uint32_t seed = 1;
    for (int a = 1; a <= 5; ++a)
        for (int border : borders) expectHarris8u({131, 117, ozkDerivFilterSobel, ozkFixedMask3x3, a, border}, 255, seed++);
}

// Shapes around the cut: one strip for the whole ROI, an interior one column wider than a tile,
// interiors of a few pixels, and more than one tile band.
TEST(HarrisCorner, ShapesAroundTheDecomposition) {
    // The result depends on pixels up to the stencil radius plus the window's reach away, 1 + 1 =
    // 2 for a 3x3 mask and a = 3. A width of 96 + 4 + 1 thus leaves an interior of 97 columns, and
    // 5x5 leaves a single pixel. The window of 9 reaches 1 + 4 = 5, within kPad.
    const HarrisCase cases[] = {
        {2, 100, ozkDerivFilterSobel, ozkFixedMask3x3, 1, ozkEdgeReplicate},
        {100, 3, ozkDerivFilterSobel, ozkFixedMask3x3, 2, ozkEdgeConstant},
        {1, 1, ozkDerivFilterSobel, ozkFixedMask3x3, 3, ozkEdgeReplicate},
        {5, 5, ozkDerivFilterCentral, ozkFixedMask3x3, 3, ozkEdgeConstant},
        {1, 40, ozkDerivFilterCentral, ozkFixedMask3x3, 1, ozkEdgeReplicate},
        {40, 1, ozkDerivFilterCentral, ozkFixedMask3x3, 2, ozkEdgeConstant | ozkEdgeMemAbove},
        {6, 9, ozkDerivFilterSobel, ozkFixedMask3x3, 3, ozkEdgeReplicate},
        {96 + 4 + 1, 90, ozkDerivFilterSobel, ozkFixedMask3x3, 3, ozkEdgeReplicate},
        {250, 211, ozkDerivFilterSobel, ozkFixedMask3x3, 3, ozkEdgeConstant},
        {250, 211, ozkDerivFilterCentral, ozkFixedMask3x3, 4, ozkEdgeReplicate},
        {77, 64, ozkDerivFilterSobel, ozkFixedMask3x3, 9, ozkEdgeFromMemory},
    };
    uint32_t seed = 100;
    for (const HarrisCase& c : cases) expectHarris8u(c, 255, seed++);
}

// Scharr, 5x5 Sobel and the central difference on bytes: exact while the sums stay below 2^24.
TEST(HarrisCorner, OtherDerivativesOnBytes) {
    const int borders[] = {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory, ozkEdgeReplicate | ozkEdgeMemRight};
    uint32_t seed = 200;
    for (int border : borders) {
        // The range drops to 40 because the weights are larger. Scharr then gives at most 16 * 40
        // = 640, and nine squares make 3686400. With 255 a single square could reach 16646400, and
        // two of them could pass 2^24.
        expectHarris8u({67, 59, ozkDerivFilterScharr, ozkFixedMask3x3, 3, border}, 40, seed++);
        expectHarris8u({67, 59, ozkDerivFilterSobel, ozkFixedMask5x5, 3, border}, 40, seed++);
        expectHarris8u({67, 59, ozkDerivFilterSobel, ozkFixedMask5x5, 4, border}, 40, seed++);
        // The central difference can keep the full range: 255 * 255 * 25 = 1625625 for a window of
        // 5.
        expectHarris8u({67, 59, ozkDerivFilterCentral, ozkFixedMask3x3, 5, border}, 255, seed++);
    }
}

// Float sources: within a relative tolerance of the double-precision response (the window sums
// run in single precision).
TEST(HarrisCorner, FloatSourceWithinTolerance) {
    const HarrisCase cases[] = {
        {123, 101, ozkDerivFilterSobel, ozkFixedMask3x3, 3, ozkEdgeReplicate},
        {123, 101, ozkDerivFilterScharr, ozkFixedMask3x3, 4, ozkEdgeConstant},
        {123, 101, ozkDerivFilterSobel, ozkFixedMask5x5, 5, ozkEdgeFromMemory},
        {123, 101, ozkDerivFilterCentral, ozkFixedMask3x3, 1, ozkEdgeConstant | ozkEdgeMemAbove},
        {3, 50, ozkDerivFilterSobel, ozkFixedMask5x5, 2, ozkEdgeReplicate},
    };
    // One generator runs through all the cases, so reordering or inserting a case changes the
    // pixels of those after it.
    ozktest::Rng rng(7);
    for (const HarrisCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " filter " << c.filter << " a " << c.a);
        GuardedImage<float> src(c.w, c.h, 1, kPad, kPad);
        src.fillAll([&](int, int, int) { return float(rng.uniformReal(-2.0, 2.0)); });
        GuardedImage<float> dst(c.w, c.h, 1, 1, 1);
        GuardedBuffer buf(std::size_t(harrisSize(c.w, c.h, c.mask, c.a, ozkElem32f)));
        // 0.625 is exact in binary, so the filter and the model start from the same border value.
        const float value = 0.625f;
        ASSERT_EQ(ozkResultNoError,
                  ozkiHarrisCorner_32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {c.w, c.h}, c.filter, c.mask,
                                           c.a, 0.05f, 0.5f, c.border, value, buf.data()));
        const TensorModel<float> model{{src, c.border, value}, c.filter, c.mask, c.a};
        // The tolerance is relative to the size of the terms that cancel: (Sxx + Syy)^2.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Sums s = model.sums(x, y);
                const double want = model.harrisExact(x, y, 0.05, 0.5);
                // The response subtracts terms of the size of (Sxx + Syy)^2, so its rounding error
                // follows them and not the result, which may be near 0. With both sums at 10 the
                // tolerance is 2e-5 * 0.5 * 400 = 0.004. The 1e-30 keeps it above zero where there
                // is no gradient.
                const double tol = 2e-5 * 0.5 * (s.xx + s.yy) * (s.xx + s.yy) + 1e-30;
                ASSERT_NEAR(want, dst.at(x, y), tol) << "(" << x << "," << y << ")";
            }
        EXPECT_TRUE(dst.outsideUnchanged());
    }
}

// With a = 1 the response is -scale * k * (gx^2 + gy^2)^2 up to rounding; a flat image gives 0.
TEST(HarrisCorner, WindowOneAndFlatImage) {
    GuardedImage<uint8_t> flat(40, 30, 1, 0, 0);
    flat.fillRoi([](int, int, int) { return uint8_t(90); });
    GuardedImage<float> dst(40, 30);
    GuardedBuffer buf(std::size_t(harrisSize(40, 30, ozkFixedMask3x3, 3, ozkElem8u)));
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(flat.roi(), flat.step(), dst.roi(), dst.step(), {40, 30},
                                                           ozkDerivFilterSobel, ozkFixedMask3x3, 3, 0.04f, 1.0f,
                                                           ozkEdgeReplicate, 0, buf.data()));
    // EXPECT_EQ on floats uses ==, so a result of -0 passes too, unlike in the bitwise comparison
    // of expectHarris8u.
    for (float v : dst.roiCopy()) EXPECT_EQ(0.0f, v);
    // A vertical ramp: gx = 0, gy = 8 per step of 1 in each row pair; R = -k (gy^2)^2 at a = 1.
    GuardedImage<uint8_t> ramp(40, 30);
    // Each row adds 3, so gy is 8 * 3 = 24 inside the image; the largest pixel is 3 * 29 = 87 and
    // fits a byte.
    ramp.fillRoi([](int, int y, int) { return uint8_t(3 * y); });
    // The window changes from 3 to 1, and the size query takes the window, so this run gets a
    // buffer of its own.
    GuardedBuffer buf1(std::size_t(harrisSize(40, 30, ozkFixedMask3x3, 1, ozkElem8u)));
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(ramp.roi(), ramp.step(), dst.roi(), dst.step(), {40, 30},
                                                           ozkDerivFilterSobel, ozkFixedMask3x3, 1, 0.04f, 1.0f,
                                                           ozkEdgeReplicate, 0, buf1.data()));
    const float gy2 = 24.0f * 24.0f;
    // At a = 1 the determinant gx^2 * gy^2 - (gx * gy)^2 is zero, which leaves the trace term:
    // -0.04 * 576 * 576, about -13271. Pixel (20, 15) is far enough from the edges to see the
    // plain ramp.
    EXPECT_FLOAT_EQ(-0.04f * gy2 * gy2, dst.at(20, 15));
}

// The window scale a^4 in double: a window of 256 must not wrap to 0.
TEST(HarrisCorner, LargeWindowKeepsItsScale) {
    // 256^4 is 2^32, which is 0 in 32-bit integer arithmetic; a smaller window would not show the
    // wrap.
    const int w = 300, h = 300, a = 256;
    GuardedImage<uint8_t> src(w, h);
    ozktest::Rng rng(3);
    src.fillRoi([&](int x, int y, int) { return uint8_t((x * 7 + y * 3) % 256 < 128 ? 0 : 200); });
    GuardedImage<float> dst(w, h);
    GuardedBuffer buf(std::size_t(harrisSize(w, h, ozkFixedMask3x3, a, ozkElem8u)));
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(src.roi(), src.step(), dst.roi(), dst.step(), {w, h},
                                                           ozkDerivFilterSobel, ozkFixedMask3x3, a, 0.04f, 1e-12f,
                                                           ozkEdgeReplicate, 0, buf.data()));
    const TensorModel<uint8_t> model{{src, ozkEdgeReplicate, 0}, ozkDerivFilterSobel, ozkFixedMask3x3, a};
    // Only three pixels are compared, because each window covers 256 * 256 = 65536 of them. The
    // first lies in the middle, the second has most of its window in the replicated border, and
    // the third sits at the right edge.
    for (auto [x, y] : {std::pair{150, 150}, std::pair{0, 0}, std::pair{299, 10}}) {
        const Sums s = model.sums(x, y);
        const double want = model.harrisExact(x, y, 0.04, 1e-12);
        // As in the float test, the tolerance grows with the squared trace times the scale, but it
        // is looser, at 1e-3, for sums over this many pixels.
        EXPECT_NEAR(want, dst.at(x, y), 1e-3 * 1e-12 * (s.xx + s.yy) * (s.xx + s.yy)) << x << "," << y;
    }
}

// Covers the result codes of the float and byte entry points and the order in which faults are
// reported.
TEST(HarrisCorner, ArgumentChecks) {
    GuardedImage<float> s(20, 20, 1, 8, 8), d(20, 20, 1, 8, 8);
    // The 32 spare bytes per row leave step() - 1 longer than the 20-byte row, so the table can
    // test an uneven byte step without making it too short.
    GuardedImage<uint8_t> s8(20, 20, 1, 0, 0, 32);
    // Sized for the 5x5 mask, window 5 and float pixels, more than the accepted calls in the table
    // need with mask 33 and window 3.
    std::vector<uint8_t> buf(std::size_t(harrisSize(20, 20, ozkFixedMask5x5, 5, ozkElem32f)));
    auto f32 = [&](const float* src, int ss, float* dst, int ds, OzkRoiSize roi, int filter, int mask, int a, int border,
                   uint8_t* b) {
        return [=] { return ozkiHarrisCorner_32f_C1R(src, ss, dst, ds, roi, filter, mask, a, 0.04f, 1.0f, border, 0.0f, b); };
    };
    auto f8 = [&](int ss, int ds, int filter, int mask, int a, int border) {
        // The images and the buffer are captured by reference and outlive the table, while the
        // arguments are copied because the outer call has returned by the time the check runs.
        return [=, &s8, &d, &buf] {
            return ozkiHarrisCorner_8u32f_C1R(s8.roi(), ss, d.roi(), ds, {20, 20}, filter, mask, a, 0.04f, 1.0f, border,
                                              0, buf.data());
        };
    };
    // One step serves source and destination, as both images are built with the same arguments.
    const int st = s.step();
    float* S = s.roi();
    float* D = d.roi();
    uint8_t* B = buf.data();
    // Filter codes here are 2 for Sobel, 5 for Scharr and 8 for the central difference; only Sobel
    // goes with mask 55. A null buffer wins over width 0, a bad step over a bad filter, and a bad
    // filter over a bad mask. The border kind is the low nibble, so 0x35 fails as kind 5 while
    // 0x16 is kind 6 with a flag, which reads the padding around the ROI.
    ozktest::expectChecks({
        {"null source", f32(nullptr, st, D, st, {20, 20}, 2, 33, 3, 1, B), ozkResultNullPointer},
        {"null buffer before size", f32(S, st, D, st, {0, 20}, 2, 33, 3, 1, nullptr), ozkResultNullPointer},
        {"width 0", f32(S, st, D, st, {0, 20}, 2, 33, 3, 1, B), ozkResultBadSize},
        {"odd step before filter", f32(S, st + 2, D, st, {20, 20}, 3, 33, 3, 1, B), ozkResultStepNotMultiple},
        {"filter 3 before mask", f32(S, st, D, st, {20, 20}, 3, 44, 3, 1, B), ozkResultBadFilterKind},
        {"5x5 with Scharr", f32(S, st, D, st, {20, 20}, 5, 55, 3, 1, B), ozkResultBadMaskSize},
        {"5x5 with central", f32(S, st, D, st, {20, 20}, 8, 55, 3, 1, B), ozkResultBadMaskSize},
        {"border 7", f32(S, st, D, st, {20, 20}, 2, 55, 3, 7, B), ozkResultBadBorder},
        {"border 0x35", f32(S, st, D, st, {20, 20}, 2, 33, 3, 0x35, B), ozkResultBadBorder},
        {"border 8 (low nibble)", f32(S, st, D, st, {20, 20}, 2, 33, 3, 8, B), ozkResultBadBorder},
        {"border 0x0E", f32(S, st, D, st, {20, 20}, 2, 33, 3, 0x0E, B), ozkResultBadBorder},
        {"window 0 after border", f32(S, st, D, st, {20, 20}, 2, 33, 0, 1, B), ozkResultBadSize},
        {"negative step", f32(S, -st, D, st, {20, 20}, 2, 33, 3, 1, B), ozkResultBadStep},
        {"step 0", f32(S, st, D, 0, {20, 20}, 2, 33, 3, 1, B), ozkResultBadStep},
        {"in place", f32(S, st, S, st, {20, 20}, 2, 33, 3, 1, B), ozkResultInPlaceNotSupported},
        {"0x16 is kind 6", f32(S, st, D, st, {14, 14}, 2, 33, 3, 0x16, B), ozkResultNoError},
        {"8u odd source step accepted", f8(s8.step() - 1, d.step(), 2, 33, 3, 1), ozkResultNoError},
        {"8u odd destination step", f8(s8.step(), d.step() + 2, 2, 33, 3, 1), ozkResultStepNotMultiple},
        {"8u source step 0", f8(0, d.step(), 2, 33, 3, 1), ozkResultBadStep},
        {"8u border 0x0B", f8(s8.step(), d.step(), 2, 33, 3, 0x0B), ozkResultBadBorder},
    });
}

TEST(HarrisCorner, BufferSizeQuery) {
    // A marker value that lets the check after the table show that the failing queries left the
    // output alone.
    int32_t size = 12345;
    auto q = [&](OzkRoiSize roi, int mask, int a, int type, int ch, int32_t* p) {
        return [=] { return ozkiHarrisCornerGetBufferSize(roi, mask, a, type, ch, p); };
    };
    // Windows below 1 are all refused, but the code depends on which inner query refuses first: 0
    // and -200 report a bad size, -1 a bad mask size.
    ozktest::expectChecks({
        {"null", q({10, 10}, 33, 3, ozkElem8u, 1, nullptr), ozkResultNullPointer},
        {"height 0", q({10, 0}, 33, 3, ozkElem8u, 1, &size), ozkResultBadSize},
        {"mask 44", q({10, 10}, 44, 3, ozkElem8u, 1, &size), ozkResultBadMaskSize},
        {"16s", q({10, 10}, 33, 3, ozkElem16s, 1, &size), ozkResultBadDataType},
        {"3 channels", q({10, 10}, 33, 3, ozkElem8u, 3, &size), ozkResultBadNumChannels},
        {"window 0", q({10, 10}, 33, 0, ozkElem8u, 1, &size), ozkResultBadSize},
        {"window -1 by the box-mean query", q({100, 100}, 33, -1, ozkElem8u, 1, &size), ozkResultBadMaskSize},
        {"window -200 by the gradient query", q({100, 100}, 33, -200, ozkElem32f, 1, &size), ozkResultBadSize},
        {"too large for 32 bits", q({50000, 50000}, 55, 60000, ozkElem32f, 1, &size), ozkResultBadSize},
    });
    EXPECT_EQ(12345, size);  // nothing written by a failing query
    int32_t a = 0, b = 0;
    EXPECT_EQ(ozkResultNoError, ozkiLineSuppressionGetBufferSize({640, 480}, 33, 3, ozkElem8u, 1, &a));
    EXPECT_EQ(ozkResultNoError, ozkiHarrisCornerGetBufferSize({640, 480}, 33, 3, ozkElem8u, 1, &b));
    // This equality matters to the other tests: they size the line suppression buffers with
    // harrisSize, which asks the Harris query.
    EXPECT_EQ(a, b);
    EXPECT_EQ(ozkResultNoError, ozkiLineSuppressionGetBufferSize({640, 480}, 33, 3, ozkElem32f, 1, &a));
    EXPECT_GT(a, 0);
}

// Every piece stays inside a buffer of exactly the queried size, over many shapes and windows.
TEST(HarrisCorner, BufferOfQueriedSizeSuffices) {
    // The seed is fixed, so the 60 shapes are the same in each run and a failure can be repeated.
    ozktest::Rng rng(11);
    for (int i = 0; i < 60; ++i) {
        const int w = rng.uniformInt(1, 140), h = rng.uniformInt(1, 140), a = rng.uniformInt(1, 12);
        const int mask = rng.uniformInt(0, 1) ? ozkFixedMask3x3 : ozkFixedMask5x5;
        // The 5x5 mask is valid with Sobel only. For 3x3 the filter cycles through central, Scharr
        // and Sobel.
        const int filter = mask == ozkFixedMask5x5 ? ozkDerivFilterSobel : (i % 3 == 0 ? 8 : i % 3 == 1 ? 5 : 2);
        // The border repeats every 8 rounds and the filter choice every 3, so their pairings
        // repeat only after 24 rounds and 60 rounds go through each pairing at least twice.
        const int border = (int[]){0, 1, 6, 0x11, 0x21, 0x40, 0x81, 0xF1}[i % 8];
        SCOPED_TRACE(::testing::Message() << w << "x" << h << " a " << a << " mask " << mask << " border " << border);
        // The largest reach is 12 / 2 for the window plus 2 for the 5x5 stencil, exactly the
        // padding of 8, which border kind 6 needs. The images are not filled, since this test
        // looks at result codes and memory bounds and not at pixel values.
        GuardedImage<uint8_t> s8(w, h, 1, 8, 8);
        GuardedImage<float> s32(w, h, 1, 8, 8);
        GuardedImage<float> dst(w, h);
        GuardedImage<uint8_t> feat(w, h), out(w, h);
        GuardedBuffer b8(std::size_t(harrisSize(w, h, mask, a, ozkElem8u)));
        GuardedBuffer b32(std::size_t(harrisSize(w, h, mask, a, ozkElem32f)));
        // This buffer asks for its guard in front, the other two use the default placement, so
        // accesses beyond either end can be noticed.
        GuardedBuffer bBefore(std::size_t(harrisSize(w, h, mask, a, ozkElem8u)), ozktest::Guard::Before);
        EXPECT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(s8.roi(), s8.step(), dst.roi(), dst.step(), {w, h}, filter,
                                                               mask, a, 0.04f, 1.0f, border, 3, b8.data()));
        EXPECT_EQ(ozkResultNoError, ozkiHarrisCorner_32f_C1R(s32.roi(), s32.step(), dst.roi(), dst.step(), {w, h}, filter,
                                                             mask, a, 0.04f, 1.0f, border, 3.0f, b32.data()));
        EXPECT_EQ(ozkResultNoError,
                  ozkiLineSuppression_8u_C1R(s8.roi(), s8.step(), feat.roi(), feat.step(), out.roi(), out.step(), {w, h},
                                             filter, mask, a, 10.0f, border, 3, bBefore.data()));
        EXPECT_TRUE(dst.outsideUnchanged());
        EXPECT_TRUE(out.outsideUnchanged());
    }
}

// ---- Line suppression ----------------------------------------------------------------------------

namespace {

// Runs one byte image through line suppression with a 3x3 mask and a buffer of exactly the queried
// size. The constant border value is fixed at 9, so a model compared with the result has to use 9
// as well.
void runLines(GuardedImage<uint8_t>& src, GuardedImage<uint8_t>& feat, GuardedImage<uint8_t>& dst, float threshold,
              int border, int a = 3, int filter = ozkDerivFilterSobel) {
    const int w = src.width(), h = src.height();
    GuardedBuffer buf(std::size_t(harrisSize(w, h, ozkFixedMask3x3, a, ozkElem8u)));
    ASSERT_EQ(ozkResultNoError, ozkiLineSuppression_8u_C1R(src.roi(), src.step(), feat.roi(), feat.step(), dst.roi(),
                                                           dst.step(), {w, h}, filter, ozkFixedMask3x3, a, threshold,
                                                           border, 9, buf.data()));
}

}  // namespace

TEST(LineSuppression, MatchesModel) {
    ozktest::Rng rng(5);
    for (int border : {ozkEdgeConstant, ozkEdgeReplicate, ozkEdgeFromMemory}) {
        for (int a : {1, 3, 4}) {
            // Only the source is padded: the border kinds apply to its gradients, while the
            // feature image is read at the pixel itself.
            GuardedImage<uint8_t> src(90, 70, 1, kPad, kPad), feat(90, 70), dst(90, 70, 1, 3, 1);
            // Blocks of 9 by 7 pixels with a contrast of 150 plus noise give edges, corners and
            // nearly flat areas, so that the threshold has both kinds of pixel to decide on. The
            // largest value is 150 + 40 = 190.
            src.fillAll([&](int x, int y, int) { return uint8_t(((x / 9 + y / 7) % 2) * 150 + rng.uniformInt(0, 40)); });
            // Feature pixels start at 1, so a 0 in the destination can only mean a suppressed
            // pixel.
            feat.fillRoi([&](int, int, int) { return uint8_t(rng.uniformInt(1, 255)); });
            runLines(src, feat, dst, 12.0f, border, a);
            const TensorModel<uint8_t> model{{src, border, 9}, ozkDerivFilterSobel, ozkFixedMask3x3, a};
            for (int y = 0; y < 70; ++y)
                for (int x = 0; x < 90; ++x) {
                    float A, B, C;
                    model.means(x, y, A, B, C);
                    const float t = A + B;
                    // The test (A + B)^2 / (A * B - C^2) > T is written as a product, so a zero
                    // determinant needs no division. With T = 12, A = B = 10 and C = 0 give 400 >
                    // 1200, false, and the pixel stays; A = 10 and B = C = 0 give 100 > 0, and it
                    // goes.
                    const uint8_t want = t * t > 12.0f * (A * B - C * C) ? 0 : feat.at(x, y);
                    ASSERT_EQ(want, dst.at(x, y)) << x << "," << y << " border " << border << " a " << a;
                }
            EXPECT_TRUE(dst.outsideUnchanged());
        }
    }
}

TEST(LineSuppression, FlatEdgeAndThreshold) {
    GuardedImage<uint8_t> src(60, 50), feat(60, 50), dst(60, 50);
    // Values run from 1 to 109, never 0, so a kept pixel cannot be mistaken for a suppressed one.
    feat.fillRoi([](int x, int y, int) { return uint8_t(1 + (x + y) % 200); });
    // Flat: L = 0 is not above T = 0, so every feature pixel stays.
    src.fillRoi([](int, int, int) { return uint8_t(77); });
    runLines(src, feat, dst, 5.0f, ozkEdgeReplicate);
    EXPECT_EQ(feat.roiCopy(), dst.roiCopy());
    // A straight horizontal edge: gx = 0, so A*B - C^2 = 0 and every pixel with B > 0 goes.
    src.fillRoi([](int, int y, int) { return uint8_t(y < 25 ? 10 : 200); });
    runLines(src, feat, dst, 1e6f, ozkEdgeReplicate);
    // The step lies between rows 24 and 25, so the 3x3 stencil sees it in these two rows, and the
    // window of 3 widens that by one row on each side: 23 to 26. The determinant is 0 there, so
    // even a threshold of 1e6 does not save the pixels.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) EXPECT_EQ(y >= 23 && y <= 26 ? 0 : feat.at(x, y), dst.at(x, y)) << x << "," << y;
    // A threshold <= 0 suppresses every pixel with a gradient and a determinant >= 0.
    ozktest::Rng rng(9);
    src.fillRoi([&](int, int, int) { return uint8_t(rng.uniformInt(0, 255)); });
    // With T = 0 the right-hand side is 0 whatever the determinant is, so a pixel would stay only
    // if its whole window had no gradient. The random source has no such window.
    runLines(src, feat, dst, 0.0f, ozkEdgeReplicate, 3, ozkDerivFilterCentral);
    for (uint8_t v : dst.roiCopy()) EXPECT_EQ(0, v);
}

TEST(LineSuppression, ArgumentChecks) {
    // The source and feature images share one layout, so the calls below pass s.step() for both.
    // The last image has one extra byte per row, which makes its step odd.
    GuardedImage<uint8_t> s(20, 20), f(20, 20), d(20, 20), odd(20, 20, 1, 0, 0, 1);
    std::vector<uint8_t> buf(std::size_t(harrisSize(20, 20, 33, 3, ozkElem8u)));
    auto call = [&](const uint8_t* src, const uint8_t* feat, uint8_t* dst, int dstStep, int filter, int mask, int a,
                    int border) {
        // The destination and its step are copied from the arguments, so a row can use another
        // image or an invalid step; the source and feature steps stay valid in each row.
        return [=, &s, &buf] {
            return ozkiLineSuppression_8u_C1R(src, s.step(), feat, s.step(), dst, dstStep, {20, 20}, filter, mask, a, 5.0f,
                                              border, 0, buf.data());
        };
    };
    uint8_t *S = s.roi(), *F = f.roi(), *D = d.roi();
    const int st = d.step();
    // The destination may be neither the source nor the feature image, and each overlap has its
    // own row. A step one byte below the row length is refused, but an odd step is fine for bytes,
    // which have no alignment to keep.
    ozktest::expectChecks({
        {"null feature", call(S, nullptr, D, st, 2, 33, 3, 1), ozkResultNullPointer},
        {"filter 4", call(S, F, D, st, 4, 33, 3, 1), ozkResultBadFilterKind},
        {"5x5 Scharr", call(S, F, D, st, 5, 55, 3, 1), ozkResultBadMaskSize},
        {"border 3", call(S, F, D, st, 2, 33, 3, 3), ozkResultBadBorder},
        {"window 0", call(S, F, D, st, 2, 33, 0, 1), ozkResultBadSize},
        {"step 0", call(S, F, D, 0, 2, 33, 3, 1), ozkResultBadStep},
        {"feature is destination", call(S, D, D, st, 2, 33, 3, 1), ozkResultInPlaceNotSupported},
        {"source is destination", call(D, F, D, st, 2, 33, 3, 1), ozkResultInPlaceNotSupported},
        {"step one byte short of the row", call(S, F, D, st - 1, 2, 33, 3, 1), ozkResultBadStep},
        {"odd step accepted", call(S, F, odd.roi(), odd.step(), 2, 33, 3, 1), ozkResultNoError},
    });
}

#ifdef OZK_HAVE_PEER
// cv::cornerHarris scales the Sobel derivatives by 1 / (4 * 3 * 255) and sums the products over the
// block; with scale = that factor to the fourth the two responses agree.
TEST(HarrisCorner, AgreesWithPeer) {
    const int w = 160, h = 120;
    cv::Mat img(h, w, CV_8U);
    ozktest::Rng rng(21);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.at<uint8_t>(y, x) = uint8_t(((x / 20 + y / 15) % 2) * 180 + rng.uniformInt(0, 30));
    cv::Mat peer;
    cv::cornerHarris(img, peer, 3, 3, 0.04, cv::BORDER_REPLICATE);
    // 4 is the 3x3 Sobel scale 2^(3 - 1), 3 the block size and 255 the byte range, so sigma is 1 /
    // 3060.
    const double sigma = 1.0 / (4.0 * 3.0 * 255.0);
    std::vector<float> ours(std::size_t(w) * h);
    std::vector<uint8_t> buf(std::size_t(harrisSize(w, h, 33, 3, ozkElem8u)));
    // The response is a product of four gradients, so a factor on each derivative comes out to the
    // fourth power, about 1.14e-14 here. The step of cv::Mat is passed as it stands, since its
    // rows may be padded, while the output rows are packed at w * 4 bytes.
    ASSERT_EQ(ozkResultNoError, ozkiHarrisCorner_8u32f_C1R(img.data, int(img.step), ours.data(), w * 4, {w, h},
                                                           ozkDerivFilterSobel, 33, 3, 0.04f,
                                                           float(std::pow(sigma, 4)), ozkEdgeReplicate, 0, buf.data()));
    // The responses are tiny in absolute terms after that scaling, so the tolerance is taken from
    // the largest one, 1e-4 of the peak.
    double peak = 0;
    for (int i = 0; i < w * h; ++i) peak = std::max(peak, std::fabs(double(peer.at<float>(i / w, i % w))));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ASSERT_NEAR(peer.at<float>(y, x), ours[std::size_t(y) * w + x], 1e-4 * peak) << x << "," << y;
}
#endif
